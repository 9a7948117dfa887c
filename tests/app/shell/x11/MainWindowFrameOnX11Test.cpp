// The main window's frame under a window manager on an X server of the
// test's own (1280 × 1024): its smallest size fits the screen with the top
// bar whole, and leaving full screen gives the window its frame back.
#include "LibraryTestSupport.h"

#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/mainwindow/KLMainWindowFrame.h"
#include "app/topbar/KLTopBarController.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

namespace {

class MainWindowFrameOnX11 : public ::testing::Test
{
protected:
    // One window manager for the suite: a second one on the same server
    // takes over the program's windows only after a while.
    static void SetUpTestSuite()
    {
        sDesktop = new TestDesktop(qgetenv("DISPLAY"));
        sManagerRuns = sDesktop->startWindowManager();
    }
    static void TearDownTestSuite()
    {
        delete std::exchange(sDesktop, nullptr);
    }

    void SetUp() override
    {
        ASSERT_TRUE(sManagerRuns);
        KLMainWindowContentFactory::shared().makeTopBar
            = [](KLMainWindowLayoutHandler *handler) { return std::make_unique<KLTopBarController>(handler); };
        controller = KLMainWindowController::make();
        window = controller->mainWindow();
        controller->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        settle();
    }

    void TearDown() override
    {
        librarytests::settle();
        controller.reset();
        KLAppServices::appServices().unregisterService(kMainLayoutService);
        KLMainWindowContentFactory::shared() = {};
    }

    // The window's inside as the X server has it.
    QRect serverRect() { return desktop.rootRect(xcb_window_t(window->winId())); }

    // Until the X server's rectangle of the window has stayed put for a while.
    void settle()
    {
        QRect last;
        QElapsedTimer quiet;
        quiet.start();
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            const QRect now = serverRect();
            if (now != last || controller->areas()->isAnimating()) {
                last = now;
                quiet.restart();
            }
            return quiet.elapsed() > 500;
        }));
    }

    librarytests::TestLibrary library;
    std::shared_ptr<KLMainWindowController> controller;
    QMainWindow *window = nullptr;
    TestDesktop &desktop = *sDesktop;

private:
    static inline TestDesktop *sDesktop = nullptr;
    static inline bool sManagerRuns = false;
};

TEST_F(MainWindowFrameOnX11, AtItsSmallestTheWindowFitsTheScreenWithItsTopBarWhole)
{
    const QRect screen = window->screen()->geometry();
    window->resize(1, 1);
    settle();
    const QRect smallest = serverRect();
    window->grab().save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/main-window-smallest.png")));
    EXPECT_LE(smallest.width(), screen.width()) << "the smallest window is " << smallest.width() << " wide";
    QWidget *topBar = controller->areas()->topBarContainerView()->findChild<QWidget *>(QStringLiteral("topbar"));
    ASSERT_NE(topBar, nullptr);
    EXPECT_LE(topBar->minimumSizeHint().width(), window->width()) << "the top bar is cut off at the right";
    // No control of the bar lies beyond the window's right edge.
    for (const QWidget *control : topBar->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window) || control->objectName().isEmpty())
            continue;
        EXPECT_LE(control->mapTo(window, QPoint(control->width(), 0)).x(), window->width()) << qPrintable(control->objectName());
    }
}

TEST_F(MainWindowFrameOnX11, LeavingFullScreenGivesTheWindowTheFrameItHadBefore)
{
    window->setGeometry(QRect(120, 90, 1100, 700));
    settle();
    const QRect before = serverRect();
    ASSERT_EQ(before.size(), QSize(1100, 700));

    controller->frame().toggleFullScreen();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return serverRect() == window->screen()->geometry(); }))
        << "full screen is " << serverRect().width() << " × " << serverRect().height();
    settle();
    controller->frame().toggleFullScreen();
    testsupport::processEventsUntil([&] { return !window->isFullScreen() && serverRect() == before; });
    settle();
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(serverRect(), before);
}

} // namespace
