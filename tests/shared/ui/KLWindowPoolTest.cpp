/*
 * Tells the shared window pool about windows, by direct calls or by events sent through the
 * application, and checks which ones it lists, hides and shows again. The pool and the application
 * status belong to the whole process, so the fixture clears the list of gone windows before each
 * test and turns hiding on again after it. The windows are locals of the test bodies and are
 * destroyed before TearDown runs, so entries they leave behind are dropped by the next SetUp.
 */
#include "shared/ui/KLWindowPool.h"

#include "shared/appservices/KLAppStatus.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The object name is what marks a window as one of the special ones; without a name it is an
// ordinary window.
std::unique_ptr<QWidget> window(const QString &name = {})
{
    auto made = std::make_unique<QWidget>();
    made->setObjectName(name);
    made->show();
    return made;
}

// The program's one pool, without the windows earlier tests made and closed,
// and hiding windows again afterwards.
class KLWindowPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { pool.hideAllWindows(); } // forgets the windows that are gone
    void TearDown() override { pool.setHidesWindows(true); }

    KLWindowPool &pool = KLWindowPool::sharedWindowPool();
};

} // namespace

TEST_F(KLWindowPoolTest, PoolsEachTopLevelWindowOnceAndNeverChildWindowsOrWhilePaused)
{
    const auto first = window();
    const auto second = window();
    // The parent makes this a child window, although it stands on the screen by itself, so the
    // pool passes over it.
    QDialog dialog(first.get());
    dialog.show();

    pool.windowDidBecomeKey(first.get());
    pool.windowDidBecomeKey(first.get());
    pool.windowDidBecomeKey(&dialog);
    // A capture pauses the pool through the application status.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture);
    EXPECT_TRUE(pool.isPaused());
    pool.windowDidBecomeKey(second.get());
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
    EXPECT_FALSE(pool.isPaused());
    // The first window became key twice but has one entry. The second became key during the pause
    // and is not added later on, when the pause ends.
    ASSERT_EQ(pool.windowList().size(), 1);
    EXPECT_EQ(pool.windowList().first().window, first.get());

    pool.windowDidBecomeKey(second.get());
    pool.windowWillClose(first.get());
    ASSERT_EQ(pool.windowList().size(), 1);
    EXPECT_EQ(pool.windowList().first().window, second.get());
    // Resigning while still on screen keeps the window.
    pool.windowDidResignKey(second.get());
    EXPECT_EQ(pool.windowList().size(), 1);
    // Resigning drops a window only when it is off the screen, so it has to be hidden before the
    // call.
    second->hide();
    pool.windowDidResignKey(second.get());
    EXPECT_TRUE(pool.windowList().isEmpty());
}

TEST_F(KLWindowPoolTest, HidingKeepsThePreferencesWindowAndShowingLeavesItAndTheAgreementOut)
{
    const auto main = window(KLWindowPool::kMainWindowName);
    const auto preferences = window(KLWindowPool::kPreferenceWindowName);
    const auto agreement = window(KLWindowPool::kAgreementWindowName);
    const auto other = window();
    auto gone = window();
    for (QWidget *each : { main.get(), preferences.get(), agreement.get(), other.get(), gone.get() })
        pool.windowDidBecomeKey(each);
    // Destroyed while the pool still lists it, so that hiding has to cope with an entry whose
    // window no longer exists.
    gone.reset();

    pool.hideAllWindows();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_FALSE(agreement->isVisible());
    EXPECT_FALSE(other->isVisible());
    // Of the five windows entered, only the destroyed one is dropped. The hidden ones stay listed,
    // as the pool needs them to show them again.
    EXPECT_EQ(pool.windowList().size(), 4);

    // The pool left this window visible, so it is hidden by hand; otherwise the check below could
    // not tell that showing passes over it.
    preferences->hide();
    pool.unHideAllWindows();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(other->isVisible());
    EXPECT_FALSE(preferences->isVisible());
    EXPECT_FALSE(agreement->isVisible());
}

TEST_F(KLWindowPoolTest, TheHelpersPoolKeepsItsListButTouchesNoWindow)
{
    // Only the effect on windows is switched off: becoming key still adds an entry, and hiding
    // leaves both the entry and the window as they are.
    pool.setHidesWindows(false);
    const auto shown = window();
    pool.windowDidBecomeKey(shown.get());
    pool.hideAllWindows();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(pool.windowList().size(), 1);
}

TEST_F(KLWindowPoolTest, FollowsTheWindowsThatBecomeActive)
{
    const auto shown = window();
    shown->activateWindow();
    // Sent directly, so that the test does not depend on the window system granting the
    // activation. Should activateWindow() bring an event of its own, the window still has one
    // entry.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(shown.get(), &activate);
    ASSERT_EQ(pool.windowList().size(), 1);
    QEvent close(QEvent::Close);
    QCoreApplication::sendEvent(shown.get(), &close);
    // The entry goes with the close event itself, while the window object still exists.
    EXPECT_TRUE(pool.windowList().isEmpty());
}
