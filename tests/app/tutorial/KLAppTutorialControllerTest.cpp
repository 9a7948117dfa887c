// A tutorial over a stand-in main window, started as the program starts it:
// the window held at its size and in tutorial mode while it runs, the holes
// over the panels the steps name, the palette's tabs the video steps choose,
// and everything given back once it has ended. No tutorial starts while the
// program is busy or shows a modal window.

#include "TutorialStandIn.h"

#include "app/tutorial/KLAppTutorialController.h"
#include "app/tutorial/KLTutorialStarter.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TestPaths.h"
#include "testsupport/WidgetImage.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Looks at the window's direct children only and tells the overlay by its C++ type.
qsizetype overlays(const QWidget &window)
{
    const QList<QWidget *> children = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return std::count_if(children.cbegin(), children.cend(),
                         [](const QWidget *child) { return dynamic_cast<const KLTutorialView *>(child); });
}

// infoShown, palletteHidden and video are handed to the parts inside start(), so a test has to set
// them before calling it; later changes to these fields do not reach a running tutorial.
class TutorialOverStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        // The window has to be active before the focus is set, since press() sends its keys to the
        // application's focus widget, which is null without an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.focusTarget->setFocus();
    }

    void TearDown() override
    {
        if (const auto running = KLTutorialStarter::runningTutorial())
            running->exitTutorial();
        // The tutorial may still be registered when exitTutorial() returns, so the event loop runs
        // until it is gone. It refers to the window, the clock and this fixture, which are
        // destroyed next.
        testsupport::processEventsUntil([] { return !KLTutorialStarter::runningTutorial(); });
        // The status is shared by the whole process; a busy bit or the tutorial mode left behind
        // would make a later test's start fail.
        KLAppStatus::appStatus().resetForTesting();
    }

    // Builds new parts for each call and hands them over to the starter. The raw pointer kept in
    // parts is for looking at the counters while the tutorial exists; after a refused start, or
    // once the tutorial has gone, it must be taken as dangling.
    bool start(int startStep, int endStep)
    {
        auto standIn = std::make_unique<StandInParts>(window);
        parts = standIn.get();
        parts->infoShown = infoShown;
        parts->palletteHidden = palletteHidden;
        parts->video = video.get();
        return KLTutorialStarter::startTutorial(
            startStep, endStep, [this] { ++completions; }, std::move(standIn), clock);
    }

    // Null when no tutorial runs. holes() and the tests dereference it unchecked, which is why
    // they assert a successful start() first.
    KLAppTutorialController *controller() const { return KLTutorialStarter::runningTutorial().get(); }
    void press(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }

    // The overlay's holes in the window's coordinates.
    QList<QRect> holes() const
    {
        QList<QRect> frames;
        // Reduces each hole to its rounded bounding rectangle, so it can be compared with a
        // widget's geometry(); the outline within that rectangle is not checked.
        for (const QPainterPath &hole : controller()->overlay()->arrayOfBezierPaths())
            frames.append(hole.boundingRect().toRect());
        return frames;
    }

    // Declared first and therefore destroyed last, after the clock and the recording palette that
    // was built over its pallette widget.
    StandInWindow window;
    testsupport::ManualClock clock;
    StandInParts *parts = nullptr;
    std::unique_ptr<RecordingVideoPallette> video;
    bool infoShown = true;
    bool palletteHidden = false;
    int completions = 0;
};

} // namespace

TEST_F(TutorialOverStandIn, TheLibraryTutorialHoldsTheWindowPointsAtItsPanelsAndGivesEverythingBackOnEscape)
{
    // Taken before the start, because the tutorial fixes both the minimum and the maximum size to
    // what the window has at that moment.
    const QSize size = window.size();
    ASSERT_TRUE(start(0, 6));
    ASSERT_TRUE(controller());
    EXPECT_EQ(KLAppServices::appServices().serviceForKey<KLTutorialService>(kAppTutorialService).get(), controller());
    EXPECT_TRUE(KLAppStatus::appStatus().tutorialMode());
    EXPECT_EQ(window.minimumSize(), size);
    EXPECT_EQ(window.maximumSize(), size) << "the window cannot be resized meanwhile";
    EXPECT_EQ(QApplication::focusWidget(), controller()->overlay());
    EXPECT_EQ(controller()->run().activeStep(), 0);
    EXPECT_FALSE(controller()->overlay()->findChildren<QLabel *>().isEmpty()) << "the step's description";

    // Four presses lead from step 0 to step 4 because infoShown is true; with the panel closed the
    // same four presses end on step 5.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(controller()->run().activeStep(), 4);
    EXPECT_EQ(holes(), QList<QRect> { window.info->geometry() });
    const QImage shot = widgetImage(window);
    shot.save(testsupport::buildPath(QStringLiteral("tests/app/tutorial/library-step-4.png")));
    const QColor inside = shot.pixelColor(window.info->geometry().center());
    // Sampled 200 pixels below the browser's middle. Lightness runs from 0 to 255, so a value
    // under 90 counts as dimmed.
    const QColor outside = shot.pixelColor(window.browser->geometry().center() + QPoint(0, 200));
    EXPECT_EQ(inside, QColor(80, 120, 220)) << "the information panel shows through its hole";
    EXPECT_LT(outside.lightness(), 90) << "the browser is dimmed";

    press(Qt::Key_Right);
    EXPECT_TRUE(holes().isEmpty()) << "the browser's step has no hole";
    press(Qt::Key_Right);
    EXPECT_EQ(holes(), QList<QRect> { window.organizer->geometry() });

    press(Qt::Key_Escape);
    // The completion and the key view's restore are checked straight after the key press, and
    // before the wait below, since parts goes away with the tutorial.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parts->keyViewRestores, 1);
    press(Qt::Key_Escape);
    // Twice the 10 seconds that end a run in the time-out test, so a timer still armed after
    // Escape would raise completions to 2.
    clock.advance(20s);
    EXPECT_EQ(completions, 1) << "a key or the time-out after the end ends nothing again";
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !KLTutorialStarter::runningTutorial(); }));
    EXPECT_TRUE(overlays(window) == 0);
    EXPECT_FALSE(KLAppStatus::appStatus().tutorialMode());
    EXPECT_FALSE(KLAppServices::appServices().serviceObjectForKey(kAppTutorialService));
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so this shows that the fixed size was
    // lifted.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(QApplication::focusWidget(), window.focusTarget);
}

