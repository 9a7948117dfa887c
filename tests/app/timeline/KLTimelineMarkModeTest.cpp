// Mark mode on a timeline shown in a window of its own: entered, reused and
// left through the requests, the mouse and keys on its track, a cut made
// and undone, a cut reopened as a marked range.
#include "MovieTestSupport.h"

#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"
#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/timeline/markmode/KLMarkModeTrackController.h"
#include "app/timeline/markmode/KLMarkModeTrackView.h"
#include "app/timeline/markmode/KLMovieDummyCell.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"
#include "app/timeline/markmode/KLTimelineMarkMode.h"
#include "app/timeline/markmode/KLVideoMarkModeAction.h"

#include "shared/interaction/KLImageObjectCreator.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimelineActions.h"
#include "shared/timeline/KLTimelineEditing.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/input/Event.h"
#include "testsupport/EventLoopWait.h"

#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// One clip from 0 to 10 s with the player at 2 s. Mark mode opened from here marks 2 to 10 s, from
// the player to the movie's end, and the dragging tests count on these numbers.
class TimelineMarkMode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mClip = movietest::clipOf(0, 10);
        mMovie->manager().addTimelineObject(mClip);
        movietest::settle();
        // Adding the clip may leave an undo step. It is cleared so that the tests find their own
        // steps and nothing else.
        mMovie->undo().removeAllActions();
        mController = std::make_unique<KLTimelineViewController>(mMovie);
        mController->view()->resize(1024, 192);
        mController->view()->show();
        mController->view()->layout()->activate();
        mController->reloadTimeline();
        mMovie->setMovieTime(2);
    }

    KLTimelineMarkMode &markMode() const { return mController->markMode(); }
    // Asked afresh at each use, because another kind of mark mode has another track; a pointer
    // kept across a change is good for comparing at most.
    KLMarkModeTrackController *track() const { return markMode().markModeTrackController(); }
    // Gives the place of a time on the middle line of a row, rounded to whole points. That
    // rounding is why times reached by dragging are compared within 0.05 s.
    QPoint at(double seconds, const QRectF &row) const
    {
        return QPoint(int(std::lround(mController->timeline().convertTime(seconds))), int(std::lround(row.center().y())));
    }

    // Declared before the controller, so the movie is destroyed after the controller that was
    // built on it.
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieClip> mClip;
    std::unique_ptr<KLTimelineViewController> mController;
};

} // namespace

TEST_F(TimelineMarkMode, TheRequestsEnterReuseAndLeaveMarkMode)
{
    // The action is made without any reference to the controller; its request reaches the timeline
    // as a notification.
    KLVideoMarkModeAction().enterMarkMode();
    ASSERT_TRUE(markMode().isMarkMode());
    EXPECT_TRUE(markMode().isToolIndependentMarkMode());
    KLMarkModeTrackController *first = track();
    EXPECT_EQ(first->trackView()->parentWidget(), mController->tracksView());
    EXPECT_EQ(first->trackView()->geometry(), mController->tracksView()->rect());
    EXPECT_TRUE(markMode().handlesExportAction());

    // The counter is made after the first entry, so the single update it finds comes from the
    // second request, which announces the marked area again although the track is reused.
    movietest::NotificationCounter announced({ kKLMarkModeSessionMarkAreaUpdateNotification });
    KLVideoMarkModeAction().enterMarkMode();
    EXPECT_EQ(track(), first) << "the same kind reuses the track";
    EXPECT_EQ(announced.count(kKLMarkModeSessionMarkAreaUpdateNotification), 1);

    // Trim mode works on the selected clip, so the selection has to be in place before the
    // request.
    mController->editing().selection().replace({ mClip });
    KLVideoMarkModeAction().enterTrimMarkMode();
    ASSERT_TRUE(markMode().isMarkMode());
    EXPECT_NE(track(), first) << "another kind builds a new track";
    EXPECT_EQ(track()->action(), unsigned(kKLMarkModeTrim));
    EXPECT_EQ(track()->sourceObject(), mClip) << "trimming takes the selected clip";
    EXPECT_FALSE(markMode().handlesExportAction()) << "no export in trim mode";

    // Widgets gain focus only in an active window, and it may take some turns of the event loop.
    // Without the wait, the focus check after leaving could pass though the track never had the
    // keyboard.
    QApplication::setActiveWindow(mController->view());
    track()->trackView()->setFocus();
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return QApplication::focusWidget() == track()->trackView(); }));
    KLVideoMarkModeAction().exitTrimMarkMode();
    EXPECT_FALSE(markMode().isMarkMode());
    EXPECT_EQ(QApplication::focusWidget(), mController->view()) << "the keyboard goes back to the timeline";

    KLVideoMarkModeAction().enterMarkMode();
    ASSERT_TRUE(markMode().isMarkMode());
    // The marked range is placed for one layout of the timeline, and no new mark mode is opened
    // after the relayout.
    mController->relayoutTimeline();
    EXPECT_FALSE(markMode().isMarkMode()) << "a new layout ends mark mode";
}

