/*
 * Compares what ScreenGrabberXcb reads from an Xvfb server with pictures painted in memory. Where
 * a test expects a painted picture, it first waits until the screen shows it and only then grabs,
 * so a difference comes from the grabber and not from a window still being drawn. Windows are
 * placed in root coordinates with y down, while the grabber takes points with y up; yUp() converts
 * between them. Servers with and without shared memory or a compositing manager take the grabber
 * through its different ways of reading pixels.
 */
#include "platform/capture/ScreenGrabberXcb.h"

#include "TestServer.h"

#include "platform/capture/CaptureError.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <QPainter>
#include <gtest/gtest.h>

using platform::ScreenGrabber;
using platform::ScreenGrabberXcb;

namespace {

const QRect kWindow(100, 200, 160, 120);

// Blue, with a red top-left quarter and a green bottom-right one.
TestDesktop::WindowSpec knownColours()
{
    TestDesktop::WindowSpec spec;
    spec.rect = kWindow;
    spec.colour = 0xff2040c0;
    // Patch rectangles count from the window's own corner: 80 × 60 is a quarter of 160 × 120.
    spec.patches = { { QRect(0, 0, 80, 60), 0xffff0000 }, { QRect(80, 60, 80, 60), 0xff00ff00 } };
    return spec;
}

QImage expectedPixels(const TestDesktop::WindowSpec &spec)
{
    QImage image(spec.rect.size(), QImage::Format_RGB32);
    image.fill(spec.colour);
    QPainter painter(&image);
    // Painted in list order, so a later patch covers an earlier one where they overlap.
    for (const TestDesktop::Patch &patch : spec.patches)
        painter.fillRect(patch.rect, QColor::fromRgba(patch.colour));
    return image;
}

// A rectangle of root coordinates in the global y-up points of a 1× screen.
QRectF yUp(const QRect &root)
{
    // Takes off the height too, since the result names the lower edge: kWindow ends just above row
    // 320, so its y is kScreenHeight - 320.
    return { qreal(root.x()), qreal(kScreenHeight - root.y() - root.height()), qreal(root.width()),
             qreal(root.height()) };
}

struct ServerCase
{
    const char *what;
    bool sharedMemory;
    bool compositor;
};

} // namespace

TEST(ScreenGrabberXcb, GrabsAWindowOfKnownColoursPixelForPixel)
{
    for (const ServerCase &server : { ServerCase { "shared memory", true, false },
                                      ServerCase { "without shared memory", false, false },
                                      ServerCase { "shared memory, compositing", true, true },
                                      ServerCase { "without shared memory, compositing", false, true } }) {
        SCOPED_TRACE(server.what);
        XvfbDisplay::Options options;
        // The X server's -extension option turns the named extension off, which leaves the grabber
        // to read without a shared segment.
        if (!server.sharedMemory)
            options.arguments = { QStringLiteral("-extension"), QStringLiteral("MIT-SHM") };
        XvfbDisplay display(options);
        ASSERT_TRUE(display.isRunning());
        TestDesktop desktop(display.displayName());
        ASSERT_TRUE(desktop.isConnected());
        if (server.compositor) {
            ASSERT_TRUE(desktop.startCompositor());
        }
        const TestDesktop::WindowSpec spec = knownColours();
        const xcb_window_t window = desktop.createWindow(spec);
        const QImage expected = expectedPixels(spec);
        // The compositing manager paints the screen a moment later.
        ASSERT_TRUE(TestDesktop::waitFor([&] { return desktop.screen(kWindow) == expected; }));

        ScreenGrabberXcb grabber(display.displayName());
        EXPECT_EQ(grabber.usesSharedMemory(), server.sharedMemory);
        EXPECT_EQ(bool(grabber.capabilities() & ScreenGrabber::kGrabsCoveredWindows), server.compositor);
        const platform::Result<QImage> rect = grabber.grabRect(yUp(kWindow), false);
        ASSERT_TRUE(rect.ok()) << rect.error().localizedDescription().toStdString();
        EXPECT_EQ(*rect, expected);
        EXPECT_EQ(rect->devicePixelRatio(), 1.0);
        // A part of it, and twice, so a kept segment serves again.
        const platform::Result<QImage> part = grabber.grabRect(yUp(QRect(140, 240, 80, 40)), false);
        ASSERT_TRUE(part.ok());
        // Root (140, 240) less the window's (100, 200) gives (40, 40). The cut spans columns 40 to
        // 119 and rows 40 to 79, so it crosses the middle of the window and holds all three
        // colours.
        EXPECT_EQ(*part, expected.copy(40, 40, 80, 40));
        // The empty rectangle stands for the whole window.
        const platform::Result<QImage> whole = grabber.grabWindow(window, {}, false);
        ASSERT_TRUE(whole.ok()) << whole.error().localizedDescription().toStdString();
        EXPECT_EQ(*whole, expected);
    }
}

