/*
 * Draws into small bitmaps through GraphicsContext and reads the pixels back, covering shapes,
 * text, images, shadows, clips, gradients, patterns, blending and saved state. The default space
 * has its origin at the bottom left unless the bitmap is made flipped, and the parameterised tests
 * run in both orientations. QImage::pixelColor() counts rows from the top, whereas at() and
 * alphaAt() count from the bottom unless told the bitmap is flipped. Where no exact colour can be
 * given, a test compares two ways of drawing the same thing, or checks against Qt's own painter.
 */
#include "platform/graphics/GraphicsContext.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextLayout.h"
#include "testsupport/PixelProbe.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <thread>

using platform::AffineTransform;
using platform::BezierPath;
using platform::BitmapContext;
using platform::BitmapFormat;
using platform::BlendMode;
using platform::Gradient;
using platform::GradientDrawingOption;
using platform::GraphicsContext;
using platform::InterpolationQuality;
using platform::Pattern;
using platform::Shadow;
using platform::WindingRule;
using pixelprobe::alphaAt;
using pixelprobe::at;
using pixelprobe::near;

namespace {

// Bitmaps start out transparent, which the tests count on when they expect an alpha of 0 outside
// what they drew.
std::unique_ptr<BitmapContext> makeBitmap(int width, int height, bool flipped = false)
{
    auto bitmap = BitmapContext::create(QSize(width, height), BitmapFormat::PremultipliedARGB32,
                                        flipped);
    EXPECT_TRUE(bitmap);
    return bitmap;
}

// Top half red, bottom half blue, as a picture is seen.
QImage redOverBlue(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it is returned.
    QPainter(&image).fillRect(0, 0, size, size / 2, Qt::red);
    return image;
}

// Two squares of the same orientation, one inside the other.
BezierPath nestedSquares(WindingRule rule)
{
    BezierPath path;
    // Both squares run the same way round, so the inner one has a winding number of 2: filled
    // under the non-zero rule, a hole under even-odd.
    path.appendRect(QRectF(0, 0, 40, 40));
    path.appendRect(QRectF(10, 10, 20, 20));
    path.setWindingRule(rule);
    return path;
}

// The parameter tells whether the bitmap is flipped, that is, whether its default space has y
// pointing down.
class GraphicsContextOrientation : public ::testing::TestWithParam<bool>
{
};

INSTANTIATE_TEST_SUITE_P(FlippedAndUnflipped, GraphicsContextOrientation, ::testing::Bool(),
                         [](const auto &test) { return test.param ? "Flipped" : "Unflipped"; });

} // namespace

TEST_P(GraphicsContextOrientation, RectLandsAtTheOriginOfTheDefaultSpace)
{
    const bool flipped = GetParam();
    auto bitmap = makeBitmap(100, 50, flipped);
    EXPECT_EQ(bitmap->isFlipped(), flipped);
    bitmap->setFillColor(Qt::red);
    bitmap->fillRect(QRectF(0, 0, 10, 20));
    const QImage image = bitmap->makeImage();

    // Unflipped the origin is the bottom-left corner, flipped the top-left.
    const int firstRow = flipped ? 0 : 30;
    // In a bitmap 50 high, a rectangle 20 high at the origin covers rows 30 to 49 when unflipped
    // and 0 to 19 when flipped. The rows just beyond, 29 and 20, must stay clear.
    EXPECT_TRUE(near(image.pixelColor(0, firstRow), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(9, firstRow + 19), Qt::red));
    EXPECT_EQ(image.pixelColor(10, firstRow).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, flipped ? 20 : 29).alpha(), 0);
}

TEST_P(GraphicsContextOrientation, ImagesAreUpright)
{
    const bool flipped = GetParam();
    auto bitmap = makeBitmap(60, 60, flipped);
    // The target is centred, with 10 free on each side of 40, so the inked box is the same in both
    // orientations and any difference in the halves comes from the image being turned over.
    bitmap->drawImage(redOverBlue(20), QRectF(10, 10, 40, 40));
    const QImage image = bitmap->makeImage();

    // Whatever the orientation, the red half is at the top of the picture.
    const QRect ink = pixelprobe::inkBounds(image);
    EXPECT_EQ(ink, QRect(10, 10, 40, 40));
    EXPECT_TRUE(near(image.pixelColor(30, ink.top() + 5), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(30, ink.bottom() - 5), Qt::blue));
}

TEST_P(GraphicsContextOrientation, ImageSourceRectIsMeasuredFromTheBottomOfTheImage)
{
    const bool flipped = GetParam();
    auto bitmap = makeBitmap(40, 40, flipped);
    // The lower half of the picture: blue only.
    bitmap->drawImage(redOverBlue(20), QRectF(0, 0, 40, 40), QRectF(0, 0, 20, 10));
    const QImage image = bitmap->makeImage();
    // Ten source rows are stretched over forty, and both ends are probed: red at either would mean
    // that rows of the upper half were read.
    EXPECT_TRUE(near(image.pixelColor(20, 2), Qt::blue));
    EXPECT_TRUE(near(image.pixelColor(20, 37), Qt::blue));
}

TEST_P(GraphicsContextOrientation, TextIsUprightWithItsBaselineAtTheOrigin)
{
    const bool flipped = GetParam();
    auto bitmap = makeBitmap(120, 120, flipped);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(60);
    // The baseline is at 60 in a bitmap 120 high, which is the same row whether counted from the
    // top or from the bottom, so one set of expectations serves both orientations.
    bitmap->drawText(QStringLiteral("T"), QPointF(20, 60), font, Qt::black);
    const QImage image = bitmap->makeImage();

    // The threshold of 128 leaves out faint edge pixels, which would otherwise widen the measured
    // box.
    const QRect ink = pixelprobe::inkBounds(image, 128);
    ASSERT_FALSE(ink.isNull());
    // The bar of the T is at the top: its first rows are wider than its last.
    EXPECT_GT(pixelprobe::inkInRow(image, ink.top() + 1, 128),
              2 * pixelprobe::inkInRow(image, ink.bottom() - 1, 128));
    // A 60-point font is about 60 units high: the T's cap height is ~44.
    EXPECT_NEAR(ink.height(), 44, 4);
    // The glyph stands on the baseline.
    EXPECT_NEAR(ink.bottom() + 1, 60, 1); // 60 from the top or from the bottom
    EXPECT_NEAR(ink.left(), 20 + 1, 2);
}

