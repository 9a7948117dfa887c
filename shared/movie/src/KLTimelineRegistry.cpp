#include "shared/movie/KLTimelineRegistry.h"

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

void KLTimelineRegistry::append(quint64 type, const Object &object)
{
    mLists[type].append(object);
}

bool KLTimelineRegistry::insert(quint64 type, qsizetype index, const Object &object)
{
    KLTimelineObjectList &objects = mLists[type];
    if (index < 0 || index > objects.size())
        return false;
    objects.insert(index, object);
    return true;
}

bool KLTimelineRegistry::remove(quint64 type, const Object &object)
{
    const auto found = mLists.find(type);
    return found != mLists.end() && found->second.removeAll(object) > 0;
}

void KLTimelineRegistry::moveToEnd(quint64 type, const Object &object)
{
    KLTimelineObjectList &objects = mLists[type];
    objects.removeAll(object);
    objects.append(object);
}

void KLTimelineRegistry::setList(quint64 type, const KLTimelineObjectList &objects)
{
    mLists[type] = objects;
}
