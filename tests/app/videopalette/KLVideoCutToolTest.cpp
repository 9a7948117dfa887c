/*
 * Drives the panels for cutting and trimming a time range: a range reported by notification
 * reaches the cut panel, typed times change it, and the action button posts a timeline action or
 * raises an alert. The fixture installs a recording alert presenter as the shared one and takes it
 * out again at the end. The rule for typed times is also checked by itself on plain numbers,
 * without movie or panel. Observers collect into local lists that are compared right after the
 * calls, so the tests count on notifications being delivered synchronously.
 */
#include "app/inspectors/KLCutPropertyViewController.h"
#include "app/inspectors/KLTimeRangeEdit.h"
#include "app/inspectors/KLTrimViewController.h"
#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/videopalette/KLVideoMarkToolCreator.h"

#include "MovieTestSupport.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimelineActions.h"
#include "shared/ui/KLCustomTimePickerView.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Keeps the alert requests in a list, so that a test can count them and no dialog waits for an
// answer.
class AlertRecorder : public KLAlertPresenter
{
public:
    QList<KLAlertRequest> shown;
    void presentAlert(const KLAlertRequest &alert) override { shown.append(alert); }
};

class CutTool : public testing::Test
{
protected:
    CutTool()
    {
        mMovie->manager().addTimelineObject(movietest::clipOf(0, 60));
        movietest::settle();
        KLAlertPresenter::setSharedPresenter(mAlerts);
        mPanel->setTimeManager(mMovie->timeManager());
        mPanel->propertiesView();
    }
    // The presenter is shared beyond this fixture; without the reset, alerts of later tests would
    // still go to this recorder.
    ~CutTool() override { KLAlertPresenter::setSharedPresenter(nullptr); }

    // The range as the mark-mode track reports it.
    void report(const std::shared_ptr<KLTimelineObject> &range) const
    {
        // The notification carries a raw pointer and mRange stays the owner, yet the panel's
        // rangeObject() is expected to equal that shared pointer. A null range is reported the
        // same way and means that nothing is marked any more.
        platform::NotificationCenter::defaultCenter().post(kKLMarkModeSessionMarkAreaUpdateNotification, range.get());
    }
    void type(KLCustomTimePickerView &picker, double seconds) const
    {
        picker.setTime(seconds);
        picker.delegate()->setCurrentTime(seconds, picker);
    }

    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<AlertRecorder> mAlerts = std::make_shared<AlertRecorder>();
    KLVideoCutObjectCreator mCreator;
    // Obtained from mCreator, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<KLTimeRangePanel> mPanel = mCreator.propertiesHandler();
    std::shared_ptr<KLTimelineObject> mRange = std::make_shared<KLTimelineObject>(10, 20, kKLMarkedRangeObjectType);
};

TEST_F(CutTool, TheCreatorAsksForMarkModeAndHandsEachNewRangeToThePanel)
{
    QList<unsigned> kinds;
    // The token is declared after the list, so it is destroyed before the list its handler writes
    // to.
    const platform::ObserverToken begin = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMarkModeSessionBeginTriggerNotification,
        [&](const platform::Notification &note) { kinds.append(note.userInfo.value(kKLMarkModeSessionAction).toUInt()); });
    mCreator.executeAction();
    EXPECT_EQ(kinds, QList<unsigned> { kKLMarkModeCut });

    EXPECT_FALSE(mPanel->actionButton()->isEnabled()) << "no range: nothing to cut";
    EXPECT_TRUE(mPanel->propertiesDict().isEmpty());
    report(mRange);
    EXPECT_EQ(mPanel->rangeObject(), mRange);
    EXPECT_TRUE(mPanel->actionButton()->isEnabled());
    EXPECT_DOUBLE_EQ(mPanel->startTimeController().currentTime(), 10);
    EXPECT_DOUBLE_EQ(mPanel->endTimeController().currentTime(), 20);

    mRange->setStartTime(12, 18);
    EXPECT_DOUBLE_EQ(mPanel->startTimeController().currentTime(), 12) << "the panel follows the range's times";
    report(nullptr);
    EXPECT_EQ(mPanel->rangeObject(), nullptr);
    EXPECT_FALSE(mPanel->actionButton()->isEnabled());
}

TEST(TimeRangeEdit, TypedTimesStayInTheMovieAndNeverInvertTheRange)
{
    struct Case
    {
        bool start;
        double typed;
        KLTimeRange result;
    };
    // The range 10–20 s of a 45 s movie.
    const Case cases[] = {
        { true, 5, { 5, 20 } },
        { true, 15, { 15, 20 } },
        { true, 40, { 40, 45 } },
        { true, 80, { 45, 45 } },
        { true, -3, { 0, 20 } },
        { false, 30, { 10, 30 } },
        { false, 70, { 10, 45 } },
        { false, 5, { 0, 5 } },
        { false, 15, { 10, 15 } },
        { false, 8, { 0, 8 } },
    };
    // The third argument is the movie's length. A start of 40 passes the end at 20, so the 10 s
    // length moves along and 50 is cut to 45; a start of 15 leaves the end alone. An end of 5 or 8
    // lies before the start at 10, and the range then begins at 0. Times outside the movie are
    // clamped first: -3 counts as 0 and 80 as 45.
    for (const Case &c : cases) {
        const KLTimeRange result = c.start ? KLTimeRangeEdit::withTypedStart(c.typed, { 10, 20 }, 45)
                                           : KLTimeRangeEdit::withTypedEnd(c.typed, { 10, 20 }, 45);
        EXPECT_DOUBLE_EQ(result.start, c.result.start) << c.start << " " << c.typed;
        EXPECT_DOUBLE_EQ(result.end, c.result.end) << c.start << " " << c.typed;
    }
}