TEST_F(TutorialOverStandIn, WithTheInformationPanelClosedItsStepIsSkippedBothWays)
{
    infoShown = false;
    ASSERT_TRUE(start(0, 6));
    // The steps passed are 0, 1, 2, 3 and then 5. One press back goes from 5 straight to 3.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(controller()->run().activeStep(), 5);
    press(Qt::Key_Left);
    EXPECT_EQ(controller()->run().activeStep(), 3);
}

TEST_F(TutorialOverStandIn, TheTimeOutEndsTheRunAndTheStarterStopsIt)
{
    ASSERT_TRUE(start(11, 13));
    // The manual clock moves only when told to, so the test waits no real time.
    clock.advance(10s);
    EXPECT_EQ(completions, 1);
    // No restore is counted here, whereas Escape in the library run counts one.
    EXPECT_EQ(parts->keyViewRestores, 0);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !KLTutorialStarter::runningTutorial(); }));
    EXPECT_FALSE(KLAppStatus::appStatus().tutorialMode());
}

TEST_F(TutorialOverStandIn, TheVideoStepsChooseThePalettesTabsAndItsHiddenStepStandsAlone)
{
    window.pallette->show();
    window.timeline->show();
    struct VideoCase
    {
        qint64 tab;
        bool palletteHidden;
        QList<int> steps;
        QStringList calls;
    };
    // All four rows ask for steps 14 to 23 and differ in what the palette shows. Tab 0 runs the
    // full range, tab 1 only 17 to 19, tab 3 only 20 to 23, and a hidden palette replaces the
    // range with the single step 24. The calls are fewer than the steps: on tab 0 ten steps make
    // five calls.
    const VideoCase cases[] = {
        { 0, false, { 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 }, { "tools", "annotation", "image tool", "audio", "camera" } },
        { 1, false, { 17, 18, 19 }, { "tools", "annotation", "image tool" } },
        { 3, false, { 20, 21, 22, 23 }, { "camera" } },
        { 2, true, { 24 }, {} },
    };
    for (const VideoCase &c : cases) {
        SCOPED_TRACE(c.tab * 10 + c.palletteHidden);
        // Destroys the previous row's palette, which is possible because the loop ends by waiting
        // until the tutorial that used it has gone.
        video = std::make_unique<RecordingVideoPallette>(window.pallette);
        video->tab = c.tab;
        palletteHidden = c.palletteHidden;
        ASSERT_TRUE(start(14, 23));
        // The first step is noted before any key, so a row of n steps takes n - 1 presses, and the
        // hidden palette's single step takes none.
        QList<int> seen { controller()->run().activeStep() };
        for (qsizetype i = 1; i < c.steps.size(); ++i) {
            press(Qt::Key_Right);
            seen.append(controller()->run().activeStep());
        }
        EXPECT_EQ(seen, c.steps);
        EXPECT_EQ(video->calls, c.calls);
        if (!c.palletteHidden) {
            // value(0) gives a null rectangle when there is no hole, so a missing one fails the
            // comparison instead of indexing out of range.
            EXPECT_EQ(holes().value(0), window.pallette->geometry()) << "the palette shows through";
        }
        const QLabel *hint = controller()->overlay()->findChild<QLabel *>(QStringLiteral("Tutorial_Exit_Hint"));
        EXPECT_EQ(hint != nullptr, c.palletteHidden) << "only the way out when the palette is hidden";
        press(Qt::Key_Escape);
        // The starter allows one tutorial at a time; without this wait the next row's start could
        // be refused.
        ASSERT_TRUE(testsupport::processEventsUntil([] { return !KLTutorialStarter::runningTutorial(); }));
    }
}

TEST_F(TutorialOverStandIn, NoTutorialStartsWhileTheProgramIsBusyOrShowsAModalWindowOrRunsOne)
{
    for (qint32 bit : { KLAppStatus::Capture, KLAppStatus::Recording, KLAppStatus::RecordingSession,
                        KLAppStatus::PrepareRecording, KLAppStatus::Publishing }) {
        SCOPED_TRACE(bit);
        // One bit at a time is set and then cleared again, so each refusal can be put down to that
        // bit alone.
        KLAppStatus::appStatus().setAppStatus(bit);
        EXPECT_FALSE(start(0, 6));
        EXPECT_TRUE(overlays(window) == 0);
        KLAppStatus::appStatus().resetAppStatus(bit);
    }
    {
        // The inner scope destroys the dialog before the successful start further down, which a
        // modal window would prevent.
        QDialog dialog(&window);
        dialog.setModal(true);
        dialog.show();
        ASSERT_TRUE(testsupport::processEventsUntil([] { return KLAppStatus::hasOwnModalWindow(); }));
        EXPECT_FALSE(start(0, 6));
    }
    // The same window and steps start now, which shows that the refusals above came from the
    // status and the dialog. The refused second start must not add another overlay.
    ASSERT_TRUE(start(0, 6));
    EXPECT_FALSE(start(7, 10)) << "one at a time";
    EXPECT_EQ(overlays(window), 1);
}