TEST_F(TimelineMarkMode, DraggingTheRangesSideAndDeleteCutItOutAndUndoBringsItBack)
{
    const QString before = movietest::dumpModel(mMovie->manager());
    KLVideoMarkModeAction().enterMarkMode();
    ASSERT_TRUE(markMode().isMarkMode());
    KLMarkModeTrackView *view = track()->trackView();
    // From this frame at() uses just the vertical middle, so it stays usable while the range
    // changes its width.
    const QRectF range = track()->rangeCell()->frame();
    EXPECT_NEAR(track()->markedTimeRangeObject()->start(), 2, 1e-6);
    EXPECT_NEAR(track()->markedTimeRangeObject()->end(), 10, 1e-6);

    // The right side from the movie's end to 6 s, then the whole range 1 s to the left.
    QTest::mousePress(view, Qt::LeftButton, {}, at(10, range));
    QTest::mouseMove(view, at(8, range));
    QTest::mouseMove(view, at(6, range));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(6, range));
    EXPECT_NEAR(track()->markedTimeRangeObject()->end(), 6, 0.05);
    // Compared with the dragged end itself and not with 6, so the rounding of the mouse position
    // plays no part and the tolerance can be tiny.
    EXPECT_NEAR(mMovie->currentTime(), track()->markedTimeRangeObject()->end(), 1e-6) << "the player shows the side dragged";
    // 4 s lies inside the range of 2 to 6 s and away from both sides, so the press takes hold of
    // the whole range. Moving by -1 s gives 1 to 5 s with the length of 4 s unchanged.
    QTest::mousePress(view, Qt::LeftButton, {}, at(4, range));
    QTest::mouseMove(view, at(3.5, range));
    QTest::mouseMove(view, at(3, range));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(3, range));
    // Read before the key press, as the delete ends mark mode and the track can no longer be asked
    // afterwards.
    const double start = track()->markedTimeRangeObject()->start();
    const double end = track()->markedTimeRangeObject()->end();
    EXPECT_NEAR(start, 1, 0.05);
    EXPECT_NEAR(end - start, 4, 0.05);

    QTest::keyClick(view, Qt::Key_Backspace);
    movietest::settle();
    EXPECT_FALSE(markMode().isMarkMode());
    // With a range of about 4 s the movie plays for about 6 s. The measured range is used in the
    // sum, so mouse rounding does not count against the tight tolerance.
    EXPECT_NEAR(mMovie->manager().queries().playerDuration(), 10 - (end - start), 1e-6);
    ASSERT_EQ(mMovie->manager().queries().allCuts().size(), 1);

    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before);
    // Redo has to cut the same range again without mark mode being on.
    mMovie->undo().redo();
    movietest::settle();
    EXPECT_NEAR(mMovie->manager().queries().playerDuration(), 10 - (end - start), 1e-6);
}

