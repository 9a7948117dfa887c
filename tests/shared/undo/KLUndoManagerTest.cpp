/*
 * Exercises the undo manager through small targets whose actions register their own inverses, so
 * that undoing builds the redo step. Registrations outside an explicit group gather in an
 * automatic one, which closes when finishEventLoopPass runs the event loop; tests call it to mark
 * the end of a step. Announcements counts the notices of closed groups and removed actions for one
 * manager. Further tests cover the two separate ways of switching registration off, the removal of
 * a target's actions, and closures whose destruction calls back into the manager.
 */
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Delivers what is queued, including the close that the manager schedules for its automatic group.
// Without this call, successive changes stay in one step.
void finishEventLoopPass()
{
    QCoreApplication::processEvents();
}

// Counts the manager's announcements.
class Announcements
{
public:
    // Observes only this manager's notices. The callbacks capture this, so the object must stay
    // where it was built while they are registered.
    explicit Announcements(const KLUndoManager &manager)
        : mClosed(platform::NotificationCenter::defaultCenter().addObserver(
            kUndogroupDidClose, &manager, [this](const platform::Notification &) { ++closed; })),
          mRemoved(platform::NotificationCenter::defaultCenter().addObserver(
              kUndoActionsRemoved, &manager, [this](const platform::Notification &) { ++removed; }))
    {
    }

    // Declared ahead of the tokens, so the counters are 0 before an observer can be called and
    // still exist while the tokens are destroyed.
    int closed = 0;
    int removed = 0;

private:
    platform::ObserverToken mClosed;
    platform::ObserverToken mRemoved;
};

// A model value whose setter registers its inverse with the old value, as
// the annotations do.
class Position
{
public:
    explicit Position(KLUndoManager &manager) : mManager(manager) {}

    int value() const { return mValue; }
    void setValue(int value)
    {
        const int old = mValue;
        // The inverse calls setValue again, which registers its own inverse. Going from 0 to 5
        // registers a return to 0; undoing that registers a return to 5, and this becomes the redo
        // step.
        mManager.registerUndo(this, [this, old] { setValue(old); });
        mValue = value;
    }

private:
    KLUndoManager &mManager;
    int mValue = 0;
};

} // namespace

TEST(KLUndoManager, RegistrationsOfOneEventLoopPassAreOneStep)
{
    KLUndoManager manager;
    Announcements announced(manager);
    std::vector<QString> undone;
    manager.registerUndo(&undone, [&] { undone.push_back("a"); });
    manager.registerUndo(&undone, [&] { undone.push_back("b"); });
    // The first registration opens the automatic group and the second joins it, so the level is 1
    // and not 2.
    EXPECT_EQ(manager.groupingLevel(), 1);
    finishEventLoopPass();
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_EQ(announced.closed, 1);

    manager.registerUndo(&undone, [&] { undone.push_back("c"); });
    finishEventLoopPass();

    manager.undo();
    EXPECT_EQ(undone, (std::vector<QString> { "c" }));
    manager.undo();
    // Within a step the actions run newest first, so b comes before a.
    EXPECT_EQ(undone, (std::vector<QString> { "c", "b", "a" }));
    EXPECT_FALSE(manager.canUndo());
}

TEST(KLUndoManager, UndoClosesTheGroupOfThisPassFirst)
{
    KLUndoManager manager;
    Announcements announced(manager);
    Position position(manager);
    position.setValue(5);
    EXPECT_TRUE(manager.canUndo());
    // No event loop pass has ended yet, so undo itself has to close the automatic group before it
    // can run it.
    manager.undo();
    EXPECT_EQ(position.value(), 0);
    // One close for the open group, one for the redo step the undo recorded.
    EXPECT_EQ(announced.closed, 2);
    EXPECT_EQ(manager.groupingLevel(), 0);
    finishEventLoopPass();
    // The close scheduled by the registration still arrives, finds no open group and announces
    // nothing.
    EXPECT_EQ(announced.closed, 2);
}

