#include "shared/ui/KLWindowPool.h"

#include "shared/appservices/KLAppStatus.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

// The pool is the program's: each test leaves it empty and running.
class KLWindowPoolTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        pool.setPaused(false);
        KLAppStatus::appStatus().changeAppStatus(0);
        windows.clear();
        EXPECT_TRUE(pool.windowList().isEmpty());
    }

    QWidget *window(const QString &role = {})
    {
        windows.push_back(std::make_unique<QWidget>());
        QWidget *made = windows.back().get();
        if (!role.isEmpty())
            made->setProperty(KLWindowPool::kRoleProperty, role);
        made->show();
        return made;
    }

    KLWindowPool &pool = KLWindowPool::sharedWindowPool();
    std::vector<std::unique_ptr<QWidget>> windows;
};

} // namespace

TEST_F(KLWindowPoolTest, PoolsAWindowOnceAndNeitherChildWindowsNorWindowsSeenWhilePaused)
{
    QWidget *main = window();
    pool.windowDidBecomeKey(main);
    pool.windowDidBecomeKey(main);
    EXPECT_EQ(pool.windowList().size(), 1);

    QDialog child(main);
    pool.windowDidBecomeKey(&child);
    EXPECT_EQ(pool.windowList().size(), 1);

    // A capture pauses the pool through the status.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture);
    EXPECT_TRUE(pool.isPaused());
    pool.windowDidBecomeKey(window());
    pool.windowWillClose(main);
    EXPECT_EQ(pool.windowList().size(), 1);
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
    EXPECT_FALSE(pool.isPaused());

    pool.windowWillClose(main);
    EXPECT_TRUE(pool.windowList().isEmpty());
}

TEST_F(KLWindowPoolTest, HidingAllLeavesThePreferencesAndShowingAllBringsBackOnlyTheOthers)
{
    QWidget *library = window();
    QWidget *preferences = window(KLWindowPool::kPreferencesRole);
    QWidget *agreement = window(KLWindowPool::kEndUserAgreementRole);
    for (QWidget *each : { library, preferences, agreement })
        pool.windowDidBecomeKey(each);

    pool.hideAllWindows();
    EXPECT_FALSE(library->isVisible());
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_FALSE(agreement->isVisible());

    preferences->hide();
    pool.unHideAllWindows();
    EXPECT_TRUE(library->isVisible());
    EXPECT_FALSE(preferences->isVisible());
    EXPECT_FALSE(agreement->isVisible());

    // A window that has gone leaves the pool.
    windows.clear();
    EXPECT_TRUE(pool.windowList().isEmpty());
}

TEST_F(KLWindowPoolTest, AWindowThatResignsWhileHiddenLeavesThePool)
{
    QWidget *inspector = window();
    pool.windowDidBecomeKey(inspector);
    pool.windowDidResignKey(inspector);
    EXPECT_EQ(pool.windowList().size(), 1);
    inspector->hide();
    pool.windowDidResignKey(inspector);
    EXPECT_TRUE(pool.windowList().isEmpty());
}