TEST_F(TimelineMarkMode, TheRangeNeverLeavesTheMovieAndANewOneIsDrawnOverATrack)
{
    KLVideoMarkModeAction().enterMarkMode();
    KLMarkModeTrackView *view = track()->trackView();
    const QRectF range = track()->rangeCell()->frame();
    // The press at 2 s takes the range's left side. The pointer ends 200 points left of the view,
    // where the time would be negative, and the start has to stay at 0.
    QTest::mousePress(view, Qt::LeftButton, {}, at(2, range));
    QTest::mouseMove(view, at(1, range));
    QTest::mouseMove(view, QPoint(-200, int(range.center().y())));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(-200, int(range.center().y())));
    EXPECT_NEAR(track()->markedTimeRangeObject()->start(), 0, 1e-6) << "the left side stops at the movie's start";

    // The range now covers the whole movie, 0 to 10 s, and 5 s is well inside it. Moving the range
    // as a whole has no room left, so its end must remain at 10.
    QTest::mousePress(view, Qt::LeftButton, {}, at(5, range));
    QTest::mouseMove(view, at(8, range));
    QTest::mouseMove(view, QPoint(view->width() - 2, int(range.center().y())));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() - 2, int(range.center().y())));
    EXPECT_NEAR(track()->markedTimeRangeObject()->end(), 10, 1e-6) << "dragged along, it stops at the movie's end";

    // A new range drawn from 2 s to 4 s over a clip past the old one.
    KLVideoMarkModeAction().exitMarkMode();
    // With the player at 8 s the new range is 8 to 10 s, so a press at 4 s meets neither the range
    // nor its sides and begins another one.
    mMovie->setMovieTime(8);
    KLVideoMarkModeAction().enterMarkMode();
    // The view is asked for again, as the earlier one belonged to the mark mode that was just
    // left.
    view = track()->trackView();
    // Drawn from right to left: the press is at 4 s and the release at 2 s. The range must still
    // have the smaller time as its start.
    QTest::mousePress(view, Qt::LeftButton, {}, at(4, range));
    QTest::mouseMove(view, at(3, range));
    QTest::mouseMove(view, at(2, range));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(2, range));
    EXPECT_NEAR(track()->markedTimeRangeObject()->start(), 2, 0.05);
    EXPECT_NEAR(track()->markedTimeRangeObject()->end(), 4, 0.05);
    EXPECT_EQ(track()->markedClipObjects(), KLPrimaryObjectList { mClip });

    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(markMode().isMarkMode());
    // Marking changes no movie data, so entering, dragging and leaving with Escape add no undo
    // step.
    EXPECT_FALSE(mMovie->undo().canUndo());
}

TEST_F(TimelineMarkMode, MEntersMarkModeAndTheContextMenuOffersTheExport)
{
    const platform::Event m = platform::Event::keyEvent(platform::EventType::KeyDown, {}, 0, 0, nullptr, QStringLiteral("m"),
                                                        QStringLiteral("m"), false, 46);
    const platform::Event commandM = platform::Event::keyEvent(platform::EventType::KeyDown, {}, platform::Event::kCommandKeyMask, 0,
                                                               nullptr, QStringLiteral("m"), QStringLiteral("m"), false, 46);
    // M together with Command is refused and stays free for others. handlesKeyDown() just answers;
    // entering mark mode takes the call of keyDown().
    EXPECT_FALSE(markMode().handlesKeyDown(commandM));
    ASSERT_TRUE(markMode().handlesKeyDown(m));
    markMode().keyDown(m);
    ASSERT_TRUE(markMode().isMarkMode());
    QMenu *menu = track()->contextMenuForEvent();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("KLMarkModeContextMenu"));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_TRUE(menu->actions().first()->isEnabled());
}

