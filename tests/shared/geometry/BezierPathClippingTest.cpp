/*
 * Checks the Boolean operations on paths and the conversion between paths and polygons. Results of
 * the operations are mostly judged by what they cover, since the order of the vertices is up to
 * the clipper: filledArea compares the size of the region and expectFills compares containment
 * with a hand-written predicate on a grid. The polygon tests further down look at contours, holes
 * and element counts directly. Curves are compared within a tolerance that follows from the
 * flatness.
 */
#include "shared/geometry/BezierPathClipping.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geometrytest::describe;
using geometrytest::polyline;
using platform::BezierPath;
using platform::WindingRule;

// The squares share the 5 × 5 corner from (5, 5) to (10, 10). The expected areas follow from this:
// union 100 + 100 - 25 = 175, difference 75, exclusive or 150.
const BezierPath kLower = BezierPath::withRect({ 0, 0, 10, 10 });
const BezierPath kUpper = BezierPath::withRect({ 5, 5, 10, 10 });

// The filled area of a path of closed polygons: outer contours and holes
// turn opposite ways, so their signed areas add up to it.
qreal filledArea(const BezierPath &path)
{
    // The shoelace sum gives twice the signed area of each contour. For a 10 × 10 square with a 4
    // × 4 hole it is 200 - 32 = 168 or its negative, and half of that is 84. If the hole turned
    // the same way as the outline, the result would be 116.
    qreal area = 0;
    const GPCPolygon polygon = *geometry::gpcPolygon(path);
    for (const QList<QPointF> &contour : polygon.contours) {
        for (qsizetype i = 0; i < contour.size(); ++i) {
            const QPointF &a = contour[i];
            // The index wraps round to close the contour. Where a contour already repeats its
            // start, this last edge has no length and adds nothing.
            const QPointF &b = contour[(i + 1) % contour.size()];
            area += a.x() * b.y() - b.x() * a.y();
        }
    }
    return std::abs(area) / 2;
}

// Whether the path fills exactly the points the predicate names, on a grid.
void expectFills(const BezierPath &path, const std::function<bool(QPointF)> &inside, const QRectF &area)
{
    // Samples lie at quarters and three quarters of a unit, so none falls on the whole-number
    // edges of the test's squares, where containment would be a matter of definition. The first
    // mismatch ends this helper, but the calling test goes on.
    for (qreal x = area.x() + 0.25; x < area.x() + area.width(); x += 0.5) {
        for (qreal y = area.y() + 0.25; y < area.y() + area.height(); y += 0.5)
            ASSERT_EQ(path.containsPoint({ x, y }), inside({ x, y })) << x << "," << y;
    }
}

bool inLower(QPointF p)
{
    return p.x() > 0 && p.x() < 10 && p.y() > 0 && p.y() < 10;
}

bool inUpper(QPointF p)
{
    return p.x() > 5 && p.x() < 15 && p.y() > 5 && p.y() < 15;
}

// Reaches two units or more beyond both squares on every side, so filling outside them is noticed
// as well.
const QRectF kGrid(-2, -2, 20, 20);

TEST(BooleanOperations, OverlappingSquares)
{
    const BezierPath united = geometry::pathFromUnionWithPath(kLower, kUpper);
    EXPECT_EQ(geometry::countSubPaths(united), 1);
    EXPECT_NEAR(filledArea(united), 175, 1e-9);
    expectFills(
        united, [](QPointF p) { return inLower(p) || inUpper(p); }, kGrid);

    const BezierPath shared = geometry::pathFromIntersectionWithPath(kLower, kUpper);
    geometrytest::expectRectNear(shared.bounds(), { 5, 5, 5, 5 });
    EXPECT_NEAR(filledArea(shared), 25, 1e-9);

    const BezierPath lShape = geometry::pathFromDifferenceWithPath(kLower, kUpper);
    EXPECT_NEAR(filledArea(lShape), 75, 1e-9);
    expectFills(
        lShape, [](QPointF p) { return inLower(p) && !inUpper(p); }, kGrid);

    const BezierPath pieces = geometry::pathFromExclusiveOrWithPath(kLower, kUpper);
    EXPECT_NEAR(filledArea(pieces), 150, 1e-9);
    expectFills(
        pieces, [](QPointF p) { return inLower(p) != inUpper(p); }, kGrid);
}

TEST(BooleanOperations, DisjointShapes)
{
    const BezierPath far = BezierPath::withRect({ 20, 20, 5, 5 });
    EXPECT_EQ(geometry::countSubPaths(geometry::pathFromUnionWithPath(kLower, far)), 2);
    EXPECT_TRUE(geometry::pathFromIntersectionWithPath(kLower, far).isEmpty());
    EXPECT_NEAR(filledArea(geometry::pathFromDifferenceWithPath(kLower, far)), 100, 1e-9);
}

