/*
 * Puts real desktop covers on an X server laid out by the test and judges them by the pixels the
 * screen then shows. The fixture sets up two displays, a desktop window with an icon on each and
 * one program window. Each test stores its settings, builds the covers from them and waits for an
 * expected colour at one point before it checks others. The settings must be stored before the
 * covers are prepared or changed, since those calls take no arguments.
 */
#include "helper/recording/KLDesktopCovers.h"
#include "helper/recording/KLDesktopHideSettings.h"
#include "helper/recording/KLDesktopOverlayView.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/ScreenGrabber.h"

#include "platform/foundation/UserDefaults.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/TestDesktop.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The colours carry full alpha because they are compared whole with QImage::pixel, which returns
// the alpha byte too.
constexpr QRgb kDesktopColour = 0xff406080;
constexpr QRgb kIconColour = 0xfff0f000;
constexpr QRgb kWindowColour = 0xff2060d0;
constexpr QRgb kCoverColour = 0xff30a050;
constexpr QRgb kBandColour = 0xff801010;
constexpr QRgb kPictureColour = 0xffe0c040;
// The covers are found on the server by this title, so it has to match the title of their X
// windows exactly.
const QByteArray kCoverTitle = "Pixmosa desktop cover";
// An icon of the stand-in desktop on each display.
const QList<QRect> kIcons = { { 40, 40, 48, 48 }, { 1480, 40, 48, 48 } };
// Lies wholly on the left display and clear of both icons, so its centre tells whether a cover
// went above the program's window.
const QRect kWindow(300, 200, 600, 400);

void saveScreenshot(const QImage &image, const QString &name)
{
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    image.save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/%1.png").arg(name));
}

class KLDesktopCoversOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.isConnected());
        // Monitors belong to the X server, not to the fixture, so any left by an earlier run go
        // first. The list names those of every test here; "middle" and "mirror" are set only by
        // the mirror test.
        desktop.removeMonitors({ "left", "middle", "mirror", "right" });
        ASSERT_NE(desktop.setMonitor("left", { 0, 0, 1440, 900 }, true, true), 0u);
        ASSERT_NE(desktop.setMonitor("right", { 1440, 0, 1440, 900 }, false, false), 0u);
        // The new layout reaches this process through events, so the displays are counted until
        // both are there; covers built earlier could miss one.
        ASSERT_TRUE(testsupport::processEventsUntil([] { return KLMultipleScreenCaptureUtility().onlineDisplayCount() == 2; }));
        ASSERT_TRUE(desktop.startWindowManager());
        TestDesktop::WindowSpec icons;
        // One desktop window spans both displays, 2 × 1440 = 2880 wide. It starts at 0,0, so the
        // icons' screen coordinates serve unchanged as positions inside it.
        icons.rect = QRect(0, 0, 2880, 900);
        icons.colour = kDesktopColour;
        for (const QRect &icon : kIcons)
            icons.patches.append({ icon, kIconColour });
        icons.title = "Desktop";
        icons.type = "_NET_WM_WINDOW_TYPE_DESKTOP";
        desktop.createWindow(icons);
        TestDesktop::WindowSpec window;
        window.rect = kWindow;
        window.colour = kWindowColour;
        window.title = "A program";
        desktop.createWindow(window);
        KLUserDefaults::standardUserDefaults().registerDefaults(KLDesktopHideSettings::registeredDefaults());
        KLUserDefaults::setBool(true, KLDesktopHideSettings::kShouldHideDesktopKey);
    }

    void TearDown() override { desktop.removeMonitors({ "left", "middle", "mirror", "right" }); }

    // The screen once the covers have drawn: waits until the point shows the colour.
    QImage screenShowing(const QPoint &point, QRgb colour)
    {
        // Kept outside the lambda so that the last picture is returned even when the wait runs
        // out. The return value therefore doesn't prove that the colour came, and callers check
        // the pixels again.
        QImage shown;
        testsupport::processEventsUntil([&] {
            shown = desktop.shownScreen(QRect(0, 0, 2880, 900));
            return !shown.isNull() && shown.pixel(point) == colour;
        });
        return shown;
    }

    TestDesktop desktop { ownDisplayName() };
};

} // namespace

