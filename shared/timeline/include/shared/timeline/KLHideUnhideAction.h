#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <memory>

class KLUndoManager;

// Hides or shows clips and audio clips on the timeline: all of them one
// way, decided by the first (a shown one hides them all), a clip together
// with its audio clips; one step of undo. Other objects are left alone.
// Main thread.
class KLHideUnhideAction
{
public:
    explicit KLHideUnhideAction(std::weak_ptr<KLUndoManager> undoManager = {}) : mUndoManager(std::move(undoManager)) {}

    // Whether hiding or showing applies to any of the objects.
    static bool shouldEnable(const KLTimelineObjectList &objects);
    // Whether the first clip or audio clip among them is shown, so that the
    // command would hide them.
    static bool isVisible(const KLTimelineObjectList &objects);
    void execute(const KLTimelineObjectList &objects) const;

private:
    void setHidden(const KLTimelineObjectList &objects, bool hidden, bool withSound) const;

    std::weak_ptr<KLUndoManager> mUndoManager;
};