// Glyphs drawn by placement land where the same text drawn at a point does;
// turned a quarter, they stand along the turned baseline.
TEST_P(GraphicsContextOrientation, GlyphsStandOnTheirPlacedBaselines)
{
    const bool flipped = GetParam();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(60);
    // The font is resolved against unitDevice() and not the screen, so that the raw glyphs have
    // the size that drawText() gives the same font.
    const QRawFont raw = QRawFont::fromFont(QFont(font, platform::TextLayout::unitDevice()));
    // value(0) falls back to glyph 0 if the list is empty, so a font without the letter fails on a
    // comparison and not on an index.
    const quint32 t = raw.glyphIndexesForString(QStringLiteral("T")).value(0);
    auto text = makeBitmap(120, 120, flipped);
    text->drawText(QStringLiteral("T"), QPointF(20, 60), font, Qt::black);
    auto glyphs = makeBitmap(120, 120, flipped);
    glyphs->drawGlyphs({ { raw, t, QPointF(20, 60), 0.0 } }, Qt::black);
    EXPECT_EQ(pixelprobe::inkBounds(glyphs->makeImage(), 128), pixelprobe::inkBounds(text->makeImage(), 128));

    // A quarter turn counter-clockwise (with y up): the T's bar is to the left
    // of the baseline, which runs upwards from (80, 20).
    auto turned = makeBitmap(120, 120);
    turned->drawGlyphs({ { raw, t, QPointF(80, 20), std::numbers::pi / 2 } }, Qt::black);
    const QImage image = turned->makeImage();
    const QRect ink = pixelprobe::inkBounds(image, 128);
    // The baseline now runs up the line x = 80 and the glyph rises to its left, so the cap height
    // of about 44 is measured as a width.
    EXPECT_NEAR(ink.right() + 1, 80, 1);
    EXPECT_NEAR(ink.width(), 44, 4);
    // The bar of the T has become the leftmost column, which must hold far more ink than the foot
    // of the stem at the right.
    EXPECT_GT(pixelprobe::inkInColumn(image, ink.left() + 1, 128), 2 * pixelprobe::inkInColumn(image, ink.right() - 1, 128));
}

TEST_P(GraphicsContextOrientation, ShadowOffsetPointsUpOnScreen)
{
    const bool flipped = GetParam();
    auto bitmap = makeBitmap(100, 100, flipped);
    // Without blur the shadow is an exact copy of the shape, so single pixels can be checked for
    // full colour.
    bitmap->setShadow(Shadow { QSizeF(10, 10), 0.0, QColor(255, 0, 0) });
    bitmap->setFillColor(Qt::blue);
    // A square in the middle; in either orientation it covers rows and
    // columns 40 … 59.
    bitmap->fillRect(QRectF(40, 40, 20, 20));
    const QImage image = bitmap->makeImage();

    // Rows from the top: the shadow lies right of and above the square.
    EXPECT_TRUE(near(image.pixelColor(50, 50), Qt::blue));
    // The shadow covers columns 50 to 69 and rows 30 to 49. The pixel at (65, 65) would be red if
    // the offset pointed down the screen in one of the orientations.
    EXPECT_TRUE(near(image.pixelColor(65, 35), Qt::red));
    EXPECT_EQ(image.pixelColor(35, 65).alpha(), 0);
    EXPECT_EQ(image.pixelColor(65, 65).alpha(), 0);
}

TEST(GraphicsContext, ShadowsFallOnFillsStrokesImagesAndText)
{
    const Shadow shadow { QSizeF(6, -6), 3.0, QColor(0, 0, 0, 255) };
    // Draws the same content with and without the shadow and compares the two inked boxes, so no
    // kind of drawing needs its own expected numbers.
    const auto shadowBelowRight = [&](const std::function<void(GraphicsContext &)> &draw) {
        auto plain = makeBitmap(80, 80);
        draw(*plain);
        auto shadowed = makeBitmap(80, 80);
        shadowed->setShadow(shadow);
        draw(*shadowed);
        // The plain shape is measured at a high threshold to get its solid core, the shadowed one
        // at a low threshold so that the blurred fade still counts.
        const QRect shape = pixelprobe::inkBounds(plain->makeImage(), 200);
        const QRect cast = pixelprobe::inkBounds(shadowed->makeImage(), 40);
        // The shadow grows the inked area to the right and downwards.
        EXPECT_GT(cast.right(), shape.right() + 4);
        EXPECT_GT(cast.bottom(), shape.bottom() + 4);
        // The opposite sides may move by no more than 2, which shows that the shadow was displaced
        // and did not just spread in every direction.
        EXPECT_LE(std::abs(cast.left() - shape.left()), 2);
        EXPECT_LE(std::abs(cast.top() - shape.top()), 2);
    };
    shadowBelowRight([](GraphicsContext &c) {
        c.setFillColor(Qt::white);
        c.fillPath(BezierPath::withOvalInRect(QRectF(20, 20, 30, 30)));
    });
    // A stroke casts its shadow from the stroked line, 6 wide, and not from the area its path
    // would enclose.
    shadowBelowRight([](GraphicsContext &c) {
        BezierPath line;
        line.moveTo(QPointF(20, 40));
        line.lineTo(QPointF(50, 40));
        line.setLineWidth(6);
        c.setStrokeColor(Qt::white);
        c.strokePath(line);
    });
    shadowBelowRight([](GraphicsContext &c) { c.drawImage(redOverBlue(10), QRectF(20, 20, 30, 30)); });
    shadowBelowRight([](GraphicsContext &c) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(30);
        c.drawText(QStringLiteral("H"), QPointF(20, 20), font, Qt::white);
    });
    // Placed glyphs go through their own drawing call, so their shadow is checked apart from that
    // of text.
    shadowBelowRight([](GraphicsContext &c) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(30);
        const QRawFont raw = QRawFont::fromFont(QFont(font, platform::TextLayout::unitDevice()));
        c.drawGlyphs({ { raw, raw.glyphIndexesForString(QStringLiteral("H")).value(0), QPointF(20, 20), 0.0 } },
                     Qt::white);
    });
}

TEST(GraphicsContext, ShadowBlurSoftensItsEdge)
{
    auto bitmap = makeBitmap(100, 100);
    // The rectangle spans y 60 to 80 and the offset moves its shadow down by 30, clear of the
    // shape, so the probes below see shadow alone.
    bitmap->setShadow(Shadow { QSizeF(0, -30), 8.0, QColor(0, 0, 0) });
    bitmap->fillRect(QRectF(30, 60, 40, 20));
    const QImage image = bitmap->makeImage();
    // The shadow covers model y 30 … 50; its middle is dark, its edges fade.
    EXPECT_GT(alphaAt(image, 50, 40), 200);
    // On the edge of the blurred rectangle about half of the shadow remains, hence bounds well
    // away from both 0 and 255. Four units outside there is still some, and twenty units outside
    // nothing.
    const int edge = alphaAt(image, 50, 30);
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    EXPECT_GT(alphaAt(image, 50, 26), 0);
    EXPECT_EQ(alphaAt(image, 50, 10), 0);
}

