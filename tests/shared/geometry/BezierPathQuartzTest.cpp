/*
 * These tests check the conversion between platform paths, painter paths and the path held by a
 * graphics context, and then the two inverse clips. Path results are compared as the text that
 * describe gives or element by element. Clips and line attributes are judged by drawing into a
 * small bitmap and probing the alpha of single pixels. Functions that take no context work on the
 * one a GraphicsContext::Scope has made current, so the scope must be open before they are called.
 */
#include "shared/geometry/BezierPathQuartz.h"

#include "GeometryTestSupport.h"

#include "platform/graphics/BitmapContext.h"
#include "testsupport/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

using geometrytest::describe;
using geometrytest::polyline;
using platform::BezierPath;
using platform::BitmapContext;
using platform::GraphicsContext;
using pixelprobe::alphaAt;

std::unique_ptr<BitmapContext> makeBitmap(int size)
{
    auto bitmap = BitmapContext::create(QSize(size, size), platform::BitmapFormat::PremultipliedARGB32, false);
    EXPECT_TRUE(bitmap);
    return bitmap;
}

TEST(QuartzPath, ClosesTheLastSubpathOnly)
{
    BezierPath path = polyline({ { 0, 0 }, { 4, 0 }, { 0, 3 } });
    path.moveTo({ 10, 10 });
    path.lineTo({ 20, 10 });
    BezierPath closed = path;
    closed.closePath();
    EXPECT_TRUE(*geometry::quartzPath(path) == closed.toPainterPath());
    // A painter path has no close element, so the added close shows up as a line back to 10 10.
    // The triangle before it gets no such line, and mutableQuartzPath adds none at all.
    EXPECT_EQ(describe(BezierPath::fromPainterPath(*geometry::quartzPath(path))),
              "M 0 0 L 4 0 L 0 3 M 10 10 L 20 10 L 10 10");
    EXPECT_EQ(
        describe(BezierPath::fromPainterPath(*geometry::mutableQuartzPath(path))), "M 0 0 L 4 0 L 0 3 M 10 10 L 20 10");
}

// An open path that ends where it started stays open in every form that
// adds no close.
TEST(QuartzPath, OpenPathsEndingAtTheirStartStayOpen)
{
    BezierPath path;
    path.moveTo({ 0.1, 0.2 });
    // The comparisons below are exact, so coordinates such as 3.3333333333333335 would expose any
    // loss of precision on the round trip.
    path.curveTo({ 9.75, 3.3333333333333335 }, { 2, 8 }, { 6, 8 });
    path.lineTo({ 0.1, 0.2 });
    EXPECT_EQ(geometry::bezierPathWithCGPath(*geometry::mutableQuartzPath(path)), path);
    EXPECT_EQ(geometry::bezierPathWithCGPath(geometry::getCGPath(path)), path);

    // Set into a context it gets the close that the context's form adds, and
    // keeps every element.
    auto bitmap = makeBitmap(10);
    geometry::setQuartzPathInContext(path, *bitmap, true);
    BezierPath closed = path;
    closed.closePath();
    EXPECT_EQ(geometry::bezierPathWithPathFromContext(*bitmap), closed);
    // Move, curve, line and the added close: a curve counts as one element here.
    EXPECT_EQ(closed.elementCount(), 4);
}

TEST(QuartzPath, LeavesClosedPathsAndLoneMovesAlone)
{
    const BezierPath square = BezierPath::withRect({ 0, 0, 2, 2 });
    // An equal count shows that an already closed path gets no second close.
    EXPECT_EQ(geometry::quartzPath(square)->elementCount(), square.toPainterPath().elementCount());
    BezierPath lone;
    lone.moveTo({ 3, 3 });
    EXPECT_EQ(geometry::quartzPath(lone)->elementCount(), 1);
}

TEST(QuartzPath, EmptyPaths)
{
    EXPECT_FALSE(geometry::quartzPath(BezierPath()));
    EXPECT_FALSE(geometry::mutableQuartzPath(BezierPath()));
    EXPECT_TRUE(geometry::getCGPath(BezierPath()).isEmpty());
}