TEST(ScreenGrabberXcb, TheWholeScreenComesBandByBandPixelForPixel)
{
    // Stripes of a colour each, 7 rows high: a band of the shared segment
    // copied to the wrong rows, or a row left out, shows.
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    ASSERT_TRUE(desktop.isConnected());
    const QRect screen(0, 0, 1280, kScreenHeight);
    TestDesktop::WindowSpec stripes;
    stripes.rect = screen;
    stripes.colour = 0xff000000;
    // The product wraps at 32 bits and the shift leaves 24 for the colour, so neighbouring stripes
    // differ widely: row 0 gives 0xff000000, row 7 gives 0xff538453.
    for (int row = 0; row < screen.height(); row += 7)
        stripes.patches.append({ QRect(0, row, screen.width(), 7), 0xff000000u | quint32(row * 2654435761u >> 8) });
    desktop.createWindow(stripes);
    const QImage expected = expectedPixels(stripes);
    ASSERT_TRUE(TestDesktop::waitFor([&] { return desktop.screen(screen) == expected; }));

    ScreenGrabberXcb grabber(display.displayName());
    ASSERT_TRUE(grabber.usesSharedMemory());
    // The whole screen, a full-width part, a single column away from the edge, and the whole
    // again, so that a grabber that has just made smaller grabs has to manage a large one.
    for (const QRect &area : { screen, QRect(0, 100, 1280, 600), QRect(333, 5, 1, kScreenHeight - 10), screen }) {
        SCOPED_TRACE(QStringLiteral("%1 × %2 at %3, %4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()).toStdString());
        const platform::Result<QImage> grab = grabber.grabRect(yUp(area), false);
        ASSERT_TRUE(grab.ok()) << grab.error().localizedDescription().toStdString();
        EXPECT_EQ(*grab, expected.copy(area));
    }
}

TEST(ScreenGrabberXcb, AWindowCoveredByAnotherIsWholeOnlyWhileACompositorRuns)
{
    for (const bool compositor : { false, true }) {
        SCOPED_TRACE(compositor ? "compositing" : "not compositing");
        XvfbDisplay display;
        ASSERT_TRUE(display.isRunning());
        TestDesktop desktop(display.displayName());
        if (compositor) {
            ASSERT_TRUE(desktop.startCompositor());
        }
        const TestDesktop::WindowSpec spec = knownColours();
        const xcb_window_t window = desktop.createWindow(spec);
        TestDesktop::WindowSpec cover;
        // Less the window's corner this starts at (80, 60) and reaches past its lower right, so
        // exactly the green quarter is hidden.
        cover.rect = QRect(180, 260, 200, 200);
        cover.colour = 0xff808080;
        desktop.createWindow(cover);
        QImage covered = expectedPixels(spec);
        // The unnamed painter ends with the statement, so the picture is finished before it is
        // compared.
        QPainter(&covered).fillRect(QRect(80, 60, 80, 60), QColor::fromRgb(0x808080));
        ASSERT_TRUE(TestDesktop::waitFor([&] { return desktop.screen(kWindow) == covered; }));

        ScreenGrabberXcb grabber(display.displayName());
        const platform::Result<QImage> image = grabber.grabWindow(window, {}, false);
        ASSERT_TRUE(image.ok()) << image.error().localizedDescription().toStdString();
        // Without a compositor the server keeps no pixels for the hidden part, and the grab gives
        // the cover's grey there.
        EXPECT_EQ(*image, compositor ? expectedPixels(spec) : covered);
    }
}

TEST(ScreenGrabberXcb, ReadsTheAlphaOfASinglePixelOfATranslucentWindow)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    ASSERT_TRUE(desktop.startCompositor());
    TestDesktop::WindowSpec spec;
    spec.rect = kWindow;
    spec.colour = 0x00000000; // see-through, as a window's shadow or rounded corner
    spec.translucent = true;
    spec.patches = { { QRect(20, 20, 40, 40), 0xff00ff00 } };
    const xcb_window_t window = desktop.createWindow(spec);

    ScreenGrabberXcb grabber(display.displayName());
    // The areas are on the screen, not in the window: (105, 205) is the window's pixel (5, 5),
    // outside the patch, and (130, 230) is (30, 30), inside it.
    const platform::Result<QImage> clear = grabber.grabWindow(window, yUp(QRect(105, 205, 1, 1)), false);
    const platform::Result<QImage> solid = grabber.grabWindow(window, yUp(QRect(130, 230, 1, 1)), false);
    ASSERT_TRUE(clear.ok() && solid.ok());
    ASSERT_EQ(clear->size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(clear->pixel(0, 0)), 0);
    EXPECT_EQ(solid->pixel(0, 0), 0xff00ff00u);
}

TEST(ScreenGrabberXcb, DrawsThePointerAtItsHotSpotWhenAsked)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    TestDesktop::WindowSpec spec;
    spec.rect = kWindow;
    spec.colour = 0xffffff00;
    desktop.createWindow(spec);
    desktop.movePointer({ 150, 250 });

    ScreenGrabberXcb grabber(display.displayName());
    ASSERT_TRUE(grabber.capabilities() & ScreenGrabber::kGrabsPointer);
    const platform::Result<platform::PointerImage> pointer = grabber.pointerImage();
    ASSERT_TRUE(pointer.ok());
    EXPECT_FALSE(pointer->image.isNull());
    // A point has no height to take off, unlike a rectangle in yUp().
    EXPECT_EQ(pointer->location, QPointF(150, kScreenHeight - 250));

    const platform::Result<QImage> plain = grabber.grabRect(yUp(kWindow), false);
    const platform::Result<QImage> withPointer = grabber.grabRect(yUp(kWindow), true);
    ASSERT_TRUE(plain.ok() && withPointer.ok());
    QImage expected = *plain;
    // Root coordinates become the window's: (150, 250) less (100, 200) is (50, 50), and taking off
    // the hot spot moves the image so that this spot of it lands there.
    QPainter(&expected).drawImage(QPoint(150, 250) - pointer->hotSpot - kWindow.topLeft(), pointer->image);
    // Guards the next check, which a fully transparent pointer image would pass without anything
    // drawn.
    EXPECT_NE(*withPointer, *plain);
    EXPECT_EQ(*withPointer, expected);
}