// A translucent shadow keeps its colour all through its fade, only its alpha
// falls off: for a box, whose shadow is blurred whole, and for a long thin
// line, whose shadow is blurred around what it paints.
TEST(GraphicsContext, ABlurredShadowKeepsItsColourThroughItsFade)
{
    const QColor colour(200, 100, 20, 160);
    BezierPath box = BezierPath::withRect(QRectF(150, 160, 100, 60));
    BezierPath diagonal;
    diagonal.moveTo(QPointF(20, 280));
    diagonal.lineTo(QPointF(380, 20));
    diagonal.setLineWidth(4);
    // The diagonal is passed as its stroked outline, so both shapes go through the same fill call
    // and differ just in how much of their bounding box they cover.
    for (const BezierPath &shape : { box, diagonal.strokedOutline() }) {
        auto bitmap = makeBitmap(400, 300);
        bitmap->setShadow(Shadow { QSizeF(0, -40), 6.0, colour });
        bitmap->setFillColor(Qt::blue);
        bitmap->fillPath(shape);
        const QImage image = bitmap->makeImage();
        int fading = 0;
        int strongest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Leaves out the blue shape itself, since the shadow's own blue is 20, and pixels
                // so faint that their colour cannot be recovered closely.
                if (pixel.blue() > 128 || pixel.alpha() < 40)
                    continue;
                // Colours are stored multiplied by alpha, so one step of rounding grows to about
                // 255 / alpha when it is divided out again. At alpha 40 the tolerance is 6 + 1 =
                // 7, at alpha 160 it is 1 + 1 = 2.
                const int tolerance = 255 / pixel.alpha() + 1;
                EXPECT_NEAR(pixel.red(), 200, tolerance) << x << ", " << y;
                EXPECT_NEAR(pixel.green(), 100, tolerance) << x << ", " << y;
                EXPECT_NEAR(pixel.blue(), 20, tolerance) << x << ", " << y;
                fading += pixel.alpha() < 150;
                strongest = std::max(strongest, pixel.alpha());
            }
        }
        // Some partly faded pixels must have been seen, or the colour checks above would have
        // covered the solid middle alone.
        EXPECT_GT(fading, 0);
        // The shadow cannot be stronger than its colour's alpha of 160, with 1 for rounding. The
        // lower bound is loose because blurring a thin line spreads it out.
        EXPECT_LE(strongest, 161);
        EXPECT_GT(strongest, 60);
    }
}

// The shadow of a long thin shape is made only around what the shape paints;
// its pixels are those of one blur of the whole shape. A large filled square
// beside the shape makes the shape dense, which blurs the whole box at once:
// around the thin shape both give the same pixels.
TEST(GraphicsContext, ASparseShadowHasThePixelsOfOneBlur)
{
    BezierPath zigzag;
    zigzag.moveTo(QPointF(20, 20));
    // The corners are (160, 420), (300, 20) and (440, 420), so the line crosses its large bounding
    // box while inking little of it.
    for (int i = 1; i <= 3; ++i)
        zigzag.lineTo(QPointF(20 + i * 140, i % 2 ? 420 : 20));
    zigzag.setLineWidth(5);
    zigzag.setLineJoinStyle(platform::LineJoinStyle::Round);
    BezierPath outline = zigzag.strokedOutline();
    BezierPath withSquare = outline;
    // The square begins at x = 520, far enough from the zigzag for the two shadows not to reach
    // each other at the larger blur of 9.
    withSquare.appendRect(QRectF(520, 40, 360, 380));
    for (qreal blur : { 2.0, 9.0 }) {
        SCOPED_TRACE(blur);
        QImage drawn[2];
        for (int dense = 0; dense < 2; ++dense) {
            auto bitmap = makeBitmap(900, 460);
            bitmap->setFillColor(QColor(0, 128, 255));
            bitmap->setShadow(Shadow { QSizeF(5, -5), blur, QColor(40, 0, 0, 200) });
            bitmap->fillPath(dense ? withSquare : outline);
            drawn[dense] = bitmap->makeImage();
        }
        int differences = 0;
        // The comparison stops at column 469, between the zigzag and the square, so the square's
        // own pixels are not counted. It is exact, without a tolerance.
        for (int y = 0; y < 460; ++y)
            for (int x = 0; x < 470; ++x)
                differences += drawn[0].pixel(x, y) != drawn[1].pixel(x, y);
        EXPECT_EQ(differences, 0);
        // Guards against two blank images passing as equal: this point near the start of the line
        // must carry some ink.
        EXPECT_GT(alphaAt(drawn[0], 27, 14), 0);
    }
}

TEST(GraphicsContext, DashesLeaveGapsInPathUnits)
{
    auto bitmap = makeBitmap(100, 20);
    BezierPath line;
    line.moveTo(QPointF(0, 10));
    line.lineTo(QPointF(100, 10));
    line.setLineWidth(4);
    // Ten units on and ten off, starting with ink: 0 to 10, 20 to 30 and 40 to 50 are drawn. The
    // probes keep 2 units away from the ends, out of reach of antialiasing.
    line.setLineDash({ 10, 10 }, 0);
    bitmap->strokePath(line);
    const QImage image = bitmap->makeImage();
    for (int x : { 2, 8, 22, 28, 42 })
        EXPECT_GT(alphaAt(image, x, 10), 200) << "x = " << x;
    for (int x : { 12, 18, 32, 38 })
        EXPECT_EQ(alphaAt(image, x, 10), 0) << "x = " << x;
    // Across the line only the width is inked.
    EXPECT_EQ(alphaAt(image, 5, 14), 0);
}

TEST(GraphicsContext, DashPhaseShiftsThePattern)
{
    auto bitmap = makeBitmap(100, 20);
    BezierPath line;
    line.moveTo(QPointF(0, 10));
    line.lineTo(QPointF(100, 10));
    line.setLineWidth(2);
    // A phase of 5 starts the pattern in the middle of a dash: ink from 0 to 5, a gap from 5 to
    // 15, then ink from 15 to 25.
    line.setLineDash({ 10, 10 }, 5);
    bitmap->strokePath(line);
    const QImage image = bitmap->makeImage();
    EXPECT_GT(alphaAt(image, 2, 10), 200);
    EXPECT_EQ(alphaAt(image, 7, 10), 0);
    EXPECT_GT(alphaAt(image, 17, 10), 200);
}

TEST(GraphicsContext, WindingRulesDecideFillsAndClips)
{
    struct Case
    {
        WindingRule rule;
        bool clip;
        bool centreInked;
    };
    for (const Case &c : { Case { WindingRule::NonZero, false, true },
                           Case { WindingRule::EvenOdd, false, false },
                           Case { WindingRule::NonZero, true, true },
                           Case { WindingRule::EvenOdd, true, false } }) {
        auto bitmap = makeBitmap(50, 50);
        // As a clip, the path is tested by filling the whole bitmap through it, which must leave
        // the same picture as filling the path directly.
        if (c.clip) {
            bitmap->clipToPath(nestedSquares(c.rule));
            bitmap->fillRect(QRectF(0, 0, 50, 50));
        } else
            bitmap->fillPath(nestedSquares(c.rule));
        const QImage image = bitmap->makeImage();
        const std::string what = std::string(c.clip ? "clip " : "fill ")
            + (c.rule == WindingRule::EvenOdd ? "even-odd" : "non-zero");
        // The point (20, 20) is inside the inner square, (5, 5) between the two, and (45, 45)
        // outside both. The rule may affect the first alone.
        EXPECT_EQ(alphaAt(image, 20, 20) > 200, c.centreInked) << what;
        EXPECT_GT(alphaAt(image, 5, 5), 200) << what;
        EXPECT_EQ(alphaAt(image, 45, 45), 0) << what;
    }
}

TEST(GraphicsContext, ClipsIntersect)
{
    auto bitmap = makeBitmap(50, 50);
    bitmap->clipToRect(QRectF(0, 0, 30, 30));
    bitmap->clipToRect(QRectF(20, 20, 30, 30));
    // Two overlapping clips leave their common part, 20 to 30 each way, and the reported box must
    // agree with what is painted.
    EXPECT_EQ(bitmap->clipBoundingBox(), QRectF(20, 20, 10, 10));
    bitmap->fillRect(QRectF(0, 0, 50, 50));
    const QImage image = bitmap->makeImage();
    EXPECT_GT(alphaAt(image, 25, 25), 200);
    EXPECT_EQ(alphaAt(image, 15, 15), 0);
    EXPECT_EQ(alphaAt(image, 35, 35), 0);
}

