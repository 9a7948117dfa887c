/*
 * Checks the path functions of the geometry namespace on small paths whose results can be worked
 * out by hand. Most tests build a path with polyline, run one function on it and compare the
 * result with a path string, either within a tolerance or as the text that describe gives. The
 * table-driven groups keep one row per case and run a single test body over the rows. Where points
 * are random or too many to list, the checks fall back on bounds, element counts, element types
 * and containment. No graphics context is made current here, so the functions have to manage
 * without one.
 */
#include "shared/geometry/BezierPathTransforms.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using geometrytest::describe;
using geometrytest::expectPathNear;
using geometrytest::expectPointNear;
using geometrytest::polyline;
using platform::BezierPath;
using platform::PathElement;

BezierPath square(qreal side)
{
    return polyline({ { 0, 0 }, { side, 0 }, { side, side }, { 0, side } }, true);
}

// --- Copies under a transform ---------------------------------------------------------

struct CopyCase
{
    const char *name;
    std::function<BezierPath(const BezierPath &)> operation;
    const char *expected;
};

using TransformedCopy = testsupport::CaseTest<CopyCase>;

// Bounds (0, 0, 10, 4), centre (5, 2).
TEST_P(TransformedCopy, MapsEveryPointAndKeepsTheAttributes)
{
    // The middle point lies off the centre on both axes and off the line between the ends, so a
    // wrong pivot, a swapped axis or a wrong direction of rotation shows up in the result.
    BezierPath path = polyline({ { 0, 0 }, { 2, 1 }, { 10, 4 } });
    path.setLineWidth(3);
    path.setWindingRule(platform::WindingRule::EvenOdd);
    const BezierPath result = GetParam().operation(path);
    expectPathNear(result, GetParam().expected);
    EXPECT_EQ(result.lineWidth(), 3);
    EXPECT_EQ(result.windingRule(), platform::WindingRule::EvenOdd);
}

// The pivot is the centre of the bounds unless a row passes a point. Scaling by 2 about (5, 2)
// takes (2, 1) to 5 − 3 × 2 = −1 and 2 − 1 × 2 = 0. An inset becomes one scale per axis: 1 off
// each side of 10 × 4 gives 8/10 and 2/4, so (2, 1) goes to 5 − 3 × 0.8 = 2.6 and 2 − 1 × 0.5 =
// 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, TransformedCopy,
                         testing::Values(
                             CopyCase { "scale 1", [](const BezierPath &p) { return geometry::scaledPath(p, 1); }, "M 0 0 L 2 1 L 10 4" },
                             CopyCase { "scale 2 about the centre", [](const BezierPath &p) { return geometry::scaledPath(p, 2); },
                                        "M -5 -2 L -1 0 L 15 6" },
                             CopyCase { "scale about a point",
                                        [](const BezierPath &p) {
                                            // With the origin as pivot (2, 1) is simply halved;
                                            // about the centre it would go to (3.5, 1.5).
                                            return geometry::scaledPath(p, 0.5, { 0, 0 });
                                        },
                                        "M 0 0 L 1 0.5 L 5 2" },
                             CopyCase { "rotate 0", [](const BezierPath &p) { return geometry::rotatedPath(p, 0); }, "M 0 0 L 2 1 L 10 4" },
                             CopyCase { "rotate half a turn", [](const BezierPath &p) { return geometry::rotatedPath(p, M_PI); },
                                        "M 10 4 L 8 3 L 0 0" },
                             CopyCase { "rotate about a point",
                                        [](const BezierPath &p) {
                                            // A positive angle turns +x towards +y: a quarter turn
                                            // takes (x, y) to (−y, x), so (10, 4) becomes (−4,
                                            // 10).
                                            return geometry::rotatedPath(p, M_PI / 2, { 0, 0 });
                                        },
                                        "M 0 0 L -1 2 L -4 10" },
                             CopyCase { "flip horizontally", [](const BezierPath &p) { return geometry::horizontallyFlippedPath(p); },
                                        "M 10 0 L 8 1 L 0 4" },
                             CopyCase { "flip vertically", [](const BezierPath &p) { return geometry::verticallyFlippedPath(p); },
                                        "M 0 4 L 2 3 L 10 0" },
                             CopyCase { "flip about a point",
                                        [](const BezierPath &p) {
                                            // The mirror is the line y = 1, so y becomes 2 − y and
                                            // 4 goes to −2. The x of the point passed in plays no
                                            // part.
                                            return geometry::verticallyFlippedPathAboutPoint(p, { 0, 1 });
                                        },
                                        "M 0 2 L 2 1 L 10 -2" },
                             CopyCase {
                                 "inset 1", [](const BezierPath &p) { return geometry::insetPathBy(p, 1); }, "M 1 1 L 2.6 1.5 L 9 3" },
                             CopyCase { "inset -1 grows", [](const BezierPath &p) { return geometry::insetPathBy(p, -1); },
                                        "M -1 -1 L 1.4 0.5 L 11 5" }),
                         testsupport::CaseName());