TEST_F(TimelineMarkMode, ACutReopensAsTheMarkedRangeAtTheNextLayout)
{
    const auto cut = std::make_shared<KLAddonTimelineObject>(3, 5, kKLCutObjectType);
    // The cut names its clip by id, and this is set before the cut enters the model, so the cut is
    // never in there without an owner.
    cut->setParentTimelineObjectId(mClip->timelineObjectId());
    mMovie->manager().addTimelineObject(cut);
    movietest::settle();
    // The timeline first has to show the cut. The undo steps are then cleared, so that the undo at
    // the end takes back the conversion and not the adding of the cut.
    mController->reloadTimeline();
    mMovie->undo().removeAllActions();

    markMode().convertCutObjectToDummyObject(cut);
    // The conversion removes the cut at once or by the time events settle, and the range is marked
    // when the timeline is laid out again, so nothing can be checked before this.
    movietest::settle();
    EXPECT_TRUE(mMovie->manager().queries().allCuts().isEmpty());
    ASSERT_TRUE(markMode().isMarkMode());
    EXPECT_EQ(track()->action(), unsigned(kKLMarkModeCut));
    // The marked range has the times the cut had, 3 to 5 s, to within rounding, and the mode is
    // that of cutting, so the range can be adjusted and cut again.
    EXPECT_NEAR(track()->markedTimeRangeObject()->start(), 3, 1e-6);
    EXPECT_NEAR(track()->markedTimeRangeObject()->end(), 5, 1e-6);
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(mMovie->manager().queries().allCuts().size(), 1) << "the cut's removal is one undoable step";
}

namespace {

// The editor's answer whether the palette's tool is to be left.
struct ToolAnswer : KLTimelineViewControllerDelegate
{
    bool shouldExecuteExitToolAction() override { return leaves; }
    bool leaves = true;
};

// The same notification serves all the palette's tools, so a plain count would say too much. The
// action id in each one tells whether it asks for no tool.
int noToolActions(const movietest::NotificationCounter &posted)
{
    int count = 0;
    for (const platform::Notification &note : posted.posted(kVideoEditToolTriggerActionNotification))
        count += note.userInfo.value(kToolActionIdKey).toULongLong() == kKLVideoToolNoneAction ? 1 : 0;
    return count;
}

} // namespace

// The end request leaves the palette's tool only when it ends a mark mode
// that was on and the editor asks for it, never at the end request every
// layout makes (a layout would end the palette's cut and trim tools).
TEST_F(TimelineMarkMode, TheEndRequestLeavesThePalettesToolOnlyWhenItEndsMarkMode)
{
    ToolAnswer editor;
    mController->setDelegate(&editor);
    const struct
    {
        const char *what;
        bool markMode;
        bool leaves;
        bool byLayout;
        int noTool;
    } cases[] = {
        { "mark mode ended", true, true, false, 1 },
        { "the editor keeps its tool", true, false, false, 0 },
        { "no mark mode to end", false, true, false, 0 },
        { "a layout ends mark mode", true, true, true, 0 },
    };
    // The rows run on one controller, and each ends with mark mode off, so the next one starts
    // from a known state.
    for (const auto &c : cases) {
        if (c.markMode)
            KLVideoMarkModeAction().enterMarkMode();
        ASSERT_EQ(markMode().isMarkMode(), c.markMode) << c.what;
        editor.leaves = c.leaves;
        // Made after mark mode is entered, so that what entering posts is not counted.
        const movietest::NotificationCounter posted({ kVideoEditToolTriggerActionNotification, kKLMarkModeSessionEndTriggerNotification });
        if (c.byLayout)
            mController->relayoutTimeline();
        else
            KLVideoMarkModeAction().exitMarkMode();
        EXPECT_FALSE(markMode().isMarkMode()) << c.what;
        // The end request is posted once in all four rows, even with no mark mode on and by a
        // relayout. Its arrival alone is therefore no reason to leave the tool.
        EXPECT_EQ(posted.count(kKLMarkModeSessionEndTriggerNotification), 1) << c.what;
        EXPECT_EQ(noToolActions(posted), c.noTool) << c.what;
    }
    // The controller belongs to the fixture and lives longer than the local editor, so its pointer
    // is cleared before the editor goes out of scope.
    mController->setDelegate(nullptr);
}