TEST(GraphicsContext, SetClipPathReplacesTheClip)
{
    auto bitmap = makeBitmap(50, 50);
    bitmap->clipToRect(QRectF(0, 0, 10, 10));
    // The new clip does not overlap the old one, so intersecting them instead of replacing would
    // leave nothing to paint.
    bitmap->setClipPath(BezierPath::withRect(QRectF(20, 20, 30, 30)));
    EXPECT_EQ(bitmap->clipBoundingBox(), QRectF(20, 20, 30, 30));
    bitmap->fillRect(QRectF(0, 0, 50, 50));
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(alphaAt(image, 5, 5), 0);
    EXPECT_GT(alphaAt(image, 25, 25), 200);
}

TEST(GraphicsContext, CurrentPathOutlivesRestoreAndIsEmptiedByBeginPath)
{
    auto bitmap = makeBitmap(10, 10);
    const BezierPath first = BezierPath::withRect(QRectF(1, 1, 2, 2));
    bitmap->saveGraphicsState();
    // The path is added between save and restore, and must still be there afterwards: it is not
    // part of the saved state.
    bitmap->addPath(first);
    bitmap->restoreGraphicsState();
    BezierPath second;
    second.moveTo({ 5, 5 });
    second.lineTo({ 7, 5 });
    // The last line returns to the start without closing the sub-path, a difference that a
    // conversion through another path type could lose.
    second.lineTo({ 5, 5 });
    second.setWindingRule(WindingRule::EvenOdd);
    second.setLineWidth(3);
    bitmap->addPath(second);

    // The elements as they were added: the close of the square, and an open
    // sub-path that ends at its start staying open.
    BezierPath expected = first;
    expected.appendPath(second);
    EXPECT_EQ(bitmap->currentPath(), expected);
    // The added path's even-odd rule does not pass to the context's path, which keeps its own
    // default.
    EXPECT_EQ(bitmap->currentPath().windingRule(), WindingRule::NonZero);
    bitmap->beginPath();
    EXPECT_TRUE(bitmap->currentPath().isEmpty());
}

TEST(GraphicsContext, RestoreUndoesTransformClipAndState)
{
    auto bitmap = makeBitmap(100, 100);
    bitmap->saveGraphicsState();
    bitmap->translate(50, 50);
    bitmap->scale(2, 2);
    // The clip is given in the scaled space: 0 to 10 becomes 50 to 70 in default units, and it
    // stays there until the state is restored.
    bitmap->clipToRect(QRectF(0, 0, 10, 10));
    bitmap->setFillColor(Qt::red);
    bitmap->setAlpha(0.5);
    bitmap->fillRect(QRectF(0, 0, 20, 20)); // clipped to default 50 … 70
    // The scale came after the translation, so the offset remains 50 and is not doubled.
    EXPECT_EQ(bitmap->transform(), AffineTransform(2, 0, 0, 2, 50, 50));
    bitmap->setBlendMode(BlendMode::Multiply);
    bitmap->setShadow(Shadow { QSizeF(3, 3), 1, Qt::black });
    bitmap->setShouldAntialias(false);
    bitmap->setInterpolationQuality(InterpolationQuality::None);
    bitmap->setLineWidth(7);
    bitmap->restoreGraphicsState();

    // Each setting changed above is read back as its initial value, then a plain fill shows that
    // drawing follows the restored state as well.
    EXPECT_TRUE(bitmap->transform().isIdentity());
    EXPECT_EQ(bitmap->fillColor(), QColor(Qt::black));
    EXPECT_EQ(bitmap->alpha(), 1.0);
    EXPECT_EQ(bitmap->blendMode(), BlendMode::Normal);
    EXPECT_FALSE(bitmap->shadow());
    EXPECT_TRUE(bitmap->shouldAntialias());
    EXPECT_EQ(bitmap->interpolationQuality(), InterpolationQuality::Default);
    EXPECT_EQ(bitmap->lineWidth(), 1.0);
    EXPECT_EQ(bitmap->clipBoundingBox(), QRectF(0, 0, 100, 100));
    bitmap->fillRect(QRectF(0, 0, 5, 5));

    const QImage image = bitmap->makeImage();
    EXPECT_TRUE(near(at(image, 2, 2), Qt::black));
    // What was drawn before the restore stays: red at half alpha, 0.5 * 255 rounded to 128. The
    // rectangle itself would reach 90, so the empty pixel at 75 shows that the clip at 70 held.
    EXPECT_TRUE(near(at(image, 65, 65), QColor(255, 0, 0, 128)));
    EXPECT_EQ(alphaAt(image, 75, 75), 0);
    // An unmatched restore changes nothing.
    bitmap->restoreGraphicsState();
    EXPECT_TRUE(bitmap->transform().isIdentity());
}

TEST(GraphicsContext, ConcatAppliesTheNewTransformFirst)
{
    auto bitmap = makeBitmap(100, 100);
    bitmap->translate(50, 0);
    bitmap->concat(AffineTransform::scaling(2, 2));
    // The point is scaled first and moved second: (10, 10) becomes (20, 20) and then (70, 20). In
    // the other order x would be (10 + 50) * 2 = 120.
    EXPECT_EQ(bitmap->transform().transformPoint(QPointF(10, 10)), QPointF(70, 20));
    // The square from 10 to 15 lands on x 70 to 80 and y 20 to 30, in line with the point mapped
    // above.
    bitmap->fillRect(QRectF(10, 10, 5, 5));
    const QImage image = bitmap->makeImage();
    EXPECT_GT(alphaAt(image, 75, 25), 200);
    EXPECT_EQ(alphaAt(image, 15, 15), 0);
}

TEST(GraphicsContext, TransparencyLayerCompositesTheGroupOnce)
{
    // Fills two rectangles that overlap from x = 20 to 40 at half alpha, with or without a layer,
    // and returns the alpha found in the overlap.
    const auto overlapAlpha = [](bool layer) {
        auto bitmap = makeBitmap(60, 20);
        bitmap->setAlpha(0.5);
        if (layer)
            bitmap->beginTransparencyLayer();
        // The layer takes over the alpha and applies it when it ends, so inside it the context
        // must read 1. Otherwise the group would be faded twice.
        EXPECT_EQ(bitmap->alpha(), layer ? 1.0 : 0.5);
        bitmap->setFillColor(Qt::red);
        bitmap->fillRect(QRectF(0, 0, 40, 20));
        bitmap->fillRect(QRectF(20, 0, 40, 20));
        if (layer)
            bitmap->endTransparencyLayer();
        EXPECT_EQ(bitmap->alpha(), 0.5);
        const QImage image = bitmap->makeImage();
        EXPECT_NEAR(alphaAt(image, 10, 10), 128, 2);
        return alphaAt(image, 30, 10);
    };
    // Without a layer the second fill adds half of what was left: 1 - 0.5 * 0.5 = 0.75, or 191.
    // Within a layer the overlap is opaque first and then halved once, giving 128.
    EXPECT_NEAR(overlapAlpha(false), 191, 2);
    EXPECT_NEAR(overlapAlpha(true), 128, 2);
}

