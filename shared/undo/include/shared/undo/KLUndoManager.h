#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Posted (with the manager as sender) when endUndoGrouping() closed a group,
// and when removeAllActionsWithTarget() ran.
inline const QString kUndogroupDidClose = QStringLiteral("kUndogroupDidClose");
inline const QString kUndoActionsRemoved = QStringLiteral("UndoActionsRemoved");

// The undo manager that documents, the library organizer and the editing
// sessions record their undo steps on.
//
// Steps. An undo step is one group of actions: closures, each with the object
// it acts on (its target), which undo runs newest first. While an undo runs,
// what the actions register becomes the redo step, and the other way round.
// Registering outside undo and redo forgets the redo steps.
//
// Grouping. The first registration while no group is open opens one, and the
// end of the current pass of the event loop closes it: whatever one event
// changes is one step. beginUndoGrouping()/endUndoGrouping() bracket edits
// that span several passes; groups nest, and a closed inner group is one
// action of the group around it. An automatic group that has explicit groups
// open inside it at the end of its pass closes at the end of the pass in which
// the last of them closes. endUndoGrouping() with no group open does nothing.
//
// Switching registration off. Two independent switches, which never undo each
// other, so that registration is on only while both allow it:
//  - disableUndo()/enableUndo(): idempotent, for gestures. disableUndo() after
//    the first change of a drag turns the rest of the drag off, however many
//    times it is called; the one enableUndo() at mouse-up turns it on again
//    and closes a group left open.
//  - suspendForLoading()/resumeAfterLoading(): counted, for code that builds
//    objects from stored data and must record nothing. Loads may nest.
//
// Main thread only. The notifications are delivered on the calling thread
// through platform::NotificationCenter::defaultCenter().
class KLUndoManager
{
public:
    using Action = std::function<void()>;

    KLUndoManager();
    ~KLUndoManager();
    KLUndoManager(const KLUndoManager &) = delete;
    KLUndoManager &operator=(const KLUndoManager &) = delete;

    // Records an action that undoes a change of `target`; nothing while
    // registration is off.
    void registerUndo(const void *target, Action action);

    void beginUndoGrouping();
    // Closes the innermost open group and posts kUndogroupDidClose; with no
    // group open, nothing.
    void endUndoGrouping();
    int groupingLevel() const { return int(mOpenGroups.size()); }

    // Undoes (redoes) the newest step. A group left open by this pass is
    // closed first; with explicit groups open the call is refused.
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    bool isUndoing() const { return mUndoing; }
    bool isRedoing() const { return mRedoing; }

    void enableUndo();
    void disableUndo();
    // Whether registration is on: enabled, and no load in progress.
    bool isUndoEnabled() const { return mEnabled && mLoadingDepth == 0; }

    void suspendForLoading();
    void resumeAfterLoading();
    bool isSuspendedForLoading() const { return mLoadingDepth > 0; }

    // Forgets every step and open group, and enables registration again; a
    // load in progress stays suspended.
    void removeAllActions();
    // Forgets the actions of `target` wherever they are, and posts
    // kUndoActionsRemoved (also when there were none).
    void removeAllActionsWithTarget(const void *target);

private:
    struct Step
    {
        const void *target = nullptr;
        Action action;
        std::vector<Step> group; // a closed group when action is empty
    };
    using Group = std::vector<Step>;

    void closeTopLevelGroup(Group group);
    void scheduleAutomaticClose();
    void endOfEventLoopPass();
    void takeBack(std::vector<Group> &stack, bool &flag);
    void runStep(const Group &group, bool &flag);
    static void perform(const Group &group);
    // Moves the steps of the target out of the group into removed.
    static void removeTarget(Group &group, const void *target, Group &removed);
    static void discard(std::vector<Group> &stack);

    std::vector<Group> mUndoStack;
    std::vector<Group> mRedoStack;
    std::vector<Group> mOpenGroups;
    bool mAutomaticGroupOpen = false;
    bool mCloseScheduled = false;
    bool mEnabled = true;
    int mLoadingDepth = 0;
    bool mUndoing = false;
    bool mRedoing = false;
    // Lets a scheduled close find out that the manager is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// Suspends registration on the manager (when there is one) for its lifetime:
// what is built from stored data while it lives records nothing.
class KLUndoLoadingScope
{
public:
    explicit KLUndoLoadingScope(std::shared_ptr<KLUndoManager> manager) : mManager(std::move(manager))
    {
        if (mManager)
            mManager->suspendForLoading();
    }
    ~KLUndoLoadingScope()
    {
        if (mManager)
            mManager->resumeAfterLoading();
    }
    KLUndoLoadingScope(const KLUndoLoadingScope &) = delete;
    KLUndoLoadingScope &operator=(const KLUndoLoadingScope &) = delete;

private:
    std::shared_ptr<KLUndoManager> mManager;
};