// Escape ends each mark mode through the end request of its own kind, so
// trim mode's release reaches the palette's trim tool; then the palette's
// tool is left. Outside mark mode Escape only leaves the tool, when the
// editor asks; asking whether Escape is taken does nothing.
TEST_F(TimelineMarkMode, EscapeEndsEachMarkModeThroughItsOwnEndRequest)
{
    ToolAnswer editor;
    mController->setDelegate(&editor);
    // Needed by the trim rows, which work on the selected clip; the other rows are not affected by
    // it.
    mController->editing().selection().replace({ mClip });
    const platform::Event escape = platform::Event::keyEvent(platform::EventType::KeyDown, {}, 0, 0, nullptr, QString(), QString(), false, 53);
    // The kind is the mark mode to enter first, and the end request is the kind the posted request
    // must carry; an empty value stands for none. One row types the key on the track, the others
    // hand the event to the controller.
    const struct
    {
        const char *what;
        std::optional<unsigned> kind;
        bool onTrack;
        bool leaves;
        bool taken;
        std::optional<unsigned> endRequest;
        int noTool;
    } cases[] = {
        { "trim mode", kKLMarkModeTrim, false, true, true, kKLMarkModeTrim, 1 },
        { "trim mode, typed on its track", kKLMarkModeTrim, true, true, true, kKLMarkModeTrim, 1 },
        { "mark mode", kKLMarkModeCut, false, true, true, kKLMarkModeCut, 1 },
        { "no mark mode, a tool on", std::nullopt, false, true, true, std::nullopt, 1 },
        { "no mark mode, no tool", std::nullopt, false, false, false, std::nullopt, 0 },
    };
    for (const auto &c : cases) {
        editor.leaves = c.leaves;
        // Comparing an empty optional with a value gives false, so a row without a kind passes
        // both branches and enters nothing.
        if (c.kind == unsigned(kKLMarkModeTrim))
            KLVideoMarkModeAction().enterTrimMarkMode();
        else if (c.kind)
            KLVideoMarkModeAction().enterMarkMode();
        ASSERT_EQ(markMode().isMarkMode(), c.kind.has_value()) << c.what;
        const movietest::NotificationCounter posted({ kVideoEditToolTriggerActionNotification, kKLMarkModeSessionEndTriggerNotification });
        // Two ways in that must end alike: a key typed on the track's own view while that has it,
        // or an event given to the controller, which is first asked whether it takes it.
        if (c.onTrack) {
            QTest::keyClick(track()->trackView(), Qt::Key_Escape);
        } else {
            ASSERT_EQ(mController->doesHandlesKeyDownEvent(escape), c.taken) << c.what;
            // The controller may be asked without the key being delivered to it afterwards, so
            // leaving the tool has to wait for keyDown().
            EXPECT_EQ(noToolActions(posted), 0) << c.what << ": the question has no effect";
            if (c.taken)
                mController->keyDown(escape);
        }
        EXPECT_FALSE(markMode().isMarkMode()) << c.what;
        const QList<platform::Notification> ends = posted.posted(kKLMarkModeSessionEndTriggerNotification);
        // Without mark mode Escape must post no end request at all. The size is asserted first
        // because the list's first entry is read next.
        ASSERT_EQ(ends.size(), c.endRequest ? 1 : 0) << c.what;
        if (c.endRequest) {
            EXPECT_EQ(ends.first().userInfo.value(kKLMarkModeSessionAction).toUInt(), *c.endRequest) << c.what;
        }
        // In the last row the editor does not want its tool left, so Escape is not taken and the
        // count stays 0; the other rows leave the tool exactly once.
        EXPECT_EQ(noToolActions(posted), c.noTool) << c.what;
    }
    // As the editor is a local object, the controller must not keep its address after the test
    // body.
    mController->setDelegate(nullptr);
}
