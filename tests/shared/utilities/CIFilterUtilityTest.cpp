/*
 * Runs the image filter helpers on small single-colour images, so that the expected pixels can be
 * worked out by hand. The tests build their input with filled(), call the static functions
 * directly and read back a size, an offset or one pixel. A null QImage is the failure result for
 * all the inputs rejected here.
 */
#include "shared/utilities/CIFilterUtility.h"

#include "FilledImage.h"

#include <gtest/gtest.h>

namespace {

TEST(FilterUtility, CompositeOnlyForSourceOver)
{
    // Red with alpha 0 adds nothing in source-over, so the blue below must come through unchanged.
    const QImage top = filled({ 10, 10 }, QColor(255, 0, 0, 0));
    const QImage bottom = filled({ 10, 10 }, Qt::blue);
    const QImage over = CIFilterUtility::compositeImage(top, bottom, QStringLiteral("CISourceOverCompositing"));
    ASSERT_FALSE(over.isNull());
    EXPECT_EQ(over.pixelColor(5, 5), QColor(Qt::blue));
    // Another filter name gives null instead of falling back to source-over.
    EXPECT_TRUE(CIFilterUtility::compositeImage(top, bottom, QStringLiteral("CIMultiplyCompositing")).isNull());
    EXPECT_TRUE(CIFilterUtility::compositeImage(QImage(), bottom, QStringLiteral("CISourceOverCompositing")).isNull());
}

TEST(FilterUtility, CropKeepsPlaceAndMissIsNull)
{
    QImage image = filled({ 20, 20 }, Qt::red);
    // Cropping from (10, 5) moves this pixel to (12 - 10, 6 - 5) = (2, 1), where it is looked up
    // below.
    image.setPixelColor(12, 6, Qt::blue);
    const QImage part = CIFilterUtility::cropImage(image, QRectF(10, 5, 5, 4));
    EXPECT_EQ(part.size(), QSize(5, 4));
    EXPECT_EQ(part.offset(), QPoint(10, 5));
    EXPECT_EQ(part.pixelColor(2, 1), QColor(Qt::blue));
    EXPECT_TRUE(CIFilterUtility::cropImage(image, QRectF(50, 50, 5, 5)).isNull());
    EXPECT_TRUE(CIFilterUtility::cropImage(QImage(), QRectF(0, 0, 5, 5)).isNull());
}

TEST(FilterUtility, TransformPixellateBlurAndColour)
{
    const QImage image = filled({ 10, 6 }, Qt::red);
    const QImage moved = CIFilterUtility::transformImage(image, platform::AffineTransform::translation(5, 7));
    EXPECT_EQ(moved.offset(), QPoint(5, 7));
    EXPECT_EQ(moved.size(), QSize(10, 6));
    EXPECT_EQ(CIFilterUtility::pixellateImage(image, 4).size(), image.size());
    // Blurring a uniform colour must not change it away from the edges.
    EXPECT_EQ(CIFilterUtility::blurImage(image, 2, QStringLiteral("CIGaussianBlur")).pixelColor(5, 3), QColor(Qt::red));
    EXPECT_FALSE(CIFilterUtility::blurImage(image, 2, QStringLiteral("CIBoxBlur")).isNull());
    EXPECT_TRUE(CIFilterUtility::blurImage(image, 2, QStringLiteral("CINoSuchBlur")).isNull());
    EXPECT_TRUE(CIFilterUtility::pixellateImage(QImage(), 4).isNull());
    EXPECT_EQ(CIFilterUtility::imageWithConstantColor(Qt::green, { 3, 3 }).pixelColor(1, 1), QColor(Qt::green));
}

} // namespace
