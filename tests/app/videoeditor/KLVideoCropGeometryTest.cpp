/*
 * Checks the arithmetic behind a crop rectangle on a 1920 × 1080 movie with plain sizes and
 * rectangles. fitCropRect turns typed numbers into a size and into the numbers the fields then
 * show; placeSize puts a size about an old centre within the canvas; allowsMove accepts or refuses
 * a moved rectangle.
 */
#include "app/videoeditor/KLVideoCropGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace KLVideoCropGeometry;

const QSizeF kMovie(1920, 1080);

TEST(VideoCropGeometry, TypedSizes)
{
    struct Case
    {
        Field edited;
        double width;
        double height;
        bool lock;
        QSizeF size;
        double widthField;
        double heightField;
    };
    // The edited field leads, and under the lock the other follows the movie: 800 × 1080 / 1920 =
    // 450. Values beyond the movie are cut to it, 5000 to 1920. At 1 or below the size becomes 1 ×
    // 1 even without the lock, yet the field not being edited keeps its number, 600 or 1000.
    // Field::Other takes both numbers as they are, lock or not.
    const Case cases[] = {
        { Field::Width, 800, 1080, true, { 800, 450 }, 800, 450 },
        { Field::Width, 800, 600, false, { 800, 600 }, 800, 600 },
        { Field::Width, 0, 600, true, { 1, 1 }, 1, 600 },
        { Field::Width, 1, 600, false, { 1, 1 }, 1, 600 },
        { Field::Width, 5000, 600, true, { 1920, 1080 }, 1920, 1080 },
        { Field::Height, 1000, 540, true, { 960, 540 }, 960, 540 },
        { Field::Height, 1000, 2000, false, { 1000, 1080 }, 1000, 1080 },
        { Field::Height, 1000, 1, true, { 1, 1 }, 1000, 1 },
        { Field::Other, 300, 200, true, { 300, 200 }, 300, 200 },
    };
    for (const Case &c : cases) {
        const TypedSize typed = fitCropRect(c.edited, c.width, c.height, c.lock, kMovie);
        SCOPED_TRACE(testing::Message() << int(c.edited) << " " << c.width << " " << c.height << " " << c.lock);
        EXPECT_DOUBLE_EQ(typed.size.width(), c.size.width());
        EXPECT_DOUBLE_EQ(typed.size.height(), c.size.height());
        EXPECT_DOUBLE_EQ(typed.widthField, c.widthField);
        EXPECT_DOUBLE_EQ(typed.heightField, c.heightField);
    }
}

TEST(VideoCropGeometry, ANewSizeKeepsItsCentreInsideTheCanvas)
{
    const QRectF canvas(QPointF(0, 0), kMovie);
    EXPECT_EQ(placeSize(QRectF(0, 0, 1920, 1080), QSizeF(800, 450), canvas), QRectF(560, 315, 800, 450)) << "about the centre";
    // The old centre is (1700, 900), so the new rectangle would reach to x = 2100 and y = 1125. It
    // is shifted to 1920 - 800 = 1120 and 1080 - 450 = 630, and keeps its size.
    EXPECT_EQ(placeSize(QRectF(1500, 800, 400, 200), QSizeF(800, 450), canvas), QRectF(1120, 630, 800, 450))
        << "moved back so that its far edges lie on the canvas's";
    const QRectF fitted = placeSize(QRectF(0, 0, 100, 100), QSizeF(3000, 1000), canvas);
    EXPECT_TRUE(canvas.contains(fitted)) << "too large: the canvas fitted into it, inside the canvas";
    EXPECT_NEAR(fitted.width() / fitted.height(), 1920.0 / 1080.0, 0.01);

    // A margin of a twentieth on each side: 1920 / 20 = 96 and 1080 / 20 = 54.
    EXPECT_EQ(resetRect(kMovie), QRectF(96, 54, 1728, 972));
    // The height leads here; going by the width of 500 would give a height of 281.25.
    EXPECT_EQ(lockedSize(QSizeF(500, 540), kMovie), QSizeF(960, 540));

    EXPECT_TRUE(allowsMove(QRectF(10, 10, 100, 100), canvas));
    EXPECT_FALSE(allowsMove(QRectF(-1, 10, 100, 100), canvas)) << "a move that would leave the canvas is refused";
    EXPECT_FALSE(allowsMove(QRectF(1830, 10, 100, 100), canvas));
    EXPECT_TRUE(allowsMove(QRectF(-50, -50, 10, 10), QRectF())) << "no canvas: any move";
}

} // namespace