TEST_F(KLDesktopCoversOnX11, APlainColourCoversTheIconsBelowTheProgramsWindowsOnEveryDisplayAndGoesWithTheRecording)
{
    KLUserDefaults::setInteger(KLDesktopHideSettings::PlainColour, KLDesktopHideSettings::kDrawingMatrixKey);
    KLDesktopHideSettings::setColor(QColor(kCoverColour), KLDesktopHideSettings::kFillingColorKey);
    KLDesktopCovers covers;
    covers.prepareDesktopHideSettings();
    ASSERT_EQ(covers.desktopWindowArray().size(), 2u);

    // Waits at the right display's icon, whose centre is (1503, 63); the loop below then checks
    // both displays in the same picture.
    const QImage shown = screenShowing(kIcons[1].center(), kCoverColour);
    saveScreenshot(shown, QStringLiteral("desktop-covers-colour"));
    for (const QRect &icon : kIcons)
        EXPECT_EQ(shown.pixel(icon.center()), kCoverColour);
    EXPECT_EQ(shown.pixel(kWindow.center()), kWindowColour) << "the program's window stays above the cover";
    // The pictures a recording is made of show the cover where the icons were.
    const platform::Result<QImage> frame = platform::ScreenGrabber::shared().grabRect(QRectF(0, 0, 2880, 900), false);
    ASSERT_TRUE(frame) << frame.error().localizedDescription().toStdString();
    EXPECT_EQ(frame->pixel(kIcons[0].center()), kCoverColour);
    EXPECT_EQ(frame->pixel(kWindow.center()), kWindowColour);
    const xcb_window_t cover = desktop.viewableWindowTitled(kCoverTitle);
    ASSERT_NE(cover, 0u);
    // A cover that took the keyboard focus would take it from the program being recorded.
    EXPECT_NE(desktop.focusWindow(), cover);

    covers.removeWindowOverDesktop();
    EXPECT_TRUE(covers.desktopWindowArray().empty());
    // The array is empty at once, but the X window goes only when the server has handled the
    // request, hence the wait.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return desktop.viewableWindowTitled(kCoverTitle) == 0; }));
    EXPECT_EQ(screenShowing(kIcons[0].center(), kIconColour).pixel(kIcons[0].center()), kIconColour);
}

TEST_F(KLDesktopCoversOnX11, AFittedImageShowsWithBandsAndAChangeRepaintsTheSameCovers)
{
    QTemporaryDir folder;
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(path));
    KLUserDefaults::setInteger(KLDesktopHideSettings::PlainColour, KLDesktopHideSettings::kDrawingMatrixKey);
    KLDesktopCovers covers;
    covers.prepareDesktopHideSettings();
    ASSERT_EQ(covers.desktopWindowArray().size(), 2u);
    // Kept only to compare addresses: a change has to repaint the existing view, not replace it
    // with a new one.
    const KLDesktopOverlayView *first = covers.desktopWindowArray().front().get();

    // All four values are stored before the single change call, so the covers are redrawn from a
    // complete set.
    KLUserDefaults::setInteger(KLDesktopHideSettings::ChosenImage, KLDesktopHideSettings::kDrawingMatrixKey);
    KLUserDefaults::setObject(path, KLDesktopHideSettings::kImagePathKey);
    KLUserDefaults::setInteger(3, KLDesktopHideSettings::kImageScalingKey);
    KLDesktopHideSettings::setColor(QColor(kBandColour), KLDesktopHideSettings::kImageFillColorKey);
    covers.changeDesktopHideSettings();
    EXPECT_EQ(covers.desktopWindowArray().front().get(), first);

    // The point is on the right display, five rows below the top edge of the fitted picture.
    const QImage shown = screenShowing({ 1440 + 40, 95 }, kPictureColour);
    saveScreenshot(shown, QStringLiteral("desktop-covers-image"));
    // The 1000 × 500 picture on a 1440 × 900 display is scaled by min(1.44, 1.8) = 1.44 to 1440 ×
    // 720, which leaves (900 - 720) / 2 = 90 rows above and below. The picture fills rows 90 to
    // 809, and each probe keeps one row away from the edge. Checking from both left edges shows
    // that each display gets a whole picture of its own.
    for (const int left : { 0, 1440 }) {
        EXPECT_EQ(shown.pixel(left + 40, 88), kBandColour);
        EXPECT_EQ(shown.pixel(left + 40, 91), kPictureColour);
        EXPECT_EQ(shown.pixel(left + 40, 808), kPictureColour);
        EXPECT_EQ(shown.pixel(left + 40, 811), kBandColour);
    }
    covers.removeWindowOverDesktop();
}

