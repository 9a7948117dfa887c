/*
 * Draws each outline twice, once through Shape with the placement passed in and once as the
 * BezierPath from path() on a context that concatenates the same placement, and expects identical
 * images. drawn() makes a fresh bitmap for every drawing, so no state passes from one to the next,
 * and difference() reduces two images to a largest channel error and a pixel count. shapeCases()
 * feeds both the geometry test and the pixel test. Gradient brushes are held against the context's
 * own gradient fills in the same way, and a last test checks that drawing leaves the context's
 * transform and colours alone.
 */
#include "platform/graphics/Shape.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GraphicsContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using platform::AffineTransform;
using platform::BezierPath;
using platform::GraphicsContext;
using platform::LineStyle;
using platform::Shape;
using platform::WindingRule;

namespace {

// One outline under test; the name goes into the failure trace, since the loops over the cases
// would otherwise not tell which shape differed.
struct ShapeCase
{
    const char *name;
    Shape shape;
};

// Two sub-paths of curves and lines that cross, the first closed.
BezierPath crossingCurves()
{
    BezierPath path;
    path.moveTo(QPointF(6, 8));
    path.curveTo(QPointF(40, 12), QPointF(20, -6), QPointF(44, 20));
    path.lineTo(QPointF(14, 40));
    path.closePath();
    // The second sub-path stays open, so a stroke of it has two free ends where the cap style
    // shows, while the first has a join at its closing point.
    path.moveTo(QPointF(4, 30));
    path.curveTo(QPointF(42, 30), QPointF(20, 50), QPointF(30, 2));
    return path;
}

// So many curves that the context strokes them in pieces.
BezierPath zigzagOfCurves()
{
    BezierPath path;
    path.moveTo(QPointF(4, 4));
    // The end points run down x = 24 while the first control point swings between x = 4 and x =
    // 44. For i = 0 the curve ends at (24, 6), for i = 19 at (24, 44), and i = 20 starts again at
    // the top, so the 60 curves cover the same ground three times and stay within the 48 pixel
    // canvas before it is turned.
    for (int i = 0; i < 60; ++i) {
        const double y = 4 + (i % 20) * 2;
        const double x = i % 2 ? 44 : 4;
        path.curveTo(QPointF(x, y + 1), QPointF(24, y - 3), QPointF(24, y + 2));
    }
    return path;
}

std::vector<ShapeCase> shapeCases()
{
    // Besides ordinary outlines the list holds the degenerate ones: a rectangle given from its far
    // corner, which covers x 18 to 40 and y 16 to 30, a polygon of one point, and a polygon and a
    // path with nothing in them. They must agree with their paths too, so a new kind of Shape
    // belongs here to be covered by both loops.
    return {
        { "rect", Shape::rect(QRectF(4, 6, 30, 18)) },
        { "rect of negative size", Shape::rect(QRectF(40, 30, -22, -14)) },
        { "circle", Shape::ellipse(QRectF(10.5, 8.5, 27, 27)) },
        { "ellipse", Shape::ellipse(QRectF(5, 10, 36, 17)) },
        { "line", Shape::line(QPointF(3, 4), QPointF(41, 33)) },
        { "polyline", Shape::polyline(QPolygonF { { 4, 4 }, { 40, 10 }, { 12, 38 }, { 36, 36 } }) },
        { "crossing polygon", Shape::polygon(QPolygonF { { 4, 4 }, { 40, 40 }, { 40, 4 }, { 4, 40 }, { 22, 2 } }) },
        { "polygon of one point", Shape::polygon(QPolygonF { { 10, 10 } }) },
        { "polygon without points", Shape::polygon({}) },
        { "path of crossing curves", Shape::bezierPath(crossingCurves()) },
        { "path stroked in pieces", Shape::bezierPath(zigzagOfCurves()) },
        { "empty path", Shape::bezierPath(BezierPath()) },
    };
}

// A turned, stretched and translucent drawing of 48 × 48 pixels, so that
// every edge is antialiased and the context's alpha is in play; with a
// shadow, the drawing goes offscreen and only what it covers casts one.
QImage drawn(const std::function<void(GraphicsContext &, const AffineTransform &)> &paint, bool shadowed = false)
{
    auto bitmap = platform::BitmapContext::create(QSize(48, 48), platform::BitmapFormat::PremultipliedARGB32);
    // Set before paint runs, so the alpha applies to the Shape drawing and to the path drawing
    // alike.
    bitmap->setAlpha(0.7);
    if (shadowed)
        bitmap->setShadow({ QSizeF(3, -2), 2.0, QColor(0, 0, 90, 160) });
    // The two translations keep the centre (24, 24) where it is while the rest turns and stretches
    // around it. The placement is handed to paint and not applied here, because Shape takes it as
    // an argument whereas a path needs it concatenated to the context.
    AffineTransform placement;
    placement.translate(24, 24);
    placement.rotateByDegrees(17);
    placement.scale(1.1, 0.9);
    placement.translate(-24, -24);
    paint(*bitmap, placement);
    return bitmap->makeImage();
}

// The largest difference of a colour channel between two drawings, and on
// how many pixels they differ at all.
std::pair<int, int> difference(const QImage &a, const QImage &b)
{
    // The loops run over the size of the first image, so the second must be at least as large; the
    // images from drawn() all are 48 × 48.
    int largest = 0, pixels = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Pixels of (10, 20, 30, 255) and (10, 25, 28, 255) give 5, the widest gap of the four
            // channels, and count as one differing pixel.
            const int channel = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                           std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
            largest = std::max(largest, channel);
            pixels += channel > 0;
        }
    return { largest, pixels };
}

} // namespace