TEST(BooleanOperations, NestedShapesMakeAHole)
{
    const BezierPath frame = geometry::pathFromDifferenceWithPath(kLower, BezierPath::withRect({ 3, 3, 4, 4 }));
    const GPCPolygon contours = *geometry::gpcPolygon(frame);
    ASSERT_EQ(contours.contours.size(), 2);
    EXPECT_EQ(frame.windingRule(), WindingRule::EvenOdd);
    // 100 - 16 = 84; the points below lie in the frame and in its hole.
    EXPECT_NEAR(filledArea(frame), 84, 1e-9);
    EXPECT_TRUE(frame.containsPoint({ 1, 1 }));
    EXPECT_FALSE(frame.containsPoint({ 5, 5 }));

    // The clipper marks the hole.
    const GPCPolygon result = gpcPolygonClip(GPCOperation::Difference, *geometry::gpcPolygon(kLower),
                                             *geometry::gpcPolygon(BezierPath::withRect({ 3, 3, 4, 4 })));
    // There is one flag for each contour. The test doesn't depend on which of the two comes first,
    // only that exactly one is a hole.
    ASSERT_EQ(result.holes.size(), 2);
    EXPECT_NE(result.holes[0], result.holes[1]);
}

TEST(BooleanOperations, HoledOperandsAreReadEvenOdd)
{
    BezierPath ring = BezierPath::withRect({ 0, 0, 10, 10 });
    ring.appendRect({ 3, 3, 4, 4 }); // same orientation: a hole only under even-odd
    const BezierPath inHole = BezierPath::withRect({ 4, 4, 2, 2 });
    // The small square lies wholly within the hole from 3 to 7. Read by the non-zero rule, the
    // ring would be solid: the intersection would be the square itself and the union below would
    // cover 100 instead of 88.
    EXPECT_TRUE(geometry::pathFromIntersectionWithPath(ring, inHole).isEmpty());
    EXPECT_FALSE(geometry::intersectsPath(ring, inHole));
    const BezierPath filled = geometry::pathFromUnionWithPath(ring, inHole);
    EXPECT_NEAR(filledArea(filled), 100 - 16 + 4, 1e-9);
}

TEST(BooleanOperations, CurvesAreFlattenedFinely)
{
    const BezierPath a = BezierPath::withOvalInRect({ 0, 0, 100, 100 });
    const BezierPath b = BezierPath::withOvalInRect({ 50, 0, 100, 100 });
    // Discs of radius 50 whose centres are 50 apart. The polygons lie within
    // the flatness, 0.1, of the outlines, so the areas are within 0.1 times
    // the outlines' length (about 210 for the lens, 420 for the union).
    const qreal r = 50, d = 50;
    // The area common to two equal circles, r their radius and d the distance of their centres:
    // 5000 · acos(0.5) - 25 · √7500, about 5236 - 2165 = 3071. The union is then about 15708 -
    // 3071 = 12637.
    const qreal lens = 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
    EXPECT_NEAR(filledArea(geometry::pathFromIntersectionWithPath(a, b)), lens, 21);
    EXPECT_NEAR(filledArea(geometry::pathFromUnionWithPath(a, b)), 2 * M_PI * r * r - lens, 42);
}

TEST(BooleanOperations, ResultsAgreeWithExactCoordinates)
{
    const BezierPath a = BezierPath::withRect({ 0.123456789, 0.987654321, 10.5, 10.25 });
    const BezierPath b = BezierPath::withRect({ 3.333333333, 4.444444444, 100, 100 });
    const QRectF shared = geometry::pathFromIntersectionWithPath(a, b).bounds();
    // The second rectangle reaches past the first, so the shared one starts at the second's corner
    // and ends at the first's far corner; its size is the difference of the two.
    geometrytest::expectRectNear(shared,
                                 { 3.333333333, 4.444444444, 0.123456789 + 10.5 - 3.333333333, 0.987654321 + 10.25 - 4.444444444 }, 1e-6);
    // Far from the origin as well.
    const BezierPath farA = BezierPath::withRect({ 100000.25, 100000.5, 10, 10 });
    const BezierPath farB = BezierPath::withRect({ 100005.125, 100005.0625, 10, 10 });
    // The width is 100010.25 - 100005.125 = 5.125 and the height 100010.5 - 100005.0625 = 5.4375.
    // The tolerance is wider here, as the coordinates are much larger than the shape.
    geometrytest::expectRectNear(
        geometry::pathFromIntersectionWithPath(farA, farB).bounds(), { 100005.125, 100005.0625, 5.125, 5.4375 }, 1e-4);
}

TEST(BooleanOperations, OperandsKeepTheirFlatness)
{
    BezierPath a = BezierPath::withOvalInRect({ 0, 0, 10, 10 });
    BezierPath b = BezierPath::withOvalInRect({ 5, 0, 10, 10 });
    a.setFlatness(2);
    // Copied after the flatness is set, so any change the calls below leave on an operand can show
    // up in the comparison.
    const BezierPath aBefore = a, bBefore = b;
    geometry::pathFromUnionWithPath(a, b);
    geometry::gpcPolygonWithFlatness(a, 0.5);
    EXPECT_EQ(a, aBefore);
    EXPECT_EQ(b, bBefore);
}

