/*
 * Keeps an ordered list of selected objects, without nulls or repeats, and calls a handler when it
 * changes. Each edit builds a whole new list and hands it to changeTo, so an edit of many objects
 * notifies once and one without effect not at all.
 */
#include "shared/timeline/KLTimelineSelection.h"

bool KLTimelineSelection::contains(const KLTimelineObject &object) const
{
    return std::any_of(mObjects.cbegin(), mObjects.cend(),
                       [&](const std::shared_ptr<KLTimelineObject> &each) { return each.get() == &object; });
}

void KLTimelineSelection::add(const KLTimelineObjectList &objects)
{
    KLTimelineObjectList next = mObjects;
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        if (object && !next.contains(object))
            next.append(object);
    changeTo(next);
}

void KLTimelineSelection::remove(const KLTimelineObjectList &objects)
{
    KLTimelineObjectList next = mObjects;
    next.removeIf([&](const std::shared_ptr<KLTimelineObject> &each) { return objects.contains(each); });
    changeTo(next);
}

void KLTimelineSelection::replace(const KLTimelineObjectList &objects)
{
    KLTimelineObjectList next;
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        if (object && !next.contains(object))
            next.append(object);
    changeTo(next);
}

void KLTimelineSelection::retain(const std::function<bool(const KLTimelineObject &)> &keep)
{
    KLTimelineObjectList next = mObjects;
    next.removeIf([&](const std::shared_ptr<KLTimelineObject> &each) { return !keep(*each); });
    changeTo(next);
}

void KLTimelineSelection::changeTo(KLTimelineObjectList objects)
{
    // Order counts here: replacing A, B with B, A is a change.
    if (objects == mObjects)
        return;
    // Stored before the call, so the handler already sees the new selection.
    mObjects = std::move(objects);
    if (mChangeHandler)
        mChangeHandler();
}