// The scale for an axis of no extent would be (0 − 2) / 0. That axis has to keep its coordinates,
// so y stays 3 while x still shrinks by 0.8 about 5.
TEST(TransformedCopy, InsetOfAFlatPathKeepsItsFlatAxis)
{
    // Bounds (0, 0, 10, 20): 0.8 horizontally, 0.9 vertically about (5, 10).
    expectPathNear(geometry::insetPathBy(polyline({ { 0, 0 }, { 10, 20 } }), 1), "M 1 1 L 9 19", 1e-9);
    // A horizontal line has no height to scale.
    expectPathNear(geometry::insetPathBy(polyline({ { 0, 3 }, { 10, 3 } }), 1), "M 1 3 L 9 3", 1e-9);
}

TEST(CanonicalTransform, MapsTheBoundsOntoTheUnitSquare)
{
    // Each axis is centred and divided by its own extent: x = 10 gives (10 − 30) / 40 = −0.5, and
    // y = 20 gives (20 − 25) / 10 = −0.5.
    const BezierPath rect = BezierPath::withRect({ 10, 20, 40, 10 });
    const platform::AffineTransform transform = geometry::cannonicalTransformForPath(&rect);
    expectPointNear(transform.transformPoint({ 10, 20 }), { -0.5, -0.5 });
    expectPointNear(transform.transformPoint({ 50, 30 }), { 0.5, 0.5 });
    expectPointNear(transform.transformPoint({ 30, 25 }), { 0, 0 });

    // No height: y is moved, not scaled, and the line lands on −0.5.
    const BezierPath line = polyline({ { 10, 7 }, { 30, 7 } });
    // x = 20 is the middle of 10 … 30 and maps to 0, while y = 7 is only shifted by −7.5.
    expectPointNear(geometry::cannonicalTransformForPath(&line).transformPoint({ 20, 7 }), { 0, -0.5 });
    // A null path still yields a usable transform, which moves by (−0.5, −0.5) and does not scale.
    expectPointNear(geometry::cannonicalTransformForPath(nullptr).transformPoint({ 0, 1 }), { -0.5, 0.5 });
}

// --- Sideways offsets -----------------------------------------------------------------------