TEST(Shape, TellsThePathsElementsAndBoundsWithoutMakingIt)
{
    for (const ShapeCase &test : shapeCases()) {
        SCOPED_TRACE(test.name);
        const BezierPath path = test.shape.path();
        EXPECT_EQ(test.shape.elementCount(), path.elementCount());
        // Bounds are compared only where there is an element to bound. normalized() turns a
        // rectangle of negative size into the same area with positive width and height, which is
        // the form the Shape's own bounds must have.
        if (!path.isEmpty()) {
            EXPECT_EQ(test.shape.controlPointBounds(), path.controlPointBounds().normalized());
        }
    }
    // The loop compares counts and bounds, which different paths could share; these three compare
    // the whole paths.
    EXPECT_EQ(Shape::rect(QRectF(1, 2, 3, 4)).path(), BezierPath::withRect(QRectF(1, 2, 3, 4)));
    EXPECT_EQ(Shape::ellipse(QRectF(1, 2, 3, 4)).path(), BezierPath::withOvalInRect(QRectF(1, 2, 3, 4)));
    EXPECT_EQ(Shape::bezierPath(crossingCurves()).path(), crossingCurves());
}

// The painter's own calls draw the pixels that the same outline drawn as a
// path does, filled under either rule and stroked with every cap and join.
TEST(Shape, DrawsThePixelsOfItsPath)
{
    // Both colours are translucent, so an area painted twice by one of the two ways would come out
    // denser and show up as a difference.
    const QColor fill(30, 140, 220, 200);
    const QColor stroke(200, 40, 20, 230);
    // The widths include 0, for which Shape and path must also agree. The first style has the low
    // miter limit of 4, so that sharp corners can reach it.
    const std::vector<LineStyle> lineStyles {
        { 3.0, platform::LineCapStyle::Butt, platform::LineJoinStyle::Miter, 4.0 },
        { 4.5, platform::LineCapStyle::Round, platform::LineJoinStyle::Round, 10.0 },
        { 2.0, platform::LineCapStyle::Square, platform::LineJoinStyle::Bevel, 10.0 },
        { 0.0, platform::LineCapStyle::Butt, platform::LineJoinStyle::Miter, 10.0 },
    };
    for (const ShapeCase &test : shapeCases())
        for (const bool shadowed : { false, true }) {
            SCOPED_TRACE(std::string(test.name) + (shadowed ? ", shadowed" : ""));
            // The rule is an argument of Shape::fill but a property of the path, so the path
            // drawing has to set it on its copy. It matters for the outlines that cross
            // themselves.
            for (const WindingRule rule : { WindingRule::NonZero, WindingRule::EvenOdd }) {
                const QImage asShape = drawn(
                    [&](GraphicsContext &context, const AffineTransform &placement) {
                        test.shape.fill(context, placement, fill, rule);
                    },
                    shadowed);
                const QImage asPath = drawn(
                    [&](GraphicsContext &context, const AffineTransform &placement) {
                        BezierPath path = test.shape.path();
                        path.setWindingRule(rule);
                        context.concat(placement);
                        context.setFillColor(fill);
                        context.fillPath(path);
                    },
                    shadowed);
                // The tolerance is zero: one channel off by one step in one pixel fails. The pixel
                // count serves the message, where it tells a stray edge pixel from a wrong area.
                const auto [largest, pixels] = difference(asShape, asPath);
                EXPECT_EQ(largest, 0) << pixels << " pixels; filled, even-odd: " << (rule == WindingRule::EvenOdd);
            }
            for (const LineStyle &style : lineStyles) {
                const QImage asShape = drawn(
                    [&](GraphicsContext &context, const AffineTransform &placement) {
                        test.shape.stroke(context, placement, stroke, style);
                    },
                    shadowed);
                const QImage asPath = drawn(
                    [&](GraphicsContext &context, const AffineTransform &placement) {
                        BezierPath path = test.shape.path();
                        path.setLineWidth(style.width);
                        path.setLineCapStyle(style.cap);
                        path.setLineJoinStyle(style.join);
                        path.setMiterLimit(style.miterLimit);
                        context.concat(placement);
                        context.setStrokeColor(stroke);
                        context.strokePath(path);
                    },
                    shadowed);
                const auto [largest, pixels] = difference(asShape, asPath);
                EXPECT_EQ(largest, 0) << pixels << " pixels; stroked " << style.width << " wide";
            }
        }
}

