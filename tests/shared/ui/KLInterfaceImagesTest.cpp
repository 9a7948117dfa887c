/*
 * Checks pictures found by name through platform::Image: their identity, orientation, opacity and
 * sharpness. A small view draws a picture over its bounds in flipped or unflipped coordinates, and
 * the result is read back pixel by pixel. The fading and sharpness tests do without a view and
 * draw into an image of their own through a current graphics context. Unknown names give null
 * images, which must still accept each call made on them.
 */
#include "shared/ui/KLInterfaceImages.h"

#include "ControlTesting.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

namespace {

// Draws the picture over its whole bounds.
class PictureView : public platform::View
{
public:
    PictureView(platform::Image picture, bool flipped) : mPicture(std::move(picture)), mFlipped(flipped)
    {
        // The size comes from the member because the parameter has already been moved from.
        resize(mPicture.size().toSize());
    }
    bool isFlipped() const override { return mFlipped; }
    void drawRect(const QRectF &) override { mPicture.drawInRect(bounds()); }

private:
    platform::Image mPicture;
    bool mFlipped;
};

} // namespace

TEST(KLInterfaceImages, FindsArtworkByNameOnceAndDrawsItUprightInEitherOrientation)
{
    const platform::Image quit = KLInterfaceImages::imageNamed(QStringLiteral("quit_pixmosa"));
    ASSERT_FALSE(quit.isNull());
    EXPECT_EQ(quit.size(), QSizeF(64, 64));
    // A repeated lookup must compare equal to the first, and the name with its .svg ending must
    // lead to the same picture.
    EXPECT_TRUE(KLInterfaceImages::imageNamed(QStringLiteral("quit_pixmosa")) == quit);
    EXPECT_TRUE(KLInterfaceImages::imageNamed(QStringLiteral("quit_pixmosa.svg")) == quit);
    EXPECT_TRUE(KLInterfaceImages::imageNamed(QStringLiteral("No_such_picture")).isNull());

    // The picture's panel strip runs along its top (y 10 … 20 of 64), the
    // power sign below the middle.
    for (const bool flipped : { false, true }) {
        // The probes at y 15 and y 49 mirror each other in a height of 64 (64 − 15 = 49). A
        // picture drawn upside down would show each colour in the other's place and fail both
        // checks.
        PictureView view(quit, flipped);
        for (const qreal scale : { 1.0, 2.0 }) {
            const QImage image = controltest::render(view, scale);
            EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 20, 15 }), QColor(0x5b, 0x6b, 0x82)))
                << flipped << " " << controltest::describe(controltest::pixelAt(image, { 20, 15 }));
            EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 20, 49 }), QColor(0x2f, 0x3a, 0x4a)))
                << flipped;
        }
    }
}

TEST(KLInterfaceImages, AFadedPictureFadesAsOneAndKnowsItsOpacityAtAPoint)
{
    const platform::Image box = KLInterfaceImages::imageNamed(QStringLiteral("CheckBox01_Checked"));
    // y-up: the check sits above the bottom-left corner; the corner itself is round.
    EXPECT_EQ(box.alphaAtPoint(QPointF(0.1, 0.1)), 0.0);
    // With y counted upwards, (7, 2) is in the bottom edge of the box, halfway along it.
    EXPECT_GT(box.alphaAtPoint(QPointF(7, 2)), 0.9);
    // A point outside the 14-point picture counts as fully transparent.
    EXPECT_EQ(box.alphaAtPoint(QPointF(20, 20)), 0.0);
    const QImage half = [&] {
        QImage pixels(14, 14, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it has to be cleared before its alpha can be
        // measured.
        pixels.fill(Qt::transparent);
        platform::GraphicsContext context(&pixels);
        const platform::GraphicsContext::Scope current(context);
        // Fading the fill and the outline separately would leave 1 − 0.5 × 0.5 = 0.75 where they
        // overlap, an alpha of about 191. Faded as one, the overlap stays near 128, and the
        // tolerance of 6 tells the two apart.
        box.drawInRect(QRectF(0, 0, 14, 14), 0.5);
        return pixels;
    }();
    // The fill and its outline overlap; faded as one they stay at half.
    EXPECT_NEAR(half.pixelColor(1, 7).alpha(), 128, 6);
    EXPECT_NEAR(half.pixelColor(7, 12).alpha(), 128, 6);
}

TEST(KLInterfaceImages, IsDrawnSharpAtTheScaleOfTheDestination)
{
    const platform::Image image = KLInterfaceImages::imageNamed(QStringLiteral("OnState"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSizeF(16, 16));
    for (qreal scale : { 1.0, 2.0 }) {
        const QImage pixels = image.bitmap(scale);
        EXPECT_EQ(pixels.size(), QSize(16, 16) * scale);
        // At scale 2 the bitmap has 32 by 32 pixels and a ratio of 2, so it still measures 16 by
        // 16 points.
        EXPECT_EQ(pixels.devicePixelRatio(), scale);
    }
    // Drawn into a context of twice the resolution, the picture is made at
    // that resolution: its stroke edge stays one device pixel soft.
    auto bitmap = platform::BitmapContext::create(QSize(32, 32), platform::BitmapFormat::PremultipliedARGB32);
    {
        const platform::GraphicsContext::Scope current(*bitmap);
        bitmap->scale(2, 2);
        image.drawInRect(QRectF(0, 0, 16, 16));
    }
    const QImage drawn = bitmap->makeImage();
    // The pixel drawn through the context must equal the one in a bitmap made for scale 2, which
    // an enlarged scale 1 bitmap would not give at an edge.
    EXPECT_EQ(drawn.pixelColor(26, 9), image.bitmap(2).pixelColor(26, 9));
}

TEST(KLInterfaceImages, ANameWithoutArtworkIsANullImageThatDrawsNothing)
{
    const platform::Image missing = KLInterfaceImages::imageNamed(QStringLiteral("NoSuchPicture"));
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(missing.size(), QSizeF());
    EXPECT_TRUE(missing.bitmap(1).isNull());
    // No result to compare: drawing a null image just has to return.
    missing.drawInRect(QRectF(0, 0, 10, 10));
}