TEST(SidewaysOffset, PushesPointsToTheLeftOfTheirDirection)
{
    // Left is meant with y pointing up: along +x a positive offset raises y, a negative one lowers
    // it.
    expectPathNear(geometry::paralleloidPathWithOffset(polyline({ { 0, 0 }, { 10, 0 } }), 2), "M 0 2 L 10 2");
    expectPathNear(geometry::paralleloidPathWithOffset2(polyline({ { 0, 0 }, { 10, 0 } }), -2), "M 0 -2 L 10 -2");
    // The offset runs from the starting to the ending value along the path, so the middle point
    // gets the mean, (0 + 4) / 2 = 2. The second variant below is checked with the values swapped.
    expectPathNear(geometry::offsetPathWithStartingOffset(polyline({ { 0, 0 }, { 10, 0 }, { 20, 0 } }), 0, 4),
                   "M 0 0 L 10 2 L 20 4");
    expectPathNear(geometry::offsetPathWithStartingOffset2(polyline({ { 0, 0 }, { 10, 0 }, { 20, 0 } }), 4, 0),
                   "M 0 4 L 10 2 L 20 0");

    // A curve's first handle moves with the point before it, its second
    // handle and end point with its end. Each point is pushed across the
    // segment that leaves it: the line's end across the closing segment.
    BezierPath curve;
    curve.moveTo({ 0, 0 });
    // curveTo takes the end point first and then the two handles, whereas the path strings list
    // the handles first and the end point last.
    curve.curveTo({ 10, 0 }, { 0, 10 }, { 10, 10 });
    curve.lineTo({ 20, 0 });
    curve.closePath();
    // The start leaves upwards towards its handle (0, 10), so left is −x and both move to x = −1.
    // The curve's end leaves along +x and rises by 1 with its second handle. The point (20, 0)
    // leaves along −x towards the start, so its left is downwards, giving (20, −1).
    expectPathNear(geometry::paralleloidPathWithOffset(curve, 1), "M -1 0 C -1 10 10 11 10 1 L 20 -1 Z");
    EXPECT_TRUE(geometry::paralleloidPathWithOffset(BezierPath(), 1).isEmpty());
}

// A lone point has no segment to give it a direction. It is pushed as if it ran along +x, by the
// starting offset alone: 3 + 2 = 5, and the ending offset of 6 has no effect.
TEST(SidewaysOffset, ASingleElementTakesTheStartingOffset)
{
    BezierPath move;
    move.moveTo({ 3, 3 });
    expectPathNear(geometry::offsetPathWithStartingOffset(move, 2, 6), "M 3 5");
    expectPathNear(geometry::paralleloidPathWithOffset(move, 1), "M 3 4");
}

// --- Random and rough outlines --------------------------------------------------------------------

TEST(RandomisedPoints, MoveOnlyLinesAndCurvesByHalfTheAmount)
{
    // Control-point bounds 48 × 96: an amount of 0 stands for 2.
    BezierPath path;
    path.setLineWidth(5);
    // The moves come at every 25th point, including 75, which is also a multiple of 3 but takes
    // the first branch. That leaves 32 curves and 64 lines, or 160 points that may move. The
    // handles sit only 0.1 from their points and so do not widen the bounds.
    for (int i = 0; i <= 100; ++i) {
        const QPointF p(48.0 * (i % 2), 96.0 * i / 100.0);
        if (i % 25 == 0)
            path.moveTo(p);
        else if (i % 3 == 0)
            path.curveTo(p, p + QPointF(0, 0.1), p - QPointF(0, 0.1));
        else
            path.lineTo(p);
    }
    const BezierPath randomised = geometry::bezierPathByRandomisingPoints(path, 0);
    // An assertion, because the loop below walks both paths by the same index.
    ASSERT_EQ(randomised.elementCount(), path.elementCount());
    EXPECT_EQ(randomised.lineWidth(), 5);
    qreal largest = 0.0;
    std::array<QPointF, 3> before, after;
    for (int i = 0; i < path.elementCount(); ++i) {
        const PathElement type = path.elementAt(i, before);
        ASSERT_EQ(randomised.elementAt(i, after), type);
        // elementAt fills three points for a curve and one for a move or a line, so the later
        // entries of the arrays may be left over from an earlier element.
        for (int k = 0; k < (type == PathElement::CurveTo ? 3 : 1); ++k) {
            const QPointF moved = after[k] - before[k];
            if (type == PathElement::MoveTo) {
                // Exact equality is right here: the points of a move are not to be touched at all.
                EXPECT_EQ(moved, QPointF()) << i;
            }
            largest = std::max({ largest, std::abs(moved.x()), std::abs(moved.y()) });
        }
    }
    // An amount of 2 allows at most 1 either way on each axis. The lower limit below shows that
    // the full amount was used: among 320 evenly spread coordinates it is practically impossible
    // that none moves by more than 0.5.
    EXPECT_LE(largest, 1.0);
    EXPECT_GT(largest, 0.5);
}