// A path filled with a gradient's brush has the pixels of the context's own
// gradient fill of it, the gradient turned into the path's coordinates.
TEST(Shape, AGradientsBrushFillsAPathAsTheContextsGradientFillDoes)
{
    const platform::Gradient gradient({ { 0.0, QColor(250, 240, 20) }, { 1.0, QColor(20, 60, 200, 120) } },
                                      platform::GradientInterpolation::Straight);
    const auto bothEnds = platform::GradientDrawingOption::DrawsBeforeStartLocation
        | platform::GradientDrawingOption::DrawsAfterEndLocation;
    // Puts the gradient's origin at (6, 4) in the path's coordinates and turns its axis, so a
    // brush that ignored this transform, or applied it in the wrong order with the placement,
    // would not match.
    AffineTransform gradientToPath;
    gradientToPath.translate(6, 4);
    gradientToPath.rotateByDegrees(-25);
    const BezierPath path = crossingCurves();
    const auto linear = gradient.linearBrush(QPointF(0, 0), QPointF(30, 12), bothEnds, gradientToPath);
    const auto radial = gradient.radialBrush(QPointF(16, 18), 0.0, QPointF(20, 20), 22, bothEnds, gradientToPath);
    // Both brushes are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(linear && radial);
    EXPECT_FALSE(gradient.linearBrush(QPointF(0, 0), QPointF(30, 12), {}, gradientToPath))
        << "a gradient that stops at its ends paints only between them";
    // Scaling x by 0 flattens the plane to a line and has no inverse, so no brush is expected for
    // it.
    EXPECT_FALSE(gradient.linearBrush(QPointF(0, 0), QPointF(30, 12), bothEnds, AffineTransform::scaling(0, 1)));

    for (const bool shadowed : { false, true }) {
        SCOPED_TRACE(shadowed ? "shadowed" : "plain");
        // Linear first, radial second; byContext below keeps the same order because the comparison
        // pairs them by index.
        const QImage asShape[] = {
            drawn([&](GraphicsContext &context, const AffineTransform &placement) {
                Shape::bezierPath(path).fill(context, placement, *linear, WindingRule::EvenOdd);
            },
                  shadowed),
            drawn([&](GraphicsContext &context, const AffineTransform &placement) {
                Shape::bezierPath(path).fill(context, placement, *radial, WindingRule::EvenOdd);
            },
                  shadowed),
        };
        BezierPath evenOdd = path;
        evenOdd.setWindingRule(WindingRule::EvenOdd);
        const QImage byContext[] = {
            drawn([&](GraphicsContext &context, const AffineTransform &placement) {
                context.concat(placement);
                context.fillPathWithLinearGradient(evenOdd, gradient, QPointF(0, 0), QPointF(30, 12), bothEnds,
                                                   gradientToPath);
            },
                  shadowed),
            drawn([&](GraphicsContext &context, const AffineTransform &placement) {
                context.concat(placement);
                context.fillPathWithRadialGradient(evenOdd, gradient, QPointF(16, 18), 0.0, QPointF(20, 20), 22,
                                                   bothEnds, gradientToPath);
            },
                  shadowed),
        };
        for (int i = 0; i < 2; ++i) {
            const auto [largest, pixels] = difference(asShape[i], byContext[i]);
            EXPECT_EQ(largest, 0) << pixels << " pixels; " << (i ? "radial" : "linear");
            // Two blank images would also be equal, so the drawing must differ from an empty one
            // in more than 400 of its 2304 pixels.
            EXPECT_GT(difference(asShape[i], drawn([](GraphicsContext &, const AffineTransform &) {})).second, 400);
        }
    }
}

TEST(Shape, LeavesTheContextsStateAsItWas)
{
    auto bitmap = platform::BitmapContext::create(QSize(8, 8), platform::BitmapFormat::PremultipliedARGB32);
    // A shifted origin and two colours unlike those drawn with below, so that a reset to defaults
    // is noticed as well as a leftover.
    bitmap->translate(2, 3);
    bitmap->setFillColor(Qt::green);
    bitmap->setStrokeColor(Qt::yellow);
    const QTransform before = bitmap->deviceTransform();
    AffineTransform turned;
    turned.rotateByDegrees(30);
    // The calls mix fills and strokes of a rectangle, an ellipse and paths, including the one
    // stroked in pieces, since each may reach the context by another route.
    Shape::rect(QRectF(0, 0, 4, 4)).fill(*bitmap, turned, Qt::red, WindingRule::NonZero);
    Shape::ellipse(QRectF(0, 0, 4, 4)).stroke(*bitmap, turned, Qt::blue, {});
    Shape::bezierPath(crossingCurves()).fill(*bitmap, turned, Qt::red, WindingRule::EvenOdd);
    Shape::bezierPath(zigzagOfCurves()).stroke(*bitmap, turned, Qt::blue, {});
    // QTransform compares its elements exactly, so a rotation undone by turning back, with its
    // rounding error, could fail here.
    EXPECT_EQ(bitmap->deviceTransform(), before);
    EXPECT_EQ(bitmap->fillColor(), QColor(Qt::green));
    EXPECT_EQ(bitmap->strokeColor(), QColor(Qt::yellow));
}