TEST_F(KLDesktopCoversOnX11, TheDesktopsOwnPictureIsTheRootPixmapsNotItsIcons)
{
    xcb_connection_t *c = desktop.connection();
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 24, pixmap, desktop.root(), 2880, 900);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const auto fill = [&](QRgb colour, const xcb_rectangle_t &rect) {
        // A pixmap of depth 24 has no alpha, so the top byte is dropped. The context is made and
        // freed in each call, which lets the next call use the same id again.
        const uint32_t value = colour & 0xffffff;
        xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &value);
        xcb_poly_fill_rectangle(c, pixmap, gc, 1, &rect);
        xcb_free_gc(c, gc);
    };
    // The halves differ in colour, so a cover that showed the wrong display's part of the pixmap
    // would be noticed.
    fill(kPictureColour, { 0, 0, 1440, 900 });
    fill(kBandColour, { 1440, 0, 1440, 900 });
    // The 0 makes the server create the atom if it doesn't exist yet; 13 is the length of the
    // name, which xcb doesn't measure itself.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 13, "_XROOTPMAP_ID"), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, desktop.root(), atom->atom, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    // xcb buffers requests, so the property has to reach the server before the covers look for it.
    desktop.sync();

    KLUserDefaults::setInteger(KLDesktopHideSettings::DesktopPicture, KLDesktopHideSettings::kDrawingMatrixKey);
    KLDesktopCovers covers;
    covers.prepareDesktopHideSettings();
    // The pixmap has no icons, so this point shows the band colour only if the picture comes from
    // the pixmap; a copy of the desktop window would show the icon's yellow.
    const QImage shown = screenShowing(kIcons[1].center(), kBandColour);
    saveScreenshot(shown, QStringLiteral("desktop-covers-root-pixmap"));
    EXPECT_EQ(shown.pixel(kIcons[0].center()), kPictureColour);
    EXPECT_EQ(shown.pixel(kIcons[1].center()), kBandColour);
    EXPECT_EQ(shown.pixel(kWindow.center()), kWindowColour);
    covers.removeWindowOverDesktop();

    // The property goes before the pixmap, so that it never names a pixmap already freed. The atom
    // reply was allocated by xcb and is the caller's to free.
    xcb_delete_property(c, desktop.root(), atom->atom);
    xcb_free_pixmap(c, pixmap);
    std::free(atom);
    desktop.sync();
}

TEST_F(KLDesktopCoversOnX11, WithAMirrorPairBetweenTwoDisplaysEveryVisibleDisplayIsCovered)
{
    desktop.removeMonitors({ "left", "right" });
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 960, 900 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("middle", { 960, 0, 960, 900 }, false, false), 0u);
    // Has the same rectangle as "middle", so four displays are online but only three areas can be
    // seen, and three covers are expected.
    ASSERT_NE(desktop.setMonitor("mirror", { 960, 0, 960, 900 }, false, false), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 1920, 0, 960, 900 }, false, false), 0u);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return KLMultipleScreenCaptureUtility().onlineDisplayCount() == 4; }));
    KLUserDefaults::setInteger(KLDesktopHideSettings::PlainColour, KLDesktopHideSettings::kDrawingMatrixKey);
    KLDesktopHideSettings::setColor(QColor(kCoverColour), KLDesktopHideSettings::kFillingColorKey);

    KLDesktopCovers covers;
    covers.prepareDesktopHideSettings();
    EXPECT_EQ(covers.desktopWindowArray().size(), 3u);
    const QImage shown = screenShowing({ 2800, 850 }, kCoverColour);
    // One point in each 960 wide area, at a height below both the icons and the program's window,
    // where nothing but the desktop or a cover can show.
    for (const QPoint &point : { QPoint(50, 850), QPoint(1000, 850), QPoint(2800, 850) })
        EXPECT_EQ(shown.pixel(point), kCoverColour) << point.x();
    covers.removeWindowOverDesktop();
}
