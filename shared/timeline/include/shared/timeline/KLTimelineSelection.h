#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <functional>
#include <memory>

// The timeline's selection: the timeline objects whose cells are selected,
// in the order they were selected. It holds the objects, not their cells, so
// it lasts while the cells are made anew (a reload, a change of the movie's
// length); objects that left the model are dropped with retain(). Each
// change is reported once, after it was made. Main thread.
class KLTimelineSelection
{
public:
    const KLTimelineObjectList &objects() const { return mObjects; }
    bool isEmpty() const { return mObjects.isEmpty(); }
    bool contains(const KLTimelineObject &object) const;

    // Adds the objects not yet selected, at the end.
    void add(const KLTimelineObjectList &objects);
    void remove(const KLTimelineObjectList &objects);
    // The objects become the selection.
    void replace(const KLTimelineObjectList &objects);
    void clear() { replace({}); }
    // Keeps only the selected objects the predicate accepts.
    void retain(const std::function<bool(const KLTimelineObject &)> &keep);

    void setChangeHandler(std::function<void()> handler) { mChangeHandler = std::move(handler); }

private:
    void changeTo(KLTimelineObjectList objects);

    KLTimelineObjectList mObjects;
    std::function<void()> mChangeHandler;
};
