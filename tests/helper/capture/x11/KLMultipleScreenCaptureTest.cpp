/*
 * Checks that a picture of a single window comes from the window's own contents, even where
 * another window lies over it, and that an invalid display gives no picture.
 */
#include "CaptureDesktop.h"

#include "helper/capture/KLMultipleScreenCapture.h"

#include "testsupport/OwnXServer.h"

#include <gtest/gtest.h>

using namespace capturetest;

TEST(KLMultipleScreenCapture, AWindowsPictureHoldsItsOwnPixelsEvenWhereAnotherCoversIt)
{
    TestDesktop desktop(ownDisplayName());
    // With a compositor running, windows are drawn off screen, so the covered part still has
    // pixels to read.
    ASSERT_TRUE(desktop.startCompositor());
    constexpr QRgb kGreen = 0xff30b050;
    constexpr QRgb kYellow = 0xffe0d020;
    const xcb_window_t window = desktop.createWindow(colouredWindow({ 100, 100, 300, 200 }, kGreen, kYellow));
    TestDesktop::WindowSpec cover;
    cover.rect = QRect(50, 50, 120, 100); // over the patch at (10, 10) of the window
    cover.colour = 0xff000000;
    desktop.createWindow(cover);

    qreal scale = 0;
    // The point is the window's lower left corner: 100 + 200 = 300 from the top, turned to y
    // upwards.
    const platform::Result<QImage> picture = KLMultipleScreenCapture::windowImage(window, yUp(QPoint(100, 300)), false, &scale);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->size(), QSize(300, 200));
    EXPECT_EQ(scale, 1.0);
    // This is (120, 120) on the screen, under the black cover; a plain grab of the screen would
    // give black here.
    EXPECT_EQ(picture->pixel(20, 20), kYellow);
    EXPECT_EQ(picture->pixel(5, 5), kGreen);
    EXPECT_EQ(picture->pixel(250, 150), kGreen);

    // Display 0 is no display: nothing is grabbed.
    EXPECT_FALSE(KLMultipleScreenCapture::imageForDisplay(0, QRectF(0, 0, 10, 10), false));
}