TEST(GraphicsContext, TransparencyLayerCastsOneShadowInsideTheClip)
{
    auto bitmap = makeBitmap(100, 100);
    bitmap->clipToRect(QRectF(0, 0, 70, 100));
    bitmap->setShadow(Shadow { QSizeF(30, 0), 0, QColor(0, 255, 0, 128) });
    bitmap->beginTransparencyLayer();
    // The shadow is held back while the layer is open, so the squares cast none of their own, and
    // it is set again once the layer has ended.
    EXPECT_FALSE(bitmap->shadow());
    bitmap->setFillColor(Qt::red);
    bitmap->fillRect(QRectF(20, 20, 20, 20));
    bitmap->fillRect(QRectF(30, 30, 20, 20));
    bitmap->endTransparencyLayer();
    EXPECT_TRUE(bitmap->shadow());
    const QImage image = bitmap->makeImage();
    EXPECT_TRUE(near(at(image, 35, 35), Qt::red));
    // The first square's shadow covers x 50 to 70 and the second's x 60 to 80. Cast separately
    // they would add up to an alpha of about 191 at (65, 35), not 128.
    EXPECT_TRUE(near(at(image, 55, 25), QColor(0, 255, 0, 128)));
    // Where the two squares' shadows overlap the group casts one shadow.
    EXPECT_TRUE(near(at(image, 65, 35), QColor(0, 255, 0, 128)));
    EXPECT_EQ(alphaAt(image, 75, 45), 0); // the clip cuts the shadow
}

TEST(GraphicsContext, BlendModesCombineWithTheDestination)
{
    struct Case
    {
        BlendMode mode;
        QColor source;
        QColor expected;
    };
    const QColor blue(0, 0, 255);
    const QColor red(255, 0, 0);
    const QColor halfRed(255, 0, 0, 128);
    for (const Case &c : {
             // The destination is opaque blue. Half red over it leaves 128 of red and 255 - 128 =
             // 127 of blue. Modes that weigh the source by what is outside the destination, such
             // as SourceOut, give nothing here because its alpha is full.
             Case { BlendMode::Normal, halfRed, QColor(128, 0, 127) },
             Case { BlendMode::Multiply, red, QColor(0, 0, 0) },
             Case { BlendMode::Screen, red, QColor(255, 0, 255) },
             Case { BlendMode::Darken, red, QColor(0, 0, 0) },
             Case { BlendMode::Lighten, red, QColor(255, 0, 255) },
             Case { BlendMode::Difference, red, QColor(255, 0, 255) },
             Case { BlendMode::PlusLighter, red, QColor(255, 0, 255) },
             Case { BlendMode::Copy, halfRed, halfRed },
             Case { BlendMode::Clear, red, QColor(0, 0, 0, 0) },
             Case { BlendMode::SourceIn, halfRed, halfRed },
             Case { BlendMode::SourceOut, red, QColor(0, 0, 0, 0) },
             Case { BlendMode::SourceAtop, red, red },
             Case { BlendMode::DestinationOver, red, blue },
             Case { BlendMode::DestinationIn, halfRed, QColor(0, 0, 255, 128) },
             Case { BlendMode::DestinationOut, red, QColor(0, 0, 0, 0) },
             Case { BlendMode::Xor, red, QColor(0, 0, 0, 0) },
         }) {
        auto bitmap = makeBitmap(20, 20);
        bitmap->setFillColor(blue);
        bitmap->fillRect(QRectF(0, 0, 20, 20));
        bitmap->setBlendMode(c.mode);
        bitmap->setFillColor(c.source);
        // Just the left half is drawn in the tested mode. Modes such as Copy or DestinationIn
        // could clear the rest of the bitmap if they were not confined to the shape.
        bitmap->fillRect(QRectF(0, 0, 10, 20));
        const QImage image = bitmap->makeImage();
        EXPECT_TRUE(near(at(image, 5, 10), c.expected))
            << "mode " << int(c.mode) << " gave " << qPrintable(at(image, 5, 10).name(QColor::HexArgb));
        // Outside the shape the destination stays as it was.
        EXPECT_TRUE(near(at(image, 15, 10), blue)) << "mode " << int(c.mode);
    }
}

TEST(GraphicsContext, AntialiasingCanBeSwitchedOff)
{
    for (bool antialias : { true, false }) {
        auto bitmap = makeBitmap(40, 40);
        bitmap->setShouldAntialias(antialias);
        // The oval lies at fractional coordinates, so with antialiasing on its edge is sure to
        // cross pixels in part.
        bitmap->fillPath(BezierPath::withOvalInRect(QRectF(5.3, 5.3, 30, 30)));
        const QImage image = bitmap->makeImage();
        bool partial = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                partial |= image.pixelColor(x, y).alpha() % 255 != 0;
        EXPECT_EQ(partial, antialias);
    }
}

TEST(GraphicsContext, InterpolationNoneKeepsPixelsSharp)
{
    QImage checker(2, 2, QImage::Format_ARGB32_Premultiplied);
    checker.fill(Qt::white);
    checker.setPixelColor(0, 0, Qt::black);
    checker.setPixelColor(1, 1, Qt::black);
    for (auto quality : { InterpolationQuality::None, InterpolationQuality::High }) {
        auto bitmap = makeBitmap(20, 20);
        bitmap->setInterpolationQuality(quality);
        bitmap->drawImage(checker, QRectF(0, 0, 20, 20));
        // Each source pixel becomes a 10 by 10 block, and (9, 9) touches the point where the four
        // blocks meet. Smooth scaling mixes black and white there, while no interpolation leaves
        // one of the two.
        const QColor middle = bitmap->makeImage().pixelColor(9, 9);
        const bool grey = middle.red() > 10 && middle.red() < 245;
        EXPECT_EQ(grey, quality != InterpolationQuality::None);
    }
}

TEST(GraphicsContext, CurrentContextNests)
{
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    auto outer = makeBitmap(10, 10);
    {
        // A scope makes its context current until the block ends, so the inner one must give way
        // to the outer one and the outer one to none.
        GraphicsContext::Scope outerScope(*outer);
        EXPECT_EQ(GraphicsContext::current(), outer.get());
        {
            auto inner = makeBitmap(10, 10);
            GraphicsContext::Scope innerScope(*inner);
            EXPECT_EQ(GraphicsContext::current(), inner.get());
        }
        EXPECT_EQ(GraphicsContext::current(), outer.get());
        // Each thread has its own current context.
        GraphicsContext *seenElsewhere = outer.get();
        std::thread([&] { seenElsewhere = GraphicsContext::current(); }).join();
        EXPECT_EQ(seenElsewhere, nullptr);
    }
    EXPECT_EQ(GraphicsContext::current(), nullptr);
}

TEST(GraphicsContext, DestroyedContextIsNoLongerCurrent)
{
    auto bitmap = makeBitmap(10, 10);
    // Pushed by hand and not through a scope, so the context is destroyed while it is still the
    // current one. Its destruction has to clear the entry, or current() would return a dangling
    // pointer.
    GraphicsContext::push(bitmap.get());
    bitmap.reset();
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    GraphicsContext::pop(); // harmless on an empty stack
}