TEST(QuartzPath, ValidPathsHaveArea)
{
    EXPECT_FALSE(geometry::isValidPath(BezierPath()));
    // Both sides of the bounding box must be non-zero: this line spans 10 by 0 and fails, while
    // the slanted one below spans 10 by 1 and passes.
    EXPECT_FALSE(geometry::isValidPath(polyline({ { 0, 5 }, { 10, 5 } })));
    EXPECT_FALSE(geometry::isValidPath(polyline({ { 5, 0 }, { 5, 10 } })));
    EXPECT_TRUE(geometry::isValidPath(polyline({ { 0, 0 }, { 10, 1 } })));
}

TEST(QuartzPath, ValidOpenPathsHaveExtent)
{
    EXPECT_FALSE(geometry::isValidOpenPath(BezierPath()));
    // One non-zero side is enough for an open path, so only the line whose two points coincide
    // fails.
    EXPECT_FALSE(geometry::isValidOpenPath(polyline({ { 5, 5 }, { 5, 5 } })));
    EXPECT_TRUE(geometry::isValidOpenPath(polyline({ { 0, 5 }, { 10, 5 } })));
    EXPECT_TRUE(geometry::isValidOpenPath(polyline({ { 5, 0 }, { 5, 10 } })));
    EXPECT_TRUE(geometry::isValidOpenPath(polyline({ { 0, 0 }, { 10, 1 } })));
}

TEST(QuartzPath, ReadsPainterPathsBack)
{
    QPainterPath painted;
    painted.moveTo(0, 0);
    painted.lineTo(4, 0);
    painted.lineTo(4, 4);
    painted.closeSubpath();
    painted.moveTo(10, 0);
    // Each cubic control point lies two thirds of the way from an end point to the quadratic's
    // control: 10 + 2/3 · 5 = 13.3333, 20 − 2/3 · 5 = 16.6667 and 2/3 · 10 = 6.66667.
    painted.quadTo(15, 10, 20, 0);
    painted.setFillRule(Qt::OddEvenFill);
    const BezierPath path = geometry::bezierPathWithCGPath(painted);
    // The painter closes with a line back to the start and keeps a quadratic
    // as its exact cubic.
    EXPECT_EQ(describe(path), "M 0 0 L 4 0 L 4 4 L 0 0 M 10 0 C 13.3333 6.66667 16.6667 6.66667 20 0");
    EXPECT_EQ(path.windingRule(), platform::WindingRule::EvenOdd);
}

TEST(QuartzContext, WithoutACurrentContextNothingIsSet)
{
    EXPECT_EQ(geometry::setQuartzPath(polyline({ { 0, 0 }, { 1, 1 } })), nullptr);
}

TEST(QuartzContext, SetsThePathAndItsLineAttributes)
{
    auto bitmap = makeBitmap(60);
    GraphicsContext::Scope scope(*bitmap);
    // A leftover path in the context: its absence from the description below shows that
    // setQuartzPath starts anew instead of appending.
    bitmap->addPath(BezierPath::withRect({ 50, 50, 5, 5 }));

    BezierPath path = polyline({ { 0, 0 }, { 4, 0 }, { 0, 3 } });
    path.setLineWidth(4);
    // Ten on, ten off along the rect's edge: x from 10 to 20 is painted and 20 to 30 is a gap, so
    // column 15 has ink and column 25 none. The width of 4 reaches 2 to each side of the edge at
    // 10, which covers rows 8 and 11.
    path.setLineDash({ 10, 10 }, 0);
    EXPECT_EQ(geometry::setQuartzPath(path), bitmap.get());
    EXPECT_EQ(describe(geometry::bezierPathWithPathFromContext(*bitmap)), "M 0 0 L 4 0 L 0 3 Z");
    EXPECT_EQ(bitmap->lineWidth(), 4);

    // The context strokes rects with the path's width and dash.
    bitmap->strokeRect({ 10, 10, 40, 40 });
    const QImage image = bitmap->makeImage();
    EXPECT_GT(alphaAt(image, 15, 11), 200);
    EXPECT_GT(alphaAt(image, 15, 8), 200);
    EXPECT_EQ(alphaAt(image, 25, 10), 0);
}

