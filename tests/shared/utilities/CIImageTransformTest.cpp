/*
 * Checks clipping to a path, moving by an offset and conversion to a plain bitmap. The image's
 * position travels in QImage::offset(), so the tests watch that value as well as the pixels.
 */
#include "shared/utilities/CIImageTransform.h"

#include "FilledImage.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipToPath, KeepsPositionAndClearsOutsidePath)
{
    const QImage image = filled({ 40, 20 }, Qt::green, { 100, 50 });
    QPainterPath path;
    path.addRect(QRectF(100, 50, 20, 20)); // the left half, in image coordinates
    const QImage clipped = CIImageTransform::getImage(image, path);
    ASSERT_EQ(clipped.size(), image.size());
    EXPECT_EQ(clipped.offset(), QPoint(100, 50));
    // Pixels are addressed from the image's own corner, the path from the offset: (5, 10) is (105,
    // 60), inside the path, and (35, 10) is (135, 60), past its right edge at 120.
    EXPECT_EQ(clipped.pixelColor(5, 10), QColor(Qt::green));
    EXPECT_EQ(clipped.pixelColor(35, 10).alpha(), 0);
}

TEST(ClipToPath, EmptyPathAndNullImage)
{
    const QImage clipped = CIImageTransform::getImage(filled({ 8, 8 }, Qt::green), QPainterPath());
    EXPECT_EQ(clipped.pixelColor(4, 4).alpha(), 0);
    EXPECT_TRUE(CIImageTransform::getImage(QImage(), QPainterPath()).isNull());
}

TEST(MoveAndBitmap, OffsetsAndFormat)
{
    const QImage image = filled({ 4, 4 }, Qt::red, { 3, 4 });
    // The move adds to the existing offset and rounds: 3 + 10.4 gives 13 and 4 - 2.6 gives 1.
    EXPECT_EQ(CIImageTransform::transformImageToLocation(image, { 10.4, -2.6 }).offset(), QPoint(13, 1));
    const QImage bitmap = CIImageTransform::createCGImage(image.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(bitmap.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(bitmap.offset(), QPoint(0, 0));
    EXPECT_EQ(bitmap.pixelColor(1, 1), QColor(Qt::red));
}

} // namespace