TEST(GraphicsContext, WrapsAnActivePainterAndRestoresIt)
{
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(10, 0);
    const QTransform before = painter.worldTransform();
    {
        // The block ends the context's life before the painter is checked, because the transform
        // is given back on destruction.
        GraphicsContext context(painter, QSizeF(40, 50));
        context.setFillColor(Qt::red);
        context.translate(5, 5);
        context.fillRect(QRectF(0, 0, 5, 5)); // bottom-left of the translated area
    }
    EXPECT_EQ(painter.worldTransform(), before);
    // The painter has to finish before the image is read. The red square is at x 10 + 5 to 20 and
    // 5 to 10 up from the bottom, since the context works on top of the painter's own translation.
    painter.end();
    EXPECT_TRUE(near(at(image, 17, 7), Qt::red));
}

TEST(GraphicsContext, DrawsOnWidgetsInTheirPaintEvent)
{
    class Canvas : public QWidget
    {
    protected:
        void paintEvent(QPaintEvent *) override
        {
            // Qt permits painting on a widget only during its paint event, so the context is made
            // and destroyed inside the handler.
            GraphicsContext context(this);
            context.setFillColor(Qt::red);
            context.fillRect(QRectF(0, 0, 10, 10));
        }
    };
    Canvas canvas;
    canvas.resize(50, 40);
    // grab() renders the widget into a pixmap by calling the handler, so no window has to be
    // shown.
    const QImage image = canvas.grab().toImage();
    EXPECT_TRUE(near(at(image, 5, 5), Qt::red));
    // The widget is 40 high and its context has the origin at the bottom, so the top left corner
    // must not be red.
    EXPECT_FALSE(near(at(image, 5, 35), Qt::red));
}

TEST(GraphicsContext, HighDensityImagesDrawInPoints)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(&image);
        // The size is given in points: 100 pixels at a ratio of 2 make 50.
        EXPECT_EQ(context.size(), QSizeF(50, 50));
        context.setShadow(Shadow { QSizeF(5, 0), 0, QColor(0, 0, 255) });
        context.fillRect(QRectF(0, 0, 10, 10)); // 20 × 20 pixels, shadow 10 pixels right
    }
    // The ratio is set back to 1 before probing, so that the coordinates below are plain pixels.
    image.setDevicePixelRatio(1.0);
    EXPECT_TRUE(near(at(image, 15, 15), Qt::black));
    // The fill ends at pixel 20 and the shadow at 30, so (25, 15) shows shadow alone and (31, 15)
    // nothing. An offset left unscaled would end at 25.
    EXPECT_TRUE(near(at(image, 25, 15), Qt::blue));
    EXPECT_EQ(alphaAt(image, 31, 15), 0);
    EXPECT_EQ(alphaAt(image, 15, 21), 0);
}

TEST(GraphicsContext, InvalidDeviceDrawsNothing)
{
    // A null image cannot be painted on. The calls that follow have no result to check; the test
    // passes if the state and layer calls, in matching pairs, return without harm.
    QImage null;
    GraphicsContext context(&null);
    EXPECT_FALSE(context.isValid());
    context.saveGraphicsState();
    context.fillRect(QRectF(0, 0, 10, 10));
    context.beginTransparencyLayer();
    context.endTransparencyLayer();
    context.restoreGraphicsState();
}

TEST(GraphicsContext, FillPatternIsAnchoredInTheDefaultSpace)
{
    for (bool flipped : { false, true }) {
        auto bitmap = makeBitmap(40, 40, flipped);
        bitmap->translate(3, 7); // the transform does not move the tiles
        bitmap->setFillPattern(Pattern::checkerboard(Qt::black, Qt::white, 10));
        // The rectangle's origin cancels the translation, so the fill covers the whole bitmap.
        bitmap->fillRect(QRectF(-3, -7, 40, 40));
        const QImage image = bitmap->makeImage();
        // With cells of 10, (5, 5) is in the first, black one. If the tiles moved by (3, 7) with
        // the transform, the point would fall in the row below the first and be white.
        EXPECT_TRUE(near(at(image, 5, 5, flipped), Qt::black)) << flipped;
        EXPECT_TRUE(near(at(image, 15, 5, flipped), Qt::white)) << flipped;
        EXPECT_TRUE(near(at(image, 5, 15, flipped), Qt::white)) << flipped;
        EXPECT_TRUE(near(at(image, 15, 15, flipped), Qt::black)) << flipped;
        // A colour replaces the pattern.
        bitmap->setFillColor(Qt::red);
        bitmap->fillRect(QRectF(-3, -7, 2, 2));
        EXPECT_TRUE(near(at(bitmap->makeImage(), 0, 0, flipped), Qt::red));
    }
}

TEST(GraphicsContext, ImagePatternRepeatsAtItsPixelSizeUpright)
{
    auto bitmap = makeBitmap(64, 64);
    bitmap->scale(3, 3); // ignored by patterns
    bitmap->setFillPattern(Pattern::withImage(redOverBlue(16)));
    // Under the scale the rectangle is 192 on each side, more than enough to cover the bitmap.
    bitmap->fillRect(QRectF(0, 0, 64, 64));
    const QImage image = bitmap->makeImage();
    // Comparing each probe with the pixel 16 further on shows the tile kept its own size in spite
    // of the scale. The limit of 48 keeps x + 16 and y + 16 inside the 64 pixels.
    for (int y = 0; y < 48; y += 5)
        for (int x = 0; x < 48; x += 3) {
            ASSERT_EQ(image.pixel(x, y), image.pixel(x + 16, y));
            ASSERT_EQ(image.pixel(x, y), image.pixel(x, y + 16));
        }
    // The first tile starts at the bottom-left corner with its red top half
    // above its blue bottom half.
    EXPECT_TRUE(near(at(image, 4, 4), Qt::blue));
    EXPECT_TRUE(near(at(image, 4, 12), Qt::red));
}

TEST(GraphicsContext, LinearGradientPaintsOnlyWhereTheOptionsSay)
{
    struct Case
    {
        platform::GradientDrawingOptions options;
        bool before;
        bool after;
    };
    for (const Case &c :
         { Case { {}, false, false },
           Case { GradientDrawingOption::DrawsBeforeStartLocation, true, false },
           Case { GradientDrawingOption::DrawsAfterEndLocation, false, true },
           Case { GradientDrawingOption::DrawsBeforeStartLocation
                      | GradientDrawingOption::DrawsAfterEndLocation,
                  true, true } }) {
        auto bitmap = makeBitmap(100, 10);
        // The gradient runs from x = 20 to x = 80, so column 50 is the even mix whatever the
        // options, and columns 5 and 95 lie beyond either end.
        bitmap->drawLinearGradient(Gradient(Qt::red, Qt::blue), QPointF(20, 0), QPointF(80, 0),
                                   c.options);
        const QImage image = bitmap->makeImage();
        const QColor middle = at(image, 50, 5);
        EXPECT_NEAR(middle.red(), 128, 6);
        EXPECT_NEAR(middle.blue(), 128, 6);
        // Each side is checked twice: it shows the end colour when extended and is fully
        // transparent when not, so a faint trace of paint would also fail.
        EXPECT_EQ(near(at(image, 5, 5), Qt::red), c.before);
        EXPECT_EQ(alphaAt(image, 5, 5) == 0, !c.before);
        EXPECT_EQ(near(at(image, 95, 5), Qt::blue), c.after);
        EXPECT_EQ(alphaAt(image, 95, 5) == 0, !c.after);
    }
}

