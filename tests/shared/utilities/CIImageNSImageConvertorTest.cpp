/*
 * Checks two ways of resizing an image: a thumbnail limited by its longer side, and a fit into a
 * fixed box with transparent margins. Two-coloured sources from halves() show both the size of the
 * result and where the picture landed in it. Missing images and empty targets are expected to give
 * a null image.
 */
#include "shared/utilities/CIImageNSImageConvertor.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Red on the left half, blue on the right: shows where the image was drawn.
QImage halves(int width, int height)
{
    // The pixels start uninitialised, so the two fills must cover the whole image. The right one
    // takes width - width / 2 to include the odd column; at width 1 the left fill is empty and all
    // is blue.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

TEST(Thumbnail, LongerSideBecomes250AndAspectIsKept)
{
    const QImage wide = CIImageNSImageConvertor::thumbnailImage(halves(1000, 500));
    EXPECT_EQ(wide.size(), QSize(250, 125));
    EXPECT_EQ(wide.pixelColor(10, 60), QColor(Qt::red));
    EXPECT_EQ(wide.pixelColor(240, 60), QColor(Qt::blue));
    // The scale is 250 / 1200, so the width is 300 * 250 / 1200 = 62.5, rounded up to 63.
    EXPECT_EQ(CIImageNSImageConvertor::thumbnailImage(halves(300, 1200)).size(), QSize(63, 250));
    EXPECT_EQ(CIImageNSImageConvertor::thumbnailImage(halves(5120, 2880), 640).size(), QSize(640, 360));
}

TEST(Thumbnail, AveragesFineDetailInsteadOfSkippingIt)
{
    // Going from 2000 to 250 columns puts eight source columns, four black and four white, into
    // one pixel, so the mean is about 128. Picking single columns would give 0 or 255 instead.
    QImage stripes(2000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
    }
    const QImage thumbnail = CIImageNSImageConvertor::thumbnailImage(stripes);
    ASSERT_EQ(thumbnail.size(), QSize(250, 125));
    for (const QPoint p : { QPoint(0, 0), QPoint(125, 60), QPoint(249, 124), QPoint(77, 13) })
        EXPECT_NEAR(qGray(thumbnail.pixel(p)), 128, 8) << p.x() << "," << p.y();
}

TEST(Thumbnail, SmallAndBadInput)
{
    // An image already below the limit keeps its size.
    EXPECT_EQ(CIImageNSImageConvertor::thumbnailImage(halves(100, 40)).size(), QSize(100, 40));
    // The exact width would be 250 / 4000 = 0.0625; it is held at 1 so the thumbnail does not
    // vanish.
    EXPECT_EQ(CIImageNSImageConvertor::thumbnailImage(halves(1, 4000)).size(), QSize(1, 250));
    EXPECT_TRUE(CIImageNSImageConvertor::thumbnailImage(QImage()).isNull());
    EXPECT_TRUE(CIImageNSImageConvertor::thumbnailImage(halves(10, 10), 0).isNull());
}

struct BoxCase
{
    QSize source;
    QRect drawn;
};

TEST(ScalingIntoBox, CentresTheFittedImage)
{
    // A 400 by 200 source is scaled by 0.25 to 100 by 50, which leaves (100 - 50) / 2 = 25 rows
    // above it. Unlike a thumbnail, the 10 by 10 source is enlarged to fill the box.
    const BoxCase cases[] = { { { 400, 200 }, { 0, 25, 100, 50 } }, { { 200, 400 }, { 25, 0, 50, 100 } }, { { 100, 100 }, { 0, 0, 100, 100 } }, { { 10, 10 }, { 0, 0, 100, 100 } } };
    for (const BoxCase &c : cases) {
        const QImage boxed = CIImageNSImageConvertor::imageByScalingProportionallyToSize(
            halves(c.source.width(), c.source.height()), { 100, 100 });
        ASSERT_EQ(boxed.size(), QSize(100, 100));
        const QRect d = c.drawn;
        // Sampling one pixel inside the edge keeps clear of any blending on the border itself.
        EXPECT_EQ(boxed.pixelColor(d.left() + 1, d.center().y()), QColor(Qt::red)) << c.source.width();
        EXPECT_EQ(boxed.pixelColor(d.right() - 1, d.center().y()), QColor(Qt::blue)) << c.source.width();
        if (d.top() > 0) {
            EXPECT_EQ(boxed.pixelColor(50, d.top() - 1).alpha(), 0);
        }
        if (d.left() > 0) {
            EXPECT_EQ(boxed.pixelColor(d.left() - 1, 50).alpha(), 0);
        }
        EXPECT_EQ(boxed.pixelColor(d.center()).alpha(), 255);
    }
}

TEST(ScalingIntoBox, BadInputGivesNull)
{
    EXPECT_TRUE(CIImageNSImageConvertor::imageByScalingProportionallyToSize(QImage(), { 10, 10 }).isNull());
    EXPECT_TRUE(CIImageNSImageConvertor::imageByScalingProportionallyToSize(halves(10, 10), { 0, 10 }).isNull());
}

} // namespace