TEST(QuartzContext, AddsToTheCurrentPathUnlessNew)
{
    auto bitmap = makeBitmap(10);
    geometry::setQuartzPathInContext(polyline({ { 0, 0 }, { 1, 0 } }), *bitmap, true);
    geometry::setQuartzPathInContext(polyline({ { 5, 5 }, { 6, 5 } }), *bitmap, false);
    // Each call closes the path it brings, so both subpaths end in Z.
    EXPECT_EQ(describe(geometry::bezierPathWithPathFromContext(*bitmap)), "M 0 0 L 1 0 Z M 5 5 L 6 5 Z");
    // An empty path set as new still clears what the context held.
    geometry::setQuartzPathInContext(BezierPath(), *bitmap, true);
    EXPECT_TRUE(bitmap->currentPath().isEmpty());
}

// --- Inverse clips ---------------------------------------------------------------------

BezierPath circleClip()
{
    return BezierPath::withOvalInRect({ 0, 0, 40, 40 });
}

// Fills the whole bitmap after the circle clip and then the given clip are applied, so a pixel's
// alpha tells whether the final clip lets it through.
QImage filledAfter(const std::function<void(BitmapContext &)> &clip)
{
    auto bitmap = makeBitmap(50);
    GraphicsContext::Scope scope(*bitmap);
    bitmap->clipToPath(circleClip());
    clip(*bitmap);
    bitmap->fillRect({ 0, 0, 50, 50 });
    return bitmap->makeImage();
}

TEST(InverseClip, AddReplacesTheClipByItsBoxMinusThePath)
{
    const QImage image = filledAfter([](BitmapContext &) {
        geometry::addInverseClip(BezierPath::withRect({ 15, 15, 10, 10 }));
    });
    EXPECT_EQ(alphaAt(image, 20, 20), 0);  // the cut-out
    EXPECT_GT(alphaAt(image, 8, 20), 200); // inside both
    EXPECT_GT(alphaAt(image, 1, 1), 200);  // outside the circle but in its box: the circle is lost
    EXPECT_EQ(alphaAt(image, 45, 45), 0);  // outside the box
}

TEST(InverseClip, SumNarrowsTheClip)
{
    const QImage image = filledAfter([](BitmapContext &) {
        geometry::sumInverseClip(BezierPath::withRect({ 15, 15, 10, 10 }));
    });
    EXPECT_EQ(alphaAt(image, 20, 20), 0);
    EXPECT_GT(alphaAt(image, 8, 20), 200);
    // The pixel at 1, 1 is about 27 from the circle's centre at 20, 20, beyond the radius of 20,
    // so it stays empty only if the circle still clips.
    EXPECT_EQ(alphaAt(image, 1, 1), 0);
    EXPECT_EQ(alphaAt(image, 45, 45), 0);
}

TEST(InverseClip, IgnoresTheWindingRuleOfThePath)
{
    // Two nested squares of one orientation: the inner one is inside the
    // path under the non-zero rule, but the cut-out follows even-odd.
    BezierPath nested = BezierPath::withRect({ 10, 10, 20, 20 });
    nested.appendRect({ 15, 15, 10, 10 });
    const QImage image = filledAfter([&](BitmapContext &) { geometry::sumInverseClip(nested); });
    // 12, 12 lies in the outer square only, an odd count, and is cut out; 20, 20 lies in both, an
    // even count, and is filled. Both are inside the circle, so the cut-out alone makes the
    // difference.
    EXPECT_EQ(alphaAt(image, 12, 12), 0);
    EXPECT_GT(alphaAt(image, 20, 20), 200);
}

} // namespace