TEST(KLUndoManager, NestedGroupsUndoAsOneStepInReverseOrder)
{
    KLUndoManager manager;
    Announcements announced(manager);
    std::vector<QString> undone;
    manager.beginUndoGrouping();
    manager.registerUndo(&undone, [&] { undone.push_back("a"); });
    manager.beginUndoGrouping();
    manager.registerUndo(&undone, [&] { undone.push_back("b"); });
    manager.registerUndo(&undone, [&] { undone.push_back("c"); });
    manager.endUndoGrouping();
    manager.registerUndo(&undone, [&] { undone.push_back("d"); });
    // The explicit group spans passes of the event loop.
    finishEventLoopPass();
    EXPECT_EQ(manager.groupingLevel(), 1);
    manager.endUndoGrouping();
    // One close for the inner group and one for the outer; the finished inner group becomes part
    // of the outer step instead of a step of its own.
    EXPECT_EQ(announced.closed, 2);

    manager.undo();
    EXPECT_EQ(undone, (std::vector<QString> { "d", "c", "b", "a" }));
    EXPECT_FALSE(manager.canUndo());
}

TEST(KLUndoManager, AnAutomaticGroupWaitsForTheExplicitGroupsInsideIt)
{
    KLUndoManager manager;
    Position position(manager);
    position.setValue(1); // opens the automatic group
    manager.beginUndoGrouping();
    position.setValue(2);
    finishEventLoopPass();
    // Level 1 is the automatic group and level 2 the explicit one inside it. The end of the pass
    // must close neither, or the later change to 3 would land in another step.
    EXPECT_EQ(manager.groupingLevel(), 2);
    position.setValue(3);
    manager.endUndoGrouping();
    EXPECT_EQ(manager.groupingLevel(), 1);
    finishEventLoopPass();
    EXPECT_EQ(manager.groupingLevel(), 0);

    // The one step holds the returns to 2, 1 and 0 and runs them in that order, ending at 0.
    manager.undo();
    EXPECT_EQ(position.value(), 0);
}

TEST(KLUndoManager, EndingAGroupWhenNoneIsOpenDoesNothing)
{
    KLUndoManager manager;
    Announcements announced(manager);
    manager.endUndoGrouping();
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_EQ(announced.closed, 0);
}

TEST(KLUndoManager, RefusesToUndoWhileExplicitGroupsAreOpen)
{
    KLUndoManager manager;
    Position position(manager);
    position.setValue(1);
    finishEventLoopPass();
    manager.beginUndoGrouping();
    manager.beginUndoGrouping();
    // Unlike an automatic group, explicit groups are not closed by undo; the call leaves the
    // value, the finished step and both levels as they are.
    manager.undo();
    EXPECT_EQ(position.value(), 1);
    EXPECT_EQ(manager.groupingLevel(), 2);
}

TEST(KLUndoManager, RedoAfterUndoAndANewChangeForgetsTheRedo)
{
    KLUndoManager manager;
    Position position(manager);
    position.setValue(4);
    finishEventLoopPass();
    position.setValue(9);
    finishEventLoopPass();

    manager.undo();
    EXPECT_EQ(position.value(), 4);
    EXPECT_TRUE(manager.canRedo());
    manager.redo();
    EXPECT_EQ(position.value(), 9);
    EXPECT_FALSE(manager.canRedo());
    // Redoing recorded the undo step again.
    manager.undo();
    manager.undo();
    EXPECT_EQ(position.value(), 0);
    // The history is 0, 4, 9. Redoing once from 0 leaves the way to 9 still redoable, which the
    // next change must discard.
    manager.redo();
    EXPECT_EQ(position.value(), 4);

    position.setValue(7);
    // The redo is forgotten at registration, before the pass ends and the new group closes.
    EXPECT_FALSE(manager.canRedo());
}

TEST(KLUndoManager, UndoAndRedoKnowWhichIsRunning)
{
    KLUndoManager manager;
    std::vector<std::pair<bool, bool>> seen;
    // The action registers itself again when it runs, so a single registration supplies first the
    // undo and then the redo, and each run notes the flags it sees.
    std::function<void()> record = [&] {
        seen.emplace_back(manager.isUndoing(), manager.isRedoing());
        manager.registerUndo(&seen, record);
    };
    manager.registerUndo(&seen, record);
    manager.undo();
    manager.redo();
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>> { { true, false }, { false, true } }));
    EXPECT_FALSE(manager.isUndoing());
    EXPECT_FALSE(manager.isRedoing());
}

TEST(KLUndoManager, DisableAndEnableAreIdempotent)
{
    KLUndoManager manager;
    manager.disableUndo();
    manager.disableUndo();
    manager.disableUndo();
    EXPECT_FALSE(manager.isUndoEnabled());
    // The switch is a flag and not a count: one enable undoes three disables. In the same way, the
    // spare enable below does not outweigh the next disable.
    manager.enableUndo();
    EXPECT_TRUE(manager.isUndoEnabled());
    // Enabling what is enabled does nothing.
    manager.enableUndo();
    manager.disableUndo();
    EXPECT_FALSE(manager.isUndoEnabled());
}

