#include "platform/graphics/Pattern.h"

#include <gtest/gtest.h>

using platform::Pattern;

TEST(Pattern, TileSizes)
{
    EXPECT_TRUE(Pattern().isNull());
    EXPECT_TRUE(Pattern::withImage(QImage()).isNull());
    EXPECT_EQ(Pattern::withImage(QImage(16, 9, QImage::Format_RGB32)).tileSize(), QSizeF(16, 9));
    EXPECT_EQ(Pattern::checkerboard(Qt::black, Qt::white, 8).tileSize(), QSizeF(16, 16));
    EXPECT_EQ(Pattern::checkerboard(Qt::black, Qt::white, 7.5).tileSize(), QSizeF(15, 15));
    EXPECT_EQ(Pattern::checkerboard(Qt::black, Qt::white, 0).tileSize(), QSizeF(2, 2));
}

TEST(Pattern, BrushShowsTheTileUprightInEitherOrientation)
{
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    image.setPixelColor(0, 0, Qt::red); // top-left as the picture is seen
    const Pattern pattern = Pattern::withImage(image);
    // Flipped spaces grow downwards like the image; y-up spaces get its rows
    // reversed so that the first tile row (at y = 0, the bottom) is the
    // picture's last.
    EXPECT_EQ(pattern.brush(true).textureImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(pattern.brush(false).textureImage().pixelColor(0, 1), QColor(Qt::red));
    EXPECT_EQ(Pattern().brush(false).style(), Qt::NoBrush);
}