TEST(RoughenedOutline, IsAFlattenedOutlineThatTouchesNoOtherPath)
{
    BezierPath path;
    path.moveTo({ 0, 0 });
    path.curveTo({ 100, 0 }, { 30, 60 }, { 70, 60 });
    path.setLineWidth(8);
    const qreal flatness = path.flatness();

    // Without roughness the result has to equal the plain outline exactly, curves included.
    EXPECT_EQ(geometry::bezierPathWithRoughenedStrokeOutline(path, 0), geometry::strokedPath(path));
    const BezierPath rough = geometry::bezierPathWithRoughenedStrokeOutline(path, 1);
    ASSERT_GT(rough.elementCount(), 20);
    for (int i = 0; i < rough.elementCount(); ++i)
        EXPECT_NE(rough.elementAt(i), PathElement::CurveTo) << i;
    // Roughness 1 may move a point by up to half a unit, so the outline's bounds are widened by
    // 0.5 on each side before the comparison.
    const QRectF outline = geometry::strokedPath(path).bounds();
    EXPECT_TRUE(outline.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rough.bounds()));
    // Flattening depends on a flatness setting. Neither the caller's path nor the value that new
    // paths start with may come back changed.
    EXPECT_EQ(path.flatness(), flatness);
    EXPECT_EQ(BezierPath().flatness(), BezierPath::kDefaultFlatness);
}

// --- Fragments, zig-zags and waves -------------------------------------------------------------------

TEST(FragmentedLines, CutLinesIntoWholeFragments)
{
    // Three whole fragments fit into 10 and the remaining 1 is dropped. In the next case the
    // second line is measured from its own start (10, 0), which puts its fragment at (10, 3), yet
    // it is drawn from (9, 0), where the first line stopped.
    expectPathNear(geometry::bezierPathWithFragmentedLineSegments(polyline({ { 0, 0 }, { 10, 0 } }), 3),
                   "M 0 0 L 3 0 L 6 0 L 9 0");
    // The next line continues from the last fragment; one that falls on a
    // multiple ends on its own point.
    expectPathNear(geometry::bezierPathWithFragmentedLineSegments(polyline({ { 0, 0 }, { 10, 0 }, { 10, 5 } }), 3),
                   "M 0 0 L 3 0 L 6 0 L 9 0 L 10 3");
    // The closing segment is not cut up; the close element is carried over as it is.
    expectPathNear(geometry::bezierPathWithFragmentedLineSegments(polyline({ { 0, 0 }, { 9, 0 } }, true), 3),
                   "M 0 0 L 3 0 L 6 0 L 9 0 Z");
    // A line shorter than one fragment leaves nothing but its starting move.
    EXPECT_EQ(describe(geometry::bezierPathWithFragmentedLineSegments(polyline({ { 0, 0 }, { 2, 0 } }), 3)), "M 0 0");
}

TEST(FragmentedLines, KeepCurvesAndLinesWithoutAFragmentLength)
{
    BezierPath path = polyline({ { 0, 0 }, { 10, 0 } });
    path.curveTo({ 20, 0 }, { 12, 5 }, { 18, 5 });
    // The line stops at 8, and the curve then sets out from there with its own handles and end
    // point unchanged.
    EXPECT_EQ(describe(geometry::bezierPathWithFragmentedLineSegments(path, 4)), "M 0 0 L 4 0 L 8 0 C 12 5 18 5 20 0");
    // Lengths that cannot cut anything return the path as it was. NaN needs its own case because
    // every ordered comparison with it is false, so a plain test for length <= 0 would let it
    // through.
    for (qreal length : { 0.0, -1.0, std::nan("") })
        EXPECT_EQ(describe(geometry::bezierPathWithFragmentedLineSegments(path, length)), describe(path));
}

