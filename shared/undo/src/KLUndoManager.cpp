#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLoggingCategory>
#include <algorithm>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcUndo, "pixmosa.shared.undo")
}

KLUndoManager::KLUndoManager() = default;

KLUndoManager::~KLUndoManager() = default;

void KLUndoManager::registerUndo(const void *target, Action action)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!isUndoEnabled() || !action)
        return;
    if (!mUndoing && !mRedoing)
        discard(mRedoStack);
    if (mOpenGroups.empty()) {
        mOpenGroups.emplace_back();
        mAutomaticGroupOpen = true;
        scheduleAutomaticClose();
    }
    mOpenGroups.back().push_back(Step { target, std::move(action), {} });
}

void KLUndoManager::beginUndoGrouping()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    mOpenGroups.emplace_back();
}

void KLUndoManager::endUndoGrouping()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (mOpenGroups.empty())
        return;
    Group closed = std::move(mOpenGroups.back());
    mOpenGroups.pop_back();
    if (mOpenGroups.empty()) {
        mAutomaticGroupOpen = false;
        closeTopLevelGroup(std::move(closed));
    } else {
        if (!closed.empty())
            mOpenGroups.back().push_back(Step { nullptr, {}, std::move(closed) });
        if (mAutomaticGroupOpen && mOpenGroups.size() == 1)
            scheduleAutomaticClose();
    }
    platform::NotificationCenter::defaultCenter().post(kUndogroupDidClose, this);
}

void KLUndoManager::closeTopLevelGroup(Group group)
{
    if (group.empty())
        return;
    (mUndoing ? mRedoStack : mUndoStack).push_back(std::move(group));
}

void KLUndoManager::scheduleAutomaticClose()
{
    if (mCloseScheduled)
        return;
    mCloseScheduled = true;
    platform::dispatchMain([this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.lock())
            endOfEventLoopPass();
    });
}

void KLUndoManager::endOfEventLoopPass()
{
    mCloseScheduled = false;
    // With explicit groups still open inside it, the automatic group waits
    // for the pass in which the last of them closes.
    if (mAutomaticGroupOpen && mOpenGroups.size() == 1)
        endUndoGrouping();
}

void KLUndoManager::undo()
{
    takeBack(mUndoStack, mUndoing);
}

void KLUndoManager::redo()
{
    takeBack(mRedoStack, mRedoing);
}

// Runs the newest step of the stack (undo or redo).
void KLUndoManager::takeBack(std::vector<Group> &stack, bool &flag)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (mOpenGroups.size() == 1)
        endUndoGrouping();
    if (!mOpenGroups.empty()) {
        qCWarning(lcUndo) << (&stack == &mUndoStack ? "undo" : "redo") << "refused while" << mOpenGroups.size()
                          << "groups are open";
        return;
    }
    if (stack.empty())
        return;
    Group step = std::move(stack.back());
    stack.pop_back();
    runStep(step, flag);
}

// Runs a step inside a group of its own, which collects what its actions
// register: the step that takes the change back again.
void KLUndoManager::runStep(const Group &group, bool &flag)
{
    flag = true;
    beginUndoGrouping();
    perform(group);
    endUndoGrouping();
    flag = false;
}

void KLUndoManager::perform(const Group &group)
{
    for (auto step = group.rbegin(); step != group.rend(); ++step) {
        if (step->action)
            step->action();
        else
            perform(step->group);
    }
}

bool KLUndoManager::canUndo() const
{
    return !mUndoStack.empty() || (mOpenGroups.size() == 1 && !mOpenGroups.front().empty());
}

bool KLUndoManager::canRedo() const
{
    return !mRedoStack.empty();
}

void KLUndoManager::enableUndo()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (mEnabled)
        return;
    mEnabled = true;
    if (!mOpenGroups.empty())
        endUndoGrouping();
}

void KLUndoManager::disableUndo()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    mEnabled = false;
}

void KLUndoManager::suspendForLoading()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    ++mLoadingDepth;
}

void KLUndoManager::resumeAfterLoading()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (mLoadingDepth == 0) {
        qCWarning(lcUndo) << "resumeAfterLoading without a load in progress";
        return;
    }
    --mLoadingDepth;
}

void KLUndoManager::removeAllActions()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    discard(mUndoStack);
    discard(mRedoStack);
    discard(mOpenGroups);
    mAutomaticGroupOpen = false;
    mEnabled = true;
}

void KLUndoManager::discard(std::vector<Group> &stack)
{
    // A step's closure may own the last reference to an object that takes
    // its own steps out of this manager as it goes: the stack is empty by then.
    std::vector<Group> gone;
    gone.swap(stack);
}

void KLUndoManager::removeAllActionsWithTarget(const void *target)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // The removed steps go only once the stacks are whole again: their
    // closures may own objects that take their own steps out as they go.
    Group removed;
    for (std::vector<Group> *stack : { &mUndoStack, &mRedoStack }) {
        for (Group &group : *stack)
            removeTarget(group, target, removed);
        std::erase_if(*stack, [](const Group &group) { return group.empty(); });
    }
    for (Group &group : mOpenGroups)
        removeTarget(group, target, removed);
    platform::NotificationCenter::defaultCenter().post(kUndoActionsRemoved, this);
}

void KLUndoManager::removeTarget(Group &group, const void *target, Group &removed)
{
    Group kept;
    kept.reserve(group.size());
    for (Step &step : group) {
        removeTarget(step.group, target, removed);
        const bool goes = step.action ? step.target == target : step.group.empty();
        (goes ? removed : kept).push_back(std::move(step));
    }
    group.swap(kept);
}
