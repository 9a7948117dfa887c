/*
 * Checks where two search field views lay out their bar, frame line and focus area, then renders
 * them to images and samples single pixels. Rectangles and sample points both count y upwards from
 * the bottom edge, so a point can be compared with a rectangle directly.
 */
#include "app/library/KLSearchFieldBackground.h"

#include "testsupport/WidgetImage.h"

#include <gtest/gtest.h>

namespace {

// The pixel at a point of the view's y-up coordinates.
QColor pixelUp(const QImage &image, int x, int y)
{
    // QImage counts rows from the top: in an image 40 pixels high, y 0 reads row 39 and y 26 reads
    // row 13.
    return image.pixelColor(x, image.height() - 1 - y);
}

TEST(KLSearchFieldBackground, PiecesLieWhereEachFieldPutsThem)
{
    KLSearchFieldView panel;
    KLBrowserSearchFieldView browser;
    panel.resize(200, 40);
    browser.resize(200, 40);
    EXPECT_EQ(panel.barRect(), QRectF(0, 17, 200, 22));
    EXPECT_EQ(panel.frameLineRect(), QRectF(0, 0, 200, 18));
    EXPECT_EQ(panel.focusRect(), QRectF(0, 0, 200, 18));
    EXPECT_EQ(browser.barRect(), QRectF(0, 8, 200, 31));
    EXPECT_EQ(browser.frameLineRect(), QRectF(0, 26, 200, 9));
    EXPECT_EQ(browser.focusRect(), QRectF(0, 0, 200, 9));
}

TEST(KLSearchFieldBackground, OutsideTheActiveWindowTheBarDimsAndTheBrowserFieldHasNoFrameLine)
{
    KLBrowserSearchFieldView browser;
    browser.resize(200, 40);
    const QImage image = widgetImage(browser);
    EXPECT_EQ(pixelUp(image, 100, 20), QColor(0x30, 0x30, 0x30)); // "middle_dis"
    EXPECT_EQ(pixelUp(image, 100, 26), QColor(0x30, 0x30, 0x30)); // no frame line over it

    KLSearchFieldView panel;
    panel.resize(200, 40);
    const QColor frame = pixelUp(widgetImage(panel), 100, 0);
    EXPECT_EQ(frame, QColor(133, 133, 133)); // grey 0.52
}

TEST(KLSearchFieldBackground, TheFocusAreaShowsWhileAsked)
{
    KLBrowserSearchFieldView browser;
    browser.resize(200, 40);
    // Point y 4 lies in the focus area (0 to 9) and below the bar, which starts at 8.
    EXPECT_EQ(pixelUp(widgetImage(browser), 100, 4).alpha(), 0);
    browser.shouldDrawFocusRing(true);
    EXPECT_EQ(pixelUp(widgetImage(browser), 100, 4), browser.palette().color(QPalette::Highlight));
}

} // namespace