TEST(KLUndoManager, EnablingClosesAGroupLeftOpenOnlyWhenRegistrationWasOff)
{
    KLUndoManager manager;
    Announcements announced(manager);
    manager.beginUndoGrouping();
    // Registration was already on, so this does nothing and the group stays open. Only the change
    // from off to on, below, closes it.
    manager.enableUndo();
    EXPECT_EQ(manager.groupingLevel(), 1);
    EXPECT_EQ(announced.closed, 0);

    manager.disableUndo();
    manager.enableUndo();
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_EQ(announced.closed, 1);
}

TEST(KLUndoManager, ADragOfFiftyEventsIsOneStepBackToTheStart)
{
    KLUndoManager manager;
    Position position(manager);
    position.setValue(10);
    finishEventLoopPass();

    // Mouse-down and first drag: the change registers, then the handler turns
    // registration off for the rest of the gesture.
    position.setValue(11);
    manager.disableUndo();
    for (int event = 2; event <= 50; ++event) {
        finishEventLoopPass();
        // Registration is off, so these changes, 12 up to 60, leave no action behind. The step
        // keeps only the inverse of the first move, the return to 10.
        position.setValue(10 + event);
        manager.disableUndo();
    }
    manager.enableUndo();
    finishEventLoopPass();
    EXPECT_EQ(position.value(), 60);

    manager.undo();
    // From 60 straight back to 10, since the step holds just that one inverse. The second undo
    // takes back the change that came before the drag.
    EXPECT_EQ(position.value(), 10);
    manager.undo();
    EXPECT_EQ(position.value(), 0);
    EXPECT_FALSE(manager.canUndo());
}

TEST(KLUndoManager, LoadingAndTheGestureSwitchNeverReEnableEachOther)
{
    KLUndoManager manager;
    Position position(manager);

    // A gesture that ends while a load is in progress records nothing.
    manager.suspendForLoading();
    manager.disableUndo();
    // Ends the gesture only. Loading keeps its own state, and registration is on only when both
    // allow it, so the change to 1 is not recorded.
    manager.enableUndo();
    position.setValue(1);
    EXPECT_FALSE(manager.isUndoEnabled());
    manager.resumeAfterLoading();
    EXPECT_TRUE(manager.isUndoEnabled());
    EXPECT_FALSE(manager.canUndo());

    // A load that ends during a gesture leaves the gesture's switch off.
    manager.disableUndo();
    manager.suspendForLoading();
    manager.suspendForLoading();
    // Suspensions are counted, so two resumes match the two suspends; the gesture's switch is
    // untouched and still holds registration off.
    manager.resumeAfterLoading();
    manager.resumeAfterLoading();
    EXPECT_FALSE(manager.isUndoEnabled());
    manager.enableUndo();
    EXPECT_TRUE(manager.isUndoEnabled());

    // Nested loads: registration comes back after the outer one ends.
    manager.suspendForLoading();
    manager.suspendForLoading();
    manager.resumeAfterLoading();
    EXPECT_TRUE(manager.isSuspendedForLoading());
    manager.resumeAfterLoading();
    manager.resumeAfterLoading(); // one too many: ignored
    EXPECT_FALSE(manager.isSuspendedForLoading());
    // If the surplus resume had been counted, this suspend would only have balanced it out. It has
    // to take effect at once.
    manager.suspendForLoading();
    EXPECT_FALSE(manager.isUndoEnabled());
}

TEST(KLUndoManager, RemovingATargetsActionsLeavesTheOthersAndIsAnnounced)
{
    KLUndoManager manager;
    Announcements announced(manager);
    Position first(manager);
    Position second(manager);

    // Nothing is registered yet, but the removal is still announced.
    manager.removeAllActionsWithTarget(&first);
    EXPECT_EQ(announced.removed, 1);

    first.setValue(1);
    second.setValue(2);
    finishEventLoopPass();
    first.setValue(3);
    finishEventLoopPass();
    first.setValue(4); // still open
    // At this point there is a mixed step (first from 0, second from 0), a step of first from 1,
    // and the redo step that leads first back to 4.
    manager.undo();    // leaves a redo step of first
    EXPECT_EQ(first.value(), 3);

    manager.removeAllActionsWithTarget(&first);
    EXPECT_EQ(announced.removed, 2);
    EXPECT_FALSE(manager.canRedo());
    // The step of first alone is gone; the mixed step keeps second's action.
    manager.undo();
    EXPECT_EQ(first.value(), 3);
    EXPECT_EQ(second.value(), 0);
    EXPECT_FALSE(manager.canUndo());
}

