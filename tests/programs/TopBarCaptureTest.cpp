// The main application's top bar and capture menu as a user works them: on an
// X server of the test's own, a click (XTest) on the top bar's area button,
// or the capture menu opened and chosen from the keyboard, starts an area
// capture in the real helper, whose overlay covers the screen until Escape
// ends it.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/ProgramDesktop.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XKeysyms.h"
#include "testsupport/XvfbDisplay.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>

#include <xcb/xcb.h>

namespace {

const QSize kScreen(1280, 800);

QProcessEnvironment environment(const QByteArray &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("pixmosa.app.*.info=true;pixmosa.capture.*.info=true"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    return environment;
}

bool overlayShows(TestDesktop &desktop)
{
    return desktop.screenCoveringWindow() != 0;
}

// The top bar's area button.
std::optional<QPoint> areaButton(TestDesktop &desktop, const QRect &window)
{
    const int x = programtest::topBarButtonX(window, programtest::kTopBarAreaSlot);
    return programtest::topBarButton(window, programtest::kTopBarAreaSlot, desktop.screen(QRect(x, window.y(), 1, 120)));
}

// The main application on a desktop of its own, linked to its helper, its
// main window shown.
class Session
{
public:
    Session()
    {
        EXPECT_TRUE(display.isRunning());
        EXPECT_TRUE(desktop.startWindowManager());
        programtest::recordEarlierStart();
        main = std::make_unique<programtest::Program>(QStringLiteral("Pixmosa"), environment(display.displayName()));
        EXPECT_TRUE(main->waitForOutput(QStringLiteral("linked to the helper"))) << qPrintable(main->output());
        EXPECT_TRUE(main->waitForOutput(QStringLiteral("menus are on"))) << qPrintable(main->output());
        EXPECT_TRUE(TestDesktop::waitFor([&] { return (window = programtest::mainWindowRect(desktop)).has_value(); }));
        EXPECT_FALSE(overlayShows(desktop));
    }

    // The helper shows its overlay for an area capture the main application asked for from source.
    void expectAreaCaptureFrom(const QString &source)
    {
        ASSERT_TRUE(TestDesktop::waitFor([&] { return overlayShows(desktop); }, 20000))
            << "the helper's area capture covers the screen\n"
            << qPrintable(main->output());
        EXPECT_TRUE(main->waitForOutput(source + QStringLiteral(" asks for capture rectangle area"))) << qPrintable(main->output());
        // A key pressed before the overlay has taken the keyboard goes elsewhere.
        EXPECT_TRUE(TestDesktop::waitFor([&] {
            const xcb_window_t overlay = desktop.screenCoveringWindow();
            return overlay && desktop.focusWindow() == overlay;
        })) << "the overlay takes the keyboard\n"
            << desktop.describeInput().constData();
        desktop.pressKey(kXkEscape);
        EXPECT_TRUE(TestDesktop::waitFor([&] { return !overlayShows(desktop); })) << "Escape ends it";
    }

    XvfbDisplay display { XvfbDisplay::Options { kScreen, {} } };
    TestDesktop desktop { display.displayName() };
    std::unique_ptr<programtest::Program> main;
    std::optional<QRect> window;
};

} // namespace

TEST(TopBarCapture, AClickOnTheTopBarsAreaButtonStartsAnAreaCaptureInTheHelper)
{
    Session session;
    ASSERT_TRUE(session.window);
    std::optional<QPoint> button;
    ASSERT_TRUE(TestDesktop::waitFor([&] { return (button = areaButton(session.desktop, *session.window)).has_value(); }))
        << "the top bar shows";
    session.desktop.click(*button);
    session.expectAreaCaptureFrom(QStringLiteral("AreaCapture TopBar"));
}

TEST(TopBarCapture, TheCaptureMenusAreaItemStartsAnAreaCaptureInTheHelper)
{
    Session session;
    ASSERT_TRUE(session.window);
    // The menu by its mnemonics, in the focused main window: Alt+C, then A for the area.
    session.desktop.click(session.window->topLeft() + QPoint(400, 300));
    session.desktop.pressKey(kXkC, { kXkAltL });
    TestDesktop::waitFor([] { return false; }, 300);
    session.desktop.pressKey(kXkA);
    session.expectAreaCaptureFrom(QStringLiteral("SelectionCapture DockMenu"));
}