TEST(BooleanOperations, IntersectsPathChecksBoundsFirst)
{
    EXPECT_TRUE(geometry::intersectsPath(kLower, kUpper));
    EXPECT_FALSE(geometry::intersectsPath(kLower, BezierPath::withRect({ 20, 20, 1, 1 })));
    EXPECT_FALSE(geometry::intersectsPath(kLower, BezierPath()));
    // An open line runs right through the square but encloses no area, so it doesn't count as
    // intersecting.
    EXPECT_FALSE(geometry::intersectsPath(kLower, polyline({ { -5, 5 }, { 15, 5 } })));
    // Bounds overlap, insides do not.
    const BezierPath triangle = polyline({ { 0, 0 }, { 10, 0 }, { 0, 10 } }, true);
    EXPECT_FALSE(geometry::intersectsPath(triangle, BezierPath::withRect({ 8, 8, 2, 2 })));
}

// --- Paths and polygons ----------------------------------------------------------------------

TEST(ClippingPolygons, ClosedContoursRepeatTheirStart)
{
    BezierPath path = polyline({ { 0, 0 }, { 4, 0 }, { 4, 3 } }, true);
    path.moveTo({ 10, 10 });
    path.lineTo({ 11, 10 });
    const GPCPolygon polygon = *geometry::gpcPolygon(path);
    ASSERT_EQ(polygon.contours.size(), 2);
    EXPECT_EQ(polygon.contours[0], QList<QPointF>({ { 0, 0 }, { 4, 0 }, { 4, 3 }, { 0, 0 } }));
    // An open piece doesn't repeat its start in the polygon. Turning the polygon back into a path
    // closes it all the same, so the way there and back isn't an exact copy.
    EXPECT_EQ(polygon.contours[1], QList<QPointF>({ { 10, 10 }, { 11, 10 } }));
    EXPECT_TRUE(polygon.holes.isEmpty());
    EXPECT_EQ(describe(geometry::bezierPathWithGPCPolygon(polygon)), "M 0 0 L 4 0 L 4 3 L 0 0 Z M 10 10 L 11 10 Z");
}

TEST(ClippingPolygons, CurvesBecomeLinesAtTheFlatness)
{
    // Centred on the origin, so that a vertex's distance from there is the radius to compare with
    // 50.
    const BezierPath circle = BezierPath::withOvalInRect({ -50, -50, 100, 100 });
    for (qreal flatness : { 1.0, 0.1, 0.01 }) {
        const GPCPolygon polygon = *geometry::gpcPolygonWithFlatness(circle, flatness);
        ASSERT_EQ(polygon.contours.size(), 1);
        for (const QPointF &p : polygon.contours[0])
            EXPECT_NEAR(std::hypot(p.x(), p.y()), 50, 0.03) << flatness; // the curves' own distance from the circle
    }
    // The flatness shows in the number of vertices: a coarser one makes do with fewer.
    EXPECT_LT(geometry::gpcPolygonWithFlatness(circle, 1)->contours[0].size(),
              geometry::gpcPolygonWithFlatness(circle, 0.01)->contours[0].size());
}

TEST(ClippingPolygons, SubpathCounts)
{
    BezierPath path = polyline({ { 0, 0 }, { 1, 0 }, { 1, 1 } }, true);
    path.moveTo({ 5, 5 });
    EXPECT_EQ(geometry::countSubPaths(path), 2);
    // The count runs from the given element to the end of its subpath. The triangle takes elements
    // 0 to 3, so starting at 2 leaves the last line and the close. The lone move at 4 is a subpath
    // of its own, and an index past the end also gives 1.
    EXPECT_EQ(geometry::subPathCountStartingAtElement(path, 0), 4);
    EXPECT_EQ(geometry::subPathCountStartingAtElement(path, 2), 2);
    EXPECT_EQ(geometry::subPathCountStartingAtElement(path, 4), 1);
    EXPECT_EQ(geometry::subPathCountStartingAtElement(path, 9), 1);
}

TEST(ClippingPolygons, NonFiniteVerticesAreLeftOut)
{
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    // The damaged vertex stands between (10, 0) and (10, 10). Without it the right side is a
    // straight edge and the square keeps its full area of 100.
    GPCPolygon damaged { { { { 0, 0 }, { 10, 0 }, { nan, 5 }, { 10, 10 }, { 0, 10 } } }, {} };
    const GPCPolygon result = gpcPolygonClip(GPCOperation::Union, damaged, {});
    ASSERT_EQ(result.contours.size(), 1);
    EXPECT_NEAR(filledArea(geometry::bezierPathWithGPCPolygon(result)), 100, 1e-9);
}

} // namespace