TEST(GraphicsContext, GradientStopsAtOneLocationChangeColourSharply)
{
    // Two stops share 0.5, and two share the end: each keeps its colour.
    const Gradient gradient({ { 0.0, Qt::red }, { 0.5, Qt::red }, { 0.5, Qt::blue }, { 1.0, Qt::blue }, { 1.0, Qt::green } });
    auto bitmap = makeBitmap(100, 10);
    bitmap->drawLinearGradient(gradient, QPointF(0, 0), QPointF(100, 0),
                               GradientDrawingOption::DrawsAfterEndLocation);
    const QImage image = bitmap->makeImage();
    // The colour must switch at x = 50 without a blend. A mix drawn between the two stops would
    // show at columns 48 and 51, so the tolerance is small.
    EXPECT_TRUE(near(at(image, 48, 5), Qt::red, 4));
    EXPECT_TRUE(near(at(image, 51, 5), Qt::blue, 4));
    // Green sits at the very end together with blue, so it may show beyond the end but must not
    // tint the columns before it.
    EXPECT_TRUE(near(at(image, 98, 5), Qt::blue, 8));
}

TEST(GraphicsContext, GradientInterpolationBlendsPremultipliedOrStraight)
{
    // The second colour is blue with no alpha at all. Whether its blue shows on the way is what
    // tells the two kinds of blending apart.
    const QList<platform::GradientStop> stops { { 0.0, QColor(255, 0, 0) }, { 1.0, QColor(0, 0, 255, 0) } };
    struct Case
    {
        platform::GradientInterpolation interpolation;
        int red;
        int blue;
    };
    for (const Case &c : { Case { platform::GradientInterpolation::Premultiplied, 255, 0 },
                           Case { platform::GradientInterpolation::Straight, 128, 128 } }) {
        auto bitmap = makeBitmap(100, 10);
        bitmap->drawLinearGradient(Gradient(stops, c.interpolation), QPointF(0, 0),
                                   QPointF(100, 0));
        // Halfway the alpha is 128 either way. Premultiplied, the clear blue contributes nothing
        // and the colour stays at red 255; straight, both colours are averaged to 128 each.
        const QColor middle = at(bitmap->makeImage(), 50, 5);
        EXPECT_NEAR(middle.alpha(), 128, 4);
        EXPECT_NEAR(middle.red(), c.red, 6);
        EXPECT_NEAR(middle.blue(), c.blue, 6);
    }
}

TEST(GraphicsContext, RadialGradientBlendsCirclesInsideTheClip)
{
    auto bitmap = makeBitmap(100, 100);
    bitmap->clipToRect(QRectF(0, 0, 100, 50));
    // Both circles share a centre and the radius grows from 0 to 40, so 20 units out is the
    // halfway mix and 45 units out is past the end, which is not extended.
    bitmap->drawRadialGradient(Gradient(Qt::red, Qt::blue), QPointF(50, 50), 0, QPointF(50, 50),
                               40, GradientDrawingOption::DrawsBeforeStartLocation);
    const QImage image = bitmap->makeImage();
    EXPECT_TRUE(near(at(image, 50, 49), Qt::red, 12));
    const QColor halfway = at(image, 50, 30);
    EXPECT_NEAR(halfway.red(), 128, 8);
    EXPECT_NEAR(halfway.blue(), 128, 8);
    EXPECT_EQ(alphaAt(image, 50, 5), 0);  // beyond the end circle
    // This point is just 10 units from the centre, so the gradient itself would paint it; the clip
    // is what leaves it clear.
    EXPECT_EQ(alphaAt(image, 50, 60), 0); // outside the clip
}

TEST(GraphicsContext, RadialGradientFromAPointOnTheEndCirclePaints)
{
    auto bitmap = makeBitmap(100, 100);
    // The start point lies at 50 + 10 = 60, right on the end circle. All blended circles then
    // touch there, a borderline case in which the gradient must still paint.
    bitmap->drawRadialGradient(Gradient(Qt::red, Qt::blue), QPointF(60, 50), 0, QPointF(50, 50), 10,
                               GradientDrawingOption::DrawsBeforeStartLocation
                                   | GradientDrawingOption::DrawsAfterEndLocation);
    const QImage image = bitmap->makeImage();
    EXPECT_GT(at(image, 59, 50).red(), 150);
    // This point is past the end circle, which stops at x = 40, and is reached by the growing
    // circles of the extension.
    EXPECT_TRUE(near(at(image, 20, 50), Qt::blue));
}

// Filling a path with a gradient paints as clipping to it and drawing the
// gradient does: in one step where the gradient paints everywhere, through
// the clip where it does not (one end only, a focus on the end circle).
TEST(GraphicsContext, GradientFillOfAPathPaintsAsTheClippedGradient)
{
    const auto bothEnds = GradientDrawingOption::DrawsBeforeStartLocation | GradientDrawingOption::DrawsAfterEndLocation;
    // A sharp change, a translucent colour and straight blending together make differences between
    // the two ways of drawing easy to see.
    const Gradient sharp({ { 0.0, Qt::red }, { 0.5, Qt::red }, { 0.5, QColor(0, 0, 255, 90) }, { 1.0, Qt::green } },
                         platform::GradientInterpolation::Straight);
    // The scale was added last and so applies first to the gradient's points, then the rotation,
    // then the translation.
    AffineTransform turned;
    turned.translate(30, 10);
    turned.rotateByDegrees(30);
    turned.scale(1.5, 0.5);
    const struct
    {
        const char *name;
        bool radial;
        QPointF start;
        qreal startRadius;
        QPointF end;
        qreal endRadius;
        platform::GradientDrawingOptions options;
        AffineTransform gradientToUser;
    } cases[] = {
        { "linear", false, { 10, 10 }, 0, { 70, 50 }, 0, bothEnds, {} },
        { "linear, transformed", false, { 0, 0 }, 0, { 40, 0 }, 0, bothEnds, turned },
        { "linear, after the end only", false, { 10, 10 }, 0, { 70, 50 }, 0, GradientDrawingOption::DrawsAfterEndLocation, {} },
        { "radial, focus inside", true, { 35, 45 }, 0, { 40, 40 }, 30, bothEnds, {} },
        { "radial, start circle inside", true, { 40, 40 }, 8, { 45, 35 }, 30, bothEnds, turned },
        { "radial, focus on the circle", true, { 70, 40 }, 0, { 40, 40 }, 30, bothEnds, {} },
        { "radial, before the start only", true, { 40, 40 }, 0, { 40, 40 }, 30, GradientDrawingOption::DrawsBeforeStartLocation, {} },
    };
    // Under the even-odd rule the rectangle cuts a hole in the oval, so both ways must also
    // respect the path's winding rule.
    BezierPath shape = BezierPath::withOvalInRect(QRectF(8, 6, 64, 52));
    shape.appendPath(BezierPath::withRect(QRectF(30, 20, 20, 20)));
    shape.setWindingRule(WindingRule::EvenOdd);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto filled = makeBitmap(80, 64);
        auto clipped = makeBitmap(80, 64);
        if (c.radial)
            filled->fillPathWithRadialGradient(shape, sharp, c.start, c.startRadius, c.end, c.endRadius, c.options,
                                               c.gradientToUser);
        else
            filled->fillPathWithLinearGradient(shape, sharp, c.start, c.end, c.options, c.gradientToUser);
        // The clip is set before the transform is added, because the shape is in user space and
        // just the gradient is in the transformed one. The other order would transform the shape
        // too.
        clipped->clipToPath(shape);
        clipped->concat(c.gradientToUser);
        if (c.radial)
            clipped->drawRadialGradient(sharp, c.start, c.startRadius, c.end, c.endRadius, c.options);
        else
            clipped->drawLinearGradient(sharp, c.start, c.end, c.options);
        // Edge pixels may round their coverage differently.
        const QImage a = filled->makeImage();
        const QImage b = clipped->makeImage();
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y);
                const QColor q = b.pixelColor(x, y);
                // The largest difference of the four channels decides, so an error in one channel
                // is not averaged away.
                const int most = std::max({ std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                            std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha()) });
                // No pixel may be far off, and of the 5,120 pixels fewer than 40 may differ by
                // more than 2, which leaves room for edges but not for a shifted gradient.
                ASSERT_LE(most, 48) << x << ", " << y;
                differing += most > 2 ? 1 : 0;
            }
        EXPECT_LT(differing, 40);
    }
}

