/*
 * Looks interface pictures up by name and checks that they are rendered for the resolution of
 * their destination, and that an unknown name gives an image that is null but can still be used.
 */
#include "shared/ui/KLInterfaceImage.h"

#include "platform/graphics/BitmapContext.h"

#include <gtest/gtest.h>

TEST(KLInterfaceImage, IsDrawnSharpAtTheScaleOfTheDestination)
{
    const KLInterfaceImage image = KLInterfaceImage::named(QStringLiteral("OnState"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSizeF(16, 16));
    for (qreal scale : { 1.0, 2.0 }) {
        const QImage pixels = image.imageAtScale(scale);
        EXPECT_EQ(pixels.size(), QSize(16, 16) * scale);
        EXPECT_EQ(pixels.devicePixelRatio(), scale);
    }
    // Drawn into a context of twice the resolution, the picture is made at
    // that resolution: its stroke edge stays one device pixel soft.
    auto bitmap = platform::BitmapContext::create(QSize(32, 32), platform::BitmapFormat::PremultipliedARGB32);
    {
        // drawInRect takes no context and draws into the current one. The block ends the scope
        // before the bitmap is read.
        const platform::GraphicsContext::Scope current(*bitmap);
        bitmap->scale(2, 2);
        image.drawInRect(QRectF(0, 0, 16, 16));
    }
    const QImage drawn = bitmap->makeImage();
    // Device pixel (26, 9) is the point (13, 4.5) at scale 2. A picture made at scale 1 and
    // enlarged would be blurred there.
    EXPECT_EQ(drawn.pixelColor(26, 9), image.imageAtScale(2).pixelColor(26, 9));
}

TEST(KLInterfaceImage, ANameWithoutArtworkIsANullImageThatDrawsNothing)
{
    const KLInterfaceImage missing = KLInterfaceImage::named(QStringLiteral("NoSuchPicture"));
    EXPECT_TRUE(missing.isNull());
    // A default QSizeF is invalid, with sides of -1, and differs from an empty size of 0 by 0.
    EXPECT_EQ(missing.size(), QSizeF());
    EXPECT_TRUE(missing.imageAtScale(1).isNull());
    missing.drawInRect(QRectF(0, 0, 10, 10));
}