TEST_F(CutTool, TypedTimesReachTheRangeThroughTheTimeManager)
{
    struct Case
    {
        bool start;
        double typed;
        double newStart;
        double newEnd;
    };
    // The movie here is 60 s long. A start of 25 gives 25–35, the old length kept, while 55 would
    // give 55–65 and is cut to 55–60.
    const Case cases[] = {
        { false, 70, 10, 60 },
        { false, 30, 10, 30 },
        { true, 5, 5, 20 },
        { true, 25, 25, 35 },
        { true, 55, 55, 60 },
        { true, 80, 60, 60 },
        { false, 5, 0, 5 },
    };
    mPanel->setRangeObject(mRange);
    for (const Case &c : cases) {
        // The cases share one range, so it goes back to 10–20 before each typed time; updateView()
        // then brings the pickers in line with it.
        mRange->setStartTime(10, 20);
        mPanel->updateView();
        type(c.start ? mPanel->startTimeController() : mPanel->endTimeController(), c.typed);
        EXPECT_NEAR(mRange->start(), c.newStart, 1e-6) << c.start << " " << c.typed;
        EXPECT_NEAR(mRange->end(), c.newEnd, 1e-6) << c.start << " " << c.typed;
        EXPECT_NEAR(mPanel->endTimeController().currentTime(), c.newEnd, 1e-6);
    }
    // The last case typed an end of 5, and a single undo takes the end from 5 back to the 20 it
    // had before.
    mMovie->undo().undo();
    EXPECT_NEAR(mRange->end(), 20, 1e-6) << "each typed time is a step of undo";
}

TEST_F(CutTool, ACutMustLeaveAtLeast34MillisecondsOfTheMovie)
{
    struct Case
    {
        double start;
        double end;
        bool allowed;
    };
    // What counts is the length left over: 60 - 59.966 leaves 34 ms and is allowed, 60 - 59.967
    // leaves 33 ms and is not. The ends may come in reverse order: 59.967 to 0 is refused just
    // like 0 to 59.967, and 20 to 10 counts as 10 s.
    const Case cases[] = {
        { 0, 60, false },
        { 0, 59.967, false },
        { 0, 59.966, true },
        { 59.967, 0, false },
        { 20, 10, true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLCutPropertyViewController::leavesEnoughOfMovie(c.start, c.end, 60), c.allowed) << c.start << " " << c.end;

    QList<int> actions;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kKLTimelineActionExecutionNotification,
        [&](const platform::Notification &note) { actions.append(note.userInfo.value(kKLTimelineActionID).toInt()); });
    mPanel->setRangeObject(mRange);
    mPanel->actionButton()->click();
    EXPECT_EQ(actions, QList<int> { kKLCutAppliedTimelineAction });
    EXPECT_TRUE(mAlerts->shown.isEmpty());

    actions.clear();
    // The panel still holds this object, so changing it in place is enough.
    // QAbstractButton::click() does nothing on a disabled button; the alert therefore shows that
    // the cut button stays enabled for the whole movie and that the refusal comes on the click.
    mRange->setStartTime(0, 60);
    mPanel->actionButton()->click();
    EXPECT_TRUE(actions.isEmpty()) << "the whole movie is not cut";
    ASSERT_EQ(mAlerts->shown.size(), 1);
    EXPECT_FALSE(mAlerts->shown.first().messageText.isEmpty());
}

TEST_F(CutTool, TrimIsOffForARangeAsLongAsTheMovieAndEndsTheTool)
{
    KLVideoTrimObjectCreator trim;
    const std::shared_ptr<KLTimeRangePanel> panel = trim.propertiesHandler();
    panel->setTimeManager(mMovie->timeManager());
    panel->propertiesView();
    struct Case
    {
        double start;
        double end;
        bool enabled;
    };
    // The comparison with the movie's length has a tolerance: 59.996 s, 4 ms short of 60, still
    // counts as the whole movie, while 59.99 s, 10 ms short, can be trimmed. The last row also
    // matters for the click further down, which needs an enabled button.
    for (const Case &c : { Case { 0, 60, false }, Case { 0, 59.996, false }, Case { 0.004, 60, false }, Case { 0, 59.99, true },
                           Case { 10, 20, true } }) {
        const auto range = std::make_shared<KLTimelineObject>(c.start, c.end, kKLMarkedRangeObjectType);
        panel->setRangeObject(range);
        EXPECT_EQ(panel->actionButton()->isEnabled(), c.enabled) << c.start << " " << c.end;
    }

    // Both observers append to this one list, which makes the order between the two kinds of
    // notification visible.
    QStringList heard;
    const platform::ObserverToken actions = platform::NotificationCenter::defaultCenter().addObserver(
        kKLTimelineActionExecutionNotification,
        [&](const platform::Notification &note) { heard.append(note.userInfo.value(kKLTimelineActionID).toString()); });
    const platform::ObserverToken tools = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolDidExecuteNotification,
        [&](const platform::Notification &note) { heard.append(note.userInfo.value(kKLToolActionIdKey).toString()); });
    panel->actionButton()->click();
    EXPECT_EQ(heard, (QStringList { "116", "3006" })) << "the trim, then no tool";
}

} // namespace