TEST(ScreenGrabberXcb, AFailedGrabIsAnErrorNeverABlankPicture)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    ScreenGrabberXcb grabber(display.displayName());
    struct Case
    {
        const char *what;
        platform::Result<QImage> answer;
        qint64 code;
    };
    // The grabs run while the array is built and the loop reads only their results, so the unnamed
    // grabber of the last case is already gone by then.
    const Case cases[] = {
        { "off every display", grabber.grabRect(QRectF(5000, 5000, 10, 10), false), platform::kCaptureNothingToGrab },
        { "no such window", grabber.grabWindow(0x7fffff0, {}, false), platform::kCaptureNoSuchWindow },
        { "no display", ScreenGrabberXcb(":4999").grabRect(QRectF(0, 0, 10, 10), false), platform::kCaptureFailed },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.answer.ok());
        EXPECT_EQ(c.answer.error().domain(), platform::kCaptureErrorDomain);
        EXPECT_EQ(c.answer.error().code(), c.code);
    }
    // With no display connected, no capability may be offered.
    EXPECT_EQ(ScreenGrabberXcb(":4999").capabilities(), ScreenGrabber::Capabilities());
}

TEST(ScreenGrabberXcb, WhatLiesBelowAWindowIsTheWindowsUnderItWhereACompositorKeepsThem)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    ASSERT_TRUE(desktop.isConnected());
    TestDesktop::WindowSpec below;
    below.rect = QRect(100, 100, 200, 200);
    below.colour = 0xff2040c0;
    desktop.createWindow(below);
    TestDesktop::WindowSpec above;
    above.rect = QRect(150, 150, 200, 200);
    above.colour = 0xffd02020;
    const xcb_window_t cover = desktop.createWindow(above);
    // Covers 160 to 259 both ways, which lies inside both windows, so here the screen shows
    // nothing of the lower one.
    const QRect area(160, 160, 100, 100);

    ScreenGrabberXcb withoutCompositor(display.displayName());
    EXPECT_EQ(withoutCompositor.grabRectBelowWindow(yUp(area), cover).error().code(), platform::kCaptureUnsupported);

    ASSERT_TRUE(desktop.startCompositor());
    // A new grabber, made after the compositor started; the one above stays as the case without
    // it.
    ScreenGrabberXcb grabber(display.displayName());
    ASSERT_TRUE(TestDesktop::waitFor([&] { return desktop.screen(QRect(200, 200, 1, 1)).pixel(0, 0) == 0xffd02020; }));
    const auto picture = grabber.grabRectBelowWindow(yUp(area), cover);
    ASSERT_TRUE(picture) << qPrintable(picture.error().localizedDescription());
    EXPECT_EQ(picture->size(), area.size());
    EXPECT_EQ(picture->pixel(50, 50), 0xff2040c0u) << "the window below shows where the cover lies";
    // Root 290 to 309 both ways: pixel (5, 5) is at 295, inside the lower window that ends at 299;
    // pixel (15, 15) is at 305, where only the cover lies over the root.
    const auto edge = grabber.grabRectBelowWindow(yUp(QRect(290, 290, 20, 20)), cover);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->pixel(5, 5), 0xff2040c0u);
    EXPECT_EQ(edge->pixel(15, 15), 0xff000000u) << "the desktop below every window";
    EXPECT_EQ(grabber.grabRectBelowWindow(yUp(area), 0x7fffffff).error().code(), platform::kCaptureNoSuchWindow);
}
