#include "shared/movie/KLTimelineRegistry.h"

#include "shared/movie/KLPrimaryTimelineObject.h"

QList<quint64> KLTimelineRegistry::types() const
{
    QList<quint64> types;
    for (const auto &[type, objects] : mLists)
        types.append(type);
    return types;
}

KLTimelineObjectList KLTimelineRegistry::list(quint64 type) const
{
    const auto found = mLists.find(type);
    return found == mLists.end() ? KLTimelineObjectList() : found->second;
}

bool KLTimelineRegistry::contains(quint64 type, const Object &object) const
{
    const auto found = mLists.find(type);
    return found != mLists.end() && found->second.contains(object);
}

KLTimelineObjectList KLTimelineRegistry::listWithIdentifier(quint64 type, const QString &identifier) const
{
    const quint64 changes = KLPrimaryTimelineObject::identifierChanges();
    auto index = mIndexes.find(type);
    if (index == mIndexes.end() || index->second.identifierChanges != changes) {
        Index made { changes, {} };
        for (const Object &object : list(type))
            if (const auto *primary = dynamic_cast<const KLPrimaryTimelineObject *>(object.get()))
                made.objects[primary->timelineObjectId()].append(object);
        index = mIndexes.insert_or_assign(type, std::move(made)).first;
    }
    return index->second.objects.value(identifier);
}

void KLTimelineRegistry::append(quint64 type, const Object &object)
{
    mIndexes.erase(type);
    mLists[type].append(object);
}

bool KLTimelineRegistry::insert(quint64 type, qsizetype index, const Object &object)
{
    KLTimelineObjectList &objects = mLists[type];
    if (index < 0 || index > objects.size())
        return false;
    mIndexes.erase(type);
    objects.insert(index, object);
    return true;
}

bool KLTimelineRegistry::remove(quint64 type, const Object &object)
{
    mIndexes.erase(type);
    const auto found = mLists.find(type);
    return found != mLists.end() && found->second.removeAll(object) > 0;
}

void KLTimelineRegistry::moveToEnd(quint64 type, const Object &object)
{
    mIndexes.erase(type);
    KLTimelineObjectList &objects = mLists[type];
    objects.removeAll(object);
    objects.append(object);
}

void KLTimelineRegistry::setList(quint64 type, const KLTimelineObjectList &objects)
{
    mIndexes.erase(type);
    mLists[type] = objects;
}

void KLTimelineRegistry::clear()
{
    mIndexes.clear();
    mLists.clear();
}
