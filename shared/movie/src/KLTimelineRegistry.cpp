/*
 * Keeps the timeline's objects in one ordered list per type and answers which of them carry a
 * given identifier. The lists are the truth; beside them stands an index per type, made at the
 * first question and stamped with the global count of identifier changes. A change to a list
 * either updates its index or drops it.
 */
#include "shared/movie/KLTimelineRegistry.h"

#include "shared/movie/KLPrimaryTimelineObject.h"

namespace {

KLPrimaryTimelineObject *primaryOf(const KLTimelineRegistry::Object &object)
{
    return dynamic_cast<KLPrimaryTimelineObject *>(object.get());
}

// Each way into a list must come through here, because moveToEnd() skips its search for primary
// objects that lack the mark.
void markListed(const KLTimelineRegistry::Object &object)
{
    if (KLPrimaryTimelineObject *primary = primaryOf(object))
        primary->markListed();
}

} // namespace

QList<quint64> KLTimelineRegistry::types() const
{
    QList<quint64> types;
    // A type whose last object was removed is still named; only clear() drops it.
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
    // An identifier changed anywhere raises the count, so an index made at count 7 is rebuilt once
    // the count is 8. Objects that are not primary are not indexed, and those sharing an
    // identifier keep list order.
    if (index == mIndexes.end() || index->second.identifierChanges != changes) {
        Index made { changes, {} };
        for (const Object &object : list(type))
            if (const KLPrimaryTimelineObject *primary = primaryOf(object))
                made.objects[primary->timelineObjectId()].append(object);
        index = mIndexes.insert_or_assign(type, std::move(made)).first;
    }
    return index->second.objects.value(identifier);
}

// A current index takes the new last object as it is; the others are made
// again at the next question.
void KLTimelineRegistry::append(quint64 type, const Object &object)
{
    markListed(object);
    mLists[type].append(object);
    const auto index = mIndexes.find(type);
    if (index == mIndexes.end())
        return;
    if (index->second.identifierChanges != KLPrimaryTimelineObject::identifierChanges())
        mIndexes.erase(index);
    else if (const KLPrimaryTimelineObject *primary = primaryOf(object))
        index->second.objects[primary->timelineObjectId()].append(object);
}

bool KLTimelineRegistry::insert(quint64 type, qsizetype index, const Object &object)
{
    KLTimelineObjectList &objects = mLists[type];
    if (index < 0 || index > objects.size())
        return false;
    // An object put in the middle would break the index's order, so the index is dropped. An index
    // equal to the size appends.
    mIndexes.erase(type);
    markListed(object);
    objects.insert(index, object);
    return true;
}

bool KLTimelineRegistry::remove(quint64 type, const Object &object)
{
    mIndexes.erase(type);
    const auto found = mLists.find(type);
    return found != mLists.end() && found->second.removeAll(object) > 0;
}

// An object that was not listed yet is appended as by append(); one never
// stored anywhere is not looked for, so that storing many new objects does
// not go through the list for each.
void KLTimelineRegistry::moveToEnd(quint64 type, const Object &object)
{
    const KLPrimaryTimelineObject *primary = primaryOf(object);
    // Objects that are not primary carry no mark and are always searched for.
    if ((!primary || primary->wasListed()) && mLists[type].removeAll(object) > 0)
        mIndexes.erase(type);
    append(type, object);
}

void KLTimelineRegistry::setList(quint64 type, const KLTimelineObjectList &objects)
{
    mIndexes.erase(type);
    for (const Object &object : objects)
        markListed(object);
    mLists[type] = objects;
}

void KLTimelineRegistry::clear()
{
    mIndexes.clear();
    mLists.clear();
}