TEST(GraphicsContext, ClearRectIgnoresAlphaAndShadow)
{
    auto bitmap = makeBitmap(20, 20);
    bitmap->fillRect(QRectF(0, 0, 20, 20));
    bitmap->setAlpha(0.3);
    bitmap->setShadow(Shadow { QSizeF(5, 5), 0, Qt::red });
    // At an alpha of 0.3 an ordinary drawing would clear just part of the black, and the shadow,
    // moved by 5, would reach (12, 12).
    bitmap->clearRect(QRectF(0, 0, 10, 10));
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(alphaAt(image, 5, 5), 0);
    EXPECT_EQ(at(image, 12, 12), QColor(Qt::black));
}

TEST(GraphicsContext, DevicePixelsArePlacedAsTheyAreUnderTheClip)
{
    auto bitmap = makeBitmap(20, 10);
    EXPECT_TRUE(bitmap->drawsIntoPixels());
    EXPECT_EQ(bitmap->deviceBounds(), QRect(0, 0, 20, 10));
    // Unflipped, the user-space origin is the bottom-left device corner.
    EXPECT_EQ(bitmap->deviceTransform().map(QPointF(0, 0)), QPointF(0, 10));

    QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    bitmap->translate(3.7, 0);                  // the transform does not move device pixels
    // The clip is given in user space, so -3.7 undoes the translation and puts its left edge at
    // device column 0.
    bitmap->clipToRect(QRectF(-3.7, 0, 8, 10)); // device x 0 to 8
    // The position is a device pixel counted from the top left: the 4 by 4 block covers columns 6
    // to 9 and rows 2 to 5, of which the clip at 8 keeps columns 6 and 7.
    bitmap->drawDevicePixels(pixels, QPoint(6, 2));
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(image.pixelColor(6, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(7, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(8, 2).alpha(), 0) << "outside the clip";
    EXPECT_EQ(image.pixelColor(5, 2).alpha(), 0);
    EXPECT_EQ(image.pixelColor(6, 6).alpha(), 0);

    QPixmap pixmap(4, 4);
    platform::GraphicsContext onPixmap(&pixmap);
    // A pixmap's pixels are not directly accessible as an image's are, and the context must report
    // that.
    EXPECT_FALSE(onPixmap.drawsIntoPixels());
}

TEST(GraphicsContext, StrokeRectUsesTheStateLineAttributes)
{
    auto bitmap = makeBitmap(40, 40);
    bitmap->setLineWidth(4);
    bitmap->strokeRect(QRectF(10, 10, 20, 20));
    const QImage image = bitmap->makeImage();
    // The stroke is centred on the edge at x = 10, so a width of 4 covers 8 to 12: inked on both
    // sides of the edge, clear at 13 and in the middle.
    EXPECT_GT(alphaAt(image, 9, 20), 200);
    EXPECT_GT(alphaAt(image, 11, 20), 200);
    EXPECT_EQ(alphaAt(image, 13, 20), 0);
    EXPECT_EQ(alphaAt(image, 20, 20), 0);
}

TEST(GraphicsContext, LongPathsStrokeAsOneOutline)
{
    // A closed wavy zigzag of 1,200 sharp segments, long enough to be stroked
    // in pieces, compared with Qt's single outline of the same stroke.
    BezierPath zigzag;
    QPainterPath reference;
    for (int i = 0; i < 1200; ++i) {
        // The points follow a sine wave and every second one is raised by 4. With steps of just
        // 0.15 across, neighbouring strokes overlap heavily.
        const QPointF point(10 + i * 0.15, 100 + 70 * std::sin(i * 0.02) + (i % 2) * 4);
        if (i == 0) {
            zigzag.moveTo(point);
            reference.moveTo(point);
        } else {
            zigzag.lineTo(point);
            reference.lineTo(point);
        }
    }
    zigzag.closePath();
    reference.closeSubpath();
    zigzag.setLineWidth(3);
    zigzag.setLineJoinStyle(platform::LineJoinStyle::Miter);

    struct Case
    {
        const char *what;
        QColor color;
        QList<qreal> dash; // in path units
    };
    // The translucent case matters most: if pieces of the stroke were painted one over another,
    // their overlaps would come out darker than 128.
    for (const Case &c : { Case { "opaque", QColor(0, 0, 0), {} },
                           Case { "translucent", QColor(0, 0, 0, 128), {} },
                           Case { "dashed", QColor(0, 0, 0), { 9, 6 } } }) {
        BezierPath path = zigzag;
        path.setLineDash(c.dash, 0);
        auto bitmap = makeBitmap(200, 200);
        bitmap->setStrokeColor(c.color);
        bitmap->strokePath(path);
        const QImage drawn = bitmap->makeImage();

        QImage expected(200, 200, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        // Turns the y axis up for Qt's painter, so that the reference has the same orientation as
        // the unflipped bitmap.
        painter.setTransform(QTransform(1, 0, 0, -1, 0, 200));
        QPen pen(c.color, 3, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
        pen.setMiterLimit(BezierPath::kDefaultMiterLimit);
        // Qt measures dashes in pen widths and BezierPath in path units: with a width of 3, 9 and
        // 6 become 3 and 2.
        if (!c.dash.isEmpty())
            pen.setDashPattern({ 3, 2 });
        painter.strokePath(reference, pen);
        painter.end();

        int inked = 0, differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const int a = drawn.pixelColor(x, y).alpha(), b = expected.pixelColor(x, y).alpha();
                inked += b > 0 ? 1 : 0;
                // Alpha differences up to 48 are put down to antialiasing and not counted.
                differing += std::abs(a - b) > 48 ? 1 : 0;
            }
        // Makes sure there is a real stroke to compare, so the limit below, one pixel in 200,
        // rests on at least 15 pixels.
        EXPECT_GT(inked, 3000) << c.what;
        EXPECT_LT(differing, inked / 200) << c.what << " " << differing << " of " << inked;
    }
}
