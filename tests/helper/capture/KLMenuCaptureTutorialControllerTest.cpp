/*
 * Runs the menu capture tutorial on a real capture controller, with a clock moved by hand to turn
 * its pages. The tutorial darkens the displays through the controller's selection window and puts
 * its page there, so the tests look at both objects. However it ends, by its button or by a stop,
 * the completion handler must be called once, and the fixture counts those calls.
 */
#include "helper/capture/KLMenuCaptureTutorialController.h"
#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLMenuCaptureTutorialPage.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/ui/KLDrawCustomButton.h"
#include "shared/ui/QFPageViewController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class MenuTutorialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KLHotKeyTable table;
        // One page names this shortcut in its text, so the record is stored before a test starts
        // the tutorial or asks for the page texts.
        table.setRecord(KLHotKeyActions::kMenuCapture, KLHotKeyRecord::withCombination(QStringLiteral("Ctrl+Shift+7"), 26, 0));
        table.store();
        tutorial.setCompletionHandler([this] { ++completions; });
    }
    QString shownText() const { return tutorial.page()->menuTutorialText()->stringValue(); }

    KLCaptureController controller;
    testsupport::ManualClock clock;
    // Built from the controller and the clock, so it is declared after them and destroyed before
    // them.
    KLMenuCaptureTutorialController tutorial { controller, clock };
    int completions = 0;
};

} // namespace

TEST_F(MenuTutorialTest, ThePagesFollowEachOtherOverTheDarkenedDisplays)
{
    tutorial.startMenuCaptureTutorial();
    KLCaptureWindowController &overlays = controller.selectionWindow();
    ASSERT_TRUE(overlays.isVisible());
    EXPECT_EQ(overlays.backgroundColor(), KLMenuCaptureTutorialController::kDarkeningColor);
    ASSERT_TRUE(tutorial.page());
    EXPECT_EQ(tutorial.page()->window(), overlays.selectionWindow());
    EXPECT_FALSE(tutorial.page()->imageView()->image().isNull()) << "the page's picture";

    // Three pages but four expected texts: the last entry is the first page again, since index 3 %
    // 3 is 0 and the pages go round.
    const QStringList expected = { KLMenuCaptureTutorialController::pageText(0),
                                   KLMenuCaptureTutorialController::pageText(1),
                                   KLMenuCaptureTutorialController::pageText(2),
                                   KLMenuCaptureTutorialController::pageText(0) };
    EXPECT_TRUE(expected[1].contains(QStringLiteral("Ctrl+Shift+7"))) << expected[1].toStdString();
    for (qsizetype page = 0; page < expected.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(tutorial.pageViewController()->activePageIndex(), page % 3);
        EXPECT_EQ(shownText(), expected[page]);
        // The page is checked before the clock moves, so the first pass sees the page the start
        // has shown and every later pass the one turned to after 3000 ms.
        clock.advance(3000ms);
    }
    // Four turns have gone by, past the last page and round again: time alone does not end the
    // tutorial.
    EXPECT_EQ(completions, 0);
}

TEST_F(MenuTutorialTest, GotItEndsTheTutorialAndCallsTheCompletionOnce)
{
    tutorial.startMenuCaptureTutorial();
    ASSERT_TRUE(tutorial.page());
    // Sends the button's own action to its own target, which tests the wiring of the button
    // without a mouse event.
    tutorial.page()->gotItButton()->sendAction(tutorial.page()->gotItButton()->action(), tutorial.page()->gotItButton()->target());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(controller.selectionWindow().isVisible());
    EXPECT_FALSE(tutorial.pageViewController());
    // Stopping a tutorial that has already ended must be harmless, because the handler may not be
    // called a second time.
    tutorial.stopMenuCaptureTutorial();
    EXPECT_EQ(completions, 1) << "only once";
}

// The menu capture waits for the completion: it comes even when the
// darkening went before the tutorial was stopped.
TEST_F(MenuTutorialTest, StoppingAfterTheDarkeningWentStillCompletes)
{
    tutorial.startMenuCaptureTutorial();
    // Takes the overlays away behind the tutorial's back, so the stop finds them already hidden.
    controller.selectionWindow().orderOut();
    tutorial.stopMenuCaptureTutorial();
    EXPECT_EQ(completions, 1);
    tutorial.stopMenuCaptureTutorial();
    EXPECT_EQ(completions, 1);
}
