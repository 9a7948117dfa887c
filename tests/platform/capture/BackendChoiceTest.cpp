/*
 * Checks which back-end each capture facility picks from the session's environment. Every test
 * first sets the environment with useSession() and then asks for the facilities, because the
 * choice is made on asking. The fixture drops the shared instances before and after each test, so
 * that no choice carries over into another one.
 */
#include "platform/capture/CaptureError.h"
#include "platform/capture/DisplayInfo.h"
#include "platform/capture/GlobalHotKeys.h"
#include "platform/capture/GlobalInput.h"
#include "platform/capture/OverlayHost.h"
#include "platform/capture/ScreenGrabber.h"
#include "platform/capture/WindowCatalog.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

using platform::DisplayInfo;
using platform::Error;
using platform::GlobalHotKeys;
using platform::GlobalInput;
using platform::kCaptureUnavailable;
using platform::OverlayHost;
using platform::Result;
using platform::ScreenGrabber;
using platform::WindowCatalog;

namespace {

// Chooses every facility's back-end afresh before and after a test.
class FreshChoice : public ::testing::Test
{
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    // DisplayInfo and GlobalInput are fetched with load() in these tests, not with shared(), so
    // they are not reset here.
    static void resetAll()
    {
        ScreenGrabber::setShared(nullptr);
        WindowCatalog::setShared(nullptr);
        GlobalHotKeys::setShared(nullptr);
        OverlayHost::setShared(nullptr);
    }

    // Has to run before the first shared() or load() of a test. The X display is usable whatever
    // the type, so the two session tests differ in XDG_SESSION_TYPE alone.
    void useSession(const QByteArray &type)
    {
        ASSERT_TRUE(display.isRunning());
        display.useAsDisplay();
        qputenv("XDG_SESSION_TYPE", type);
        // A Wayland session around the test run would otherwise show through.
        qunsetenv("WAYLAND_DISPLAY");
        // No session bus: no desktop portal either.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pixmosa-no-bus");
    }

    XvfbDisplay display;
};

} // namespace

TEST_F(FreshChoice, AnX11SessionIsServedOverX11)
{
    useSession("x11");
    EXPECT_EQ(ScreenGrabber::shared().name(), QStringLiteral("X11 screen grabber"));
    EXPECT_EQ(WindowCatalog::shared().name(), QStringLiteral("X11 window catalog"));
    EXPECT_EQ(DisplayInfo::load()->name(), QStringLiteral("RandR displays"));
    EXPECT_EQ(GlobalHotKeys::shared().name(), QStringLiteral("X11 global hot keys"));
    EXPECT_EQ(GlobalInput::load()->name(), QStringLiteral("X11 global input"));
    EXPECT_EQ(OverlayHost::shared().name(), QStringLiteral("X11 overlays"));
    // The chosen grabber must also work, not just carry the right name.
    EXPECT_TRUE(ScreenGrabber::shared().grabRect(QRectF(0, 0, 10, 10), false).ok());
}

TEST_F(FreshChoice, AWaylandSessionRefusesWhatItCannotDoAndSaysWhy)
{
    // Xwayland's display would show only X11 programs' windows.
    useSession("wayland");
    // The same grab succeeds in the X11 test on the same kind of display, so the refusal here
    // follows from the session type.
    const Result<QImage> grab = ScreenGrabber::shared().grabRect(QRectF(0, 0, 10, 10), false);
    ASSERT_FALSE(grab.ok());
    EXPECT_EQ(grab.error().code(), kCaptureUnavailable);
    EXPECT_TRUE(grab.error().localizedDescription().contains(QStringLiteral("Wayland")));
    EXPECT_TRUE(grab.error().localizedDescription().contains(QStringLiteral("portal")));
    EXPECT_EQ(WindowCatalog::shared().windows().error().code(), kCaptureUnavailable);
    EXPECT_EQ(GlobalInput::load()->pointerLocation().error().code(), kCaptureUnavailable);
    EXPECT_FALSE(OverlayHost::shared().compositorRuns());

    // The refusal has to help the user: it names the desktop's own settings as the way out and
    // gives the reason of each back-end tried.
    const Error hotKey = GlobalHotKeys::shared().registerHotKey(1, 20, 0x120000, QStringLiteral("Capture"));
    EXPECT_EQ(hotKey.code(), kCaptureUnavailable);
    EXPECT_TRUE(hotKey.localizedDescription().contains(QStringLiteral("desktop's own keyboard shortcut settings")));
    // The Wayland back-ends were tried in turn, each with its reason.
    EXPECT_TRUE(hotKey.localizedDescription().contains(QStringLiteral("portal cannot serve")));
    EXPECT_TRUE(hotKey.localizedDescription().contains(QStringLiteral("kglobalaccel cannot serve")));
    // Qt still tells of the screens.
    const std::unique_ptr<DisplayInfo> displays = DisplayInfo::load();
    EXPECT_EQ(displays->name(), QStringLiteral("Qt's screens"));
    // valueOr turns a failed result into an empty list, so a failure is caught by this check too.
    EXPECT_FALSE(displays->displays().valueOr({}).isEmpty());
}

TEST_F(FreshChoice, ATestNamesTheBackEnd)
{
    useSession("x11");
    // The variable wins over the session, which would give the X11 grabber. It must be set before
    // the first shared() call, as the instance is kept from then on.
    qputenv("PIXMOSA_BACKEND_SCREENGRABBER", "null");
    EXPECT_EQ(ScreenGrabber::shared().name(), QStringLiteral("no screen grabber"));
    EXPECT_EQ(ScreenGrabber::shared().capabilities(), ScreenGrabber::Capabilities());
    qputenv("PIXMOSA_BACKEND_HOTKEYS", "x11");
    EXPECT_EQ(GlobalHotKeys::shared().name(), QStringLiteral("X11 global hot keys"));
    // The environment belongs to the whole process and the fixture does not restore these two, so
    // they are cleared here for later tests.
    qunsetenv("PIXMOSA_BACKEND_SCREENGRABBER");
    qunsetenv("PIXMOSA_BACKEND_HOTKEYS");
}