struct ZigCase
{
    const char *name;
    BezierPath path;
    // Distance along the path from one vertex to the next.
    qreal zig;
    const char *expected;
};

using ZigZag = testsupport::CaseTest<ZigCase>;

TEST_P(ZigZag, PutsAlternatingVerticesAlongThePath)
{
    const ZigCase &c = GetParam();
    // The last argument is how far the vertices lie off the path. They start on the right of it
    // and change sides each time.
    expectPathNear(geometry::bezierPathWithZig(c.path, c.zig, 1), c.expected);
}

// The first move is the path's own and the second starts the zig-zag. On a line of 10 the fourth
// vertex sits at the end, 10, rather than at 9, while a line of 9 stops after 6. On the square 15
// units lead to (10, 5), where the path runs upwards, so one unit to the left is (9, 5).
INSTANTIATE_TEST_SUITE_P(Cases, ZigZag,
                         testing::Values(
                             ZigCase { "ends at the end", polyline({ { 0, 0 }, { 10, 0 } }), 3, "M 0 0 M 0 -1 L 3 1 L 6 -1 L 10 1" },
                             ZigCase { "a multiple of the step", polyline({ { 0, 0 }, { 9, 0 } }), 3, "M 0 0 M 0 -1 L 3 1 L 6 -1" },
                             // On a closed path the last vertex is at the start, and it closes.
                             ZigCase { "closed", square(10), 15, "M 0 0 M 0 -1 L 9 5 L 0 -1 Z" },
                             ZigCase { "no step", polyline({ { 0, 0 }, { 10, 0 } }), 0, "M 0 0" },
                             ZigCase { "a negative step", polyline({ { 0, 0 }, { 10, 0 } }), -3, "M 0 0" },
                             // Ending on its start, a line of no length counts as closed.
                             ZigCase { "no length", polyline({ { 4, 4 }, { 4, 4 } }), 3, "M 4 4 Z" }),
                         testsupport::CaseName());

TEST(Wave, CurvesThroughTheZigZagVertices)
{
    const BezierPath line = polyline({ { 0, 0 }, { 10, 0 } });
    // With smoothness 0 the wave has to give the same straight lines as the zig-zag.
    EXPECT_EQ(
        describe(geometry::bezierPathWithWavelength(line, 3, 1, 0)), describe(geometry::bezierPathWithZig(line, 3, 1)));
    // The handles reach 0.5 along the path from each vertex, over the last span of 4 just as over
    // the spans of 3.
    expectPathNear(geometry::bezierPathWithWavelength(line, 3, 1, 0.5),
                   "M 0 0 M 0 -1 C 0.5 -1 2.5 1 3 1 C 3.5 1 5.5 -1 6 -1 C 6.5 -1 9.5 1 10 1");
    expectPathNear(geometry::bezierPathWithWavelength(line, 0, 1, 0.5), "M 0 0");
}

TEST(Wave, ClosedPathsEndWithAHalfWaveOrBackAtTheStart)
{
    // Length 40, wavelength 10: vertices at 0, 10, 20, 30 and back at 0.
    const BezierPath even = geometry::bezierPathWithWavelength(square(10), 10, 1, 0.5);
    // Two moves, four curves and the close. With an even number of spans the wave comes back on
    // the side it started from, so the last curve can end on the first vertex (0, −1).
    EXPECT_EQ(even.elementCount(), 7);
    EXPECT_EQ(even.elementAt(6), PathElement::ClosePath);
    std::array<QPointF, 3> points;
    even.elementAt(5, points);
    expectPointNear(points[2], { 0, -1 }, 1e-5);

    // Length 30, wavelength 10: the vertex at 30 is a left one; its half
    // wave lands on the end and ends the wave.
    const BezierPath odd = geometry::bezierPathWithWavelength(square(7.5), 10, 1, 0.5);
    // One curve fewer: two moves, three curves and the close.
    EXPECT_EQ(odd.elementCount(), 6);
    EXPECT_EQ(odd.elementAt(5), PathElement::ClosePath);

    // Length 35: a half wave from 30 to 32.5, then back to the start.
    const BezierPath half = geometry::bezierPathWithWavelength(square(8.75), 10, 1, 0.5);
    // The 5 units left after 30 are halved, which puts the last vertex at 32.5. It is element 4,
    // after two moves and the curves to 10 and 20; element 5 returns to the start.
    EXPECT_EQ(half.elementCount(), 7);
    // 32.5 along the square of side 8.75 is (0, 2.5) on its left side,
    // going down; the vertex lies one unit to its left.
    half.elementAt(4, points);
    expectPointNear(points[2], { 1, 2.5 }, 1e-5);
}