TEST(KLUndoManager, RemovingATargetEmptiesOpenGroupsToo)
{
    KLUndoManager manager;
    Position position(manager);
    manager.beginUndoGrouping();
    position.setValue(1);
    manager.removeAllActionsWithTarget(&position);
    manager.endUndoGrouping();
    // A group that was emptied before it closed leaves no step behind.
    EXPECT_FALSE(manager.canUndo());
}

TEST(KLUndoManager, RemovingAllActionsForgetsStepsAndGroupsAndEnablesRegistration)
{
    KLUndoManager manager;
    Position position(manager);
    position.setValue(1);
    finishEventLoopPass();
    manager.beginUndoGrouping();
    manager.disableUndo();
    manager.suspendForLoading();

    // Drops the finished step and the open group and turns the gesture's switch back on, but
    // leaves the suspension for loading. That is why resumeAfterLoading must come before
    // registration counts as enabled.
    manager.removeAllActions();
    EXPECT_FALSE(manager.canUndo());
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_TRUE(manager.isSuspendedForLoading());
    manager.resumeAfterLoading();
    EXPECT_TRUE(manager.isUndoEnabled());
}

TEST(KLUndoManager, AScheduledCloseOutlivesTheManagerHarmlessly)
{
    {
        // The manager goes while the close of its automatic group is still scheduled; the pass
        // below must then not reach the destroyed manager.
        KLUndoManager manager;
        int value = 0;
        manager.registerUndo(&value, [&value] { value = 1; });
    }
    finishEventLoopPass();
}

namespace {

// An object that takes its own steps out of the manager when it goes, as an
// annotation does, kept alive only by the closure of another target's step.
class SelfRemoving
{
public:
    explicit SelfRemoving(KLUndoManager &manager) : mManager(manager)
    {
        mManager.registerUndo(this, [] {});
    }
    // Runs while the manager is in the middle of dropping the closure that owns this object, so
    // the manager must cope with a removal that starts inside another change to its stacks.
    ~SelfRemoving() { mManager.removeAllActionsWithTarget(this); }

private:
    KLUndoManager &mManager;
};

struct DroppingCase
{
    const char *name;
    // Drops the step whose closure owns the object.
    std::function<void(KLUndoManager &, int &document)> drop;
};

} // namespace

TEST(KLUndoManager, AClosureOwningAnObjectThatRemovesItsStepsIsDroppedSafely)
{
    const DroppingCase cases[] = {
        { "removing the owner's target",
          [](KLUndoManager &manager, int &document) { manager.removeAllActionsWithTarget(&document); } },
        { "removing everything", [](KLUndoManager &manager, int &) { manager.removeAllActions(); } },
        { "a new change forgetting the redo",
          [](KLUndoManager &manager, int &document) {
              // Undoing runs the outer closure, which registers the inner one. That one also holds
              // the object, so the object survives the undo and goes only when the new
              // registration forgets the redo.
              manager.undo(); // the inverse, owning the object, goes to the redo stack
              // Inside a lambda this leaves only the lambda on failure; the checks after the drop
              // still run.
              ASSERT_TRUE(manager.canRedo());
              manager.registerUndo(&document, [] {});
          } },
    };
    for (const DroppingCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        KLUndoManager manager;
        int document = 0;
        // Lets the test see the object's destruction without keeping it alive.
        std::weak_ptr<SelfRemoving> watched;
        {
            // The local pointer ends with this block, leaving the registered closure as the only
            // owner. The constructor has already registered the object's own empty action in the
            // same step.
            auto owned = std::make_shared<SelfRemoving>(manager);
            watched = owned;
            manager.registerUndo(&document, [&manager, &document, owned] {
                manager.registerUndo(&document, [owned] {});
            });
        }
        // Closes the group first, so that each case works on a finished step.
        finishEventLoopPass();
        testCase.drop(manager, document);
        EXPECT_TRUE(watched.expired());
        EXPECT_FALSE(manager.canRedo());
    }
}