// --- Stroked outlines and sub-paths ------------------------------------------------------------------

TEST(StrokedPath, CoversWhatStrokingPaintsWithoutAContext)
{
    BezierPath line = polyline({ { 0, 0 }, { 10, 0 } });
    line.setLineWidth(2);
    const BezierPath butt = geometry::strokedPath(line);
    geometrytest::expectRectNear(butt.bounds(), { 0, -1, 10, 2 }, 1e-9);
    EXPECT_EQ(butt.windingRule(), platform::WindingRule::NonZero);
    line.setLineCapStyle(platform::LineCapStyle::Round);
    // Each round cap adds half the line width, 1, beyond the end points.
    geometrytest::expectRectNear(geometry::strokedPath(line).bounds(), { -1, -1, 12, 2 }, 1e-3);

    BezierPath widened = polyline({ { 0, 0 }, { 10, 0 } });
    geometrytest::expectRectNear(geometry::strokedPathWithStrokeWidth(widened, 6).bounds(), { 0, -3, 10, 6 }, 1e-9);
    // The width is set on the path passed in and stays there, so a caller's path is changed by
    // this call.
    EXPECT_EQ(widened.lineWidth(), 6);
}

TEST(StrokedPath, AnOpenPathIsNotStrokedBackToItsStart)
{
    BezierPath corner = polyline({ { 0, 0 }, { 20, 0 }, { 20, 20 } });
    corner.setLineWidth(2);
    const BezierPath outline = geometry::strokedPath(corner);
    // (10, 10) lies on the straight line from the last point back to the first, so it would be
    // covered if the outline closed the path.
    EXPECT_TRUE(outline.containsPoint({ 10, 0 }));
    EXPECT_TRUE(outline.containsPoint({ 20, 10 }));
    EXPECT_FALSE(outline.containsPoint({ 10, 10 }));
}

TEST(StrokedPath, FollowsTheDash)
{
    BezierPath line = polyline({ { 0, 0 }, { 30, 0 } });
    line.setLineWidth(2);
    // This dash counts in path units: on to 5, off to 10, on to 15. Were it multiplied by the line
    // width of 2, 7.5 would still be painted.
    line.setLineDash({ 5, 5 }, 0);
    const BezierPath outline = geometry::strokedPath(line);
    EXPECT_TRUE(outline.containsPoint({ 2.5, 0 }));
    EXPECT_FALSE(outline.containsPoint({ 7.5, 0 }));
    EXPECT_TRUE(outline.containsPoint({ 12.5, 0 }));
}

TEST(SubPaths, OnePathPerSubpathOfTwoElementsOrMore)
{
    BezierPath path = BezierPath::withRect({ 0, 0, 10, 10 });
    path.appendRect({ 20, 20, 5, 5 });
    // A trailing move on its own makes a subpath of one element, which is left out of the result.
    path.moveTo({ 50, 50 });
    path.setLineWidth(4);
    const QList<BezierPath> parts = geometry::subPaths(path);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].elementCount(), 5);
    EXPECT_EQ(describe(parts[1]), "M 20 20 L 25 20 L 25 25 L 20 25 Z");
    // The parts take over the elements only; the width of 4 is not passed on.
    EXPECT_EQ(parts[1].lineWidth(), BezierPath::kDefaultLineWidth);
    EXPECT_TRUE(geometry::subPaths(BezierPath()).isEmpty());
}

} // namespace
