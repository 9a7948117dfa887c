/*
 * Checks smooth curves through knots, point sampling, rounded rectangles and curve fitting against
 * path text, hand-computed points and distance limits. Knots and control points cross the
 * smooth-curve interface as strings, so small helpers convert them in both directions and compare
 * within a tolerance. The fitting tests feed dense polylines to curveFitPath or smartCurveFitPath
 * and judge the result mainly by element types, end points and distance from the input. Reading a
 * path element fills an array of three points: slot 0 for a move or line, two handles and then the
 * end point for a curve.
 */
#include "shared/geometry/BezierPathCurve.h"

#include "GeometryTestSupport.h"

#include "shared/geometry/GeometryFunctions.h"
#include "shared/geometry/KLBeizercurvePointGenerator.h"

#include "platform/graphics/Geometry.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geometrytest::describe;
using geometrytest::expectPointNear;
using geometrytest::polyline;
using platform::BezierPath;
using platform::PathElement;
using platform::geom::pointFromString;

// The functions that take knots want them as text, so coordinates pass through formatting and
// parsing before a result is compared.
QStringList knots(std::initializer_list<QPointF> points)
{
    QStringList list;
    for (const QPointF &p : points)
        list.append(platform::geom::stringFromPoint(p));
    return list;
}

void expectPointsNear(const QStringList &actual, std::initializer_list<QPointF> expected)
{
    // The sizes must agree before the loop, because actual is indexed once per expected point. A
    // failed ASSERT_EQ leaves only this helper; the calling test carries on.
    ASSERT_EQ(actual.size(), qsizetype(expected.size()));
    qsizetype i = 0;
    for (const QPointF &p : expected)
        expectPointNear(pointFromString(actual[i++]), p, 1e-6);
}

// A freehand-like stroke: a move and lines through `count` points along a
// wave, with a small regular tremor.
BezierPath freehandStroke(int count, qreal step = 1.0)
{
    BezierPath path;
    for (int i = 0; i < count; ++i) {
        const qreal x = i * step;
        // The tremor cycles through −0.3, 0 and 0.3, so the stroke starts at (0, −0.3) and not at
        // the origin. The tolerance test below relies on that start.
        const QPointF p(x, 40.0 * std::sin(x / 60.0) + 0.3 * ((i % 3) - 1));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

// The largest distance from the first point of each element of `data` to
// the nearest point of the curves of `fit`.
qreal largestDistance(const BezierPath &data, const BezierPath &fit)
{
    // Slot 0 is the whole position of a move or line, which is what the strokes consist of. For a
    // curve in `data` it would be the first handle instead.
    qreal largest = 0.0;
    std::array<QPointF, 3> points;
    for (int i = 0; i < data.elementCount(); ++i) {
        data.elementAt(i, points);
        // Starting from infinity makes a fit without any curve report an infinite distance, so the
        // caller's limit fails.
        qreal nearest = std::numeric_limits<qreal>::infinity();
        QPointF from;
        std::array<QPointF, 3> curve;
        for (int k = 0; k < fit.elementCount(); ++k) {
            if (fit.elementAt(k, curve) == PathElement::CurveTo) {
                const QPointF onCurve = NearestPointOnCurve(points[0], { from, curve[0], curve[1], curve[2] });
                nearest = std::min(nearest, std::hypot(onCurve.x() - points[0].x(), onCurve.y() - points[0].y()));
            }
            // The next curve starts where this element ends, which is slot 2 for a curve and slot
            // 0 for a move or line.
            from = curve[fit.elementAt(k) == PathElement::CurveTo ? 2 : 0];
        }
        largest = std::max(largest, nearest);
    }
    return largest;
}

// --- Smooth curves through knots -------------------------------------------------------

TEST(SmoothCurve, TwoKnotsGiveAStraightCurveWithHandlesAtTheThirds)
{
    QStringList first, second;
    geometry::smoothCurveControlPointsFromKnots(knots({ { 0, 0 }, { 3, 3 } }), first, second);
    expectPointsNear(first, { { 1, 1 } });
    expectPointsNear(second, { { 2, 2 } });
}

TEST(SmoothCurve, ThreeKnotsSolveTheTridiagonalSystem)
{
    // The inputs are right-hand sides, not knots: 2 and 5 belong to the x values 0, 1, 2. The
    // answers satisfy 2a + b = 2 and a + 3.5b = 5 with a = 1/3 and b = 4/3.
    const QList<double> x = geometry::getFirstControlPoints({ 2, 5 });
    ASSERT_EQ(x.size(), 2);
    EXPECT_NEAR(x[0], 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(x[1], 4.0 / 3.0, 1e-12);
    EXPECT_EQ(geometry::getFirstControlPoints({ 3 }), QList<double>({ 1.5 }));
    EXPECT_TRUE(geometry::getFirstControlPoints({}).isEmpty());

    // The entry already in the list shows that results are appended: one old entry plus one per
    // curve makes three.
    QStringList first { QStringLiteral("{9, 9}") }, second;
    geometry::smoothCurveControlPointsFromKnots(knots({ { 0, 0 }, { 1, 1 }, { 2, 0 } }), first, second);
    // Appended after what the list held; first control points in single precision.
    ASSERT_EQ(first.size(), 3);
    first.removeFirst();
    expectPointsNear(first, { { 1.0 / 3.0, 0.5 }, { 4.0 / 3.0, 1 } });
    expectPointsNear(second, { { 2.0 / 3.0, 1 }, { 5.0 / 3.0, 0.5 } });
    // This comparison has no tolerance, so computing or storing the first control points in double
    // precision would break it.
    EXPECT_EQ(pointFromString(first[0]).x(), qreal(float(1.0 / 3.0)));
}

TEST(SmoothCurve, DerivativesAreContinuousAtTheKnots)
{
    const BezierPath path = geometry::bezierPathPassingThroughPoints(
        knots({ { 0, 0 }, { 10, 5 }, { 20, -3 }, { 35, 8 }, { 40, 0 } }), {}, nullptr, 0);
    ASSERT_EQ(path.elementCount(), 5);
    std::array<QPointF, 3> before, after;
    // The loop visits the three inner knots, comparing the curve that ends there with the one that
    // starts there. The common factors 3 and 6 of the derivatives are left out on both sides.
    for (int i = 1; i + 1 < path.elementCount(); ++i) {
        path.elementAt(i, before);
        path.elementAt(i + 1, after);
        // B'(1) of one curve equals B'(0) of the next; so does B''.
        expectPointNear(before[2] - before[1], after[0] - before[2], 1e-5);
        expectPointNear(before[0] - 2.0 * before[1] + before[2], before[2] - 2.0 * after[0] + after[1], 1e-5);
    }
}

TEST(SmoothCurve, SamplesTheCurvesNextToTheAnchor)
{
    QStringList segmentPoints;
    const QStringList three = knots({ { 0, 0 }, { 1, 1 }, { 2, 0 } });
    // Both curves touch the anchor (1, 1), and a count of 2 gives one sample from each at t = 1/2.
    // For the first, y = (0 + 3·0.5 + 3·1 + 1) / 8 = 0.6875.
    const BezierPath path = geometry::bezierPathPassingThroughPoints(three, { 1, 1 }, &segmentPoints, 2);
    EXPECT_EQ(describe(path), "M 0 0 C 0.333333 0.5 0.666667 1 1 1 C 1.33333 1 1.66667 0.5 2 0");
    expectPointsNear(segmentPoints, { { 0.5, 0.6875 }, { 1.5, 0.6875 } });

    // Only curves that start or end on the anchor are sampled.
    segmentPoints.clear();
    geometry::bezierPathPassingThroughPoints(three, { 2, 0 }, &segmentPoints, 4);
    // The point at t = 1/4 of the second curve, (1, 1) (4/3, 1) (5/3, 1/2) (2, 0).
    expectPointsNear(segmentPoints, { { 1.25, 0.9140625 } });

    // The list is appended to, so it must be cleared before a negative count can be shown to add
    // nothing.
    segmentPoints.clear();
    geometry::bezierPathPassingThroughPoints(three, { 1, 1 }, &segmentPoints, -1);
    EXPECT_TRUE(segmentPoints.isEmpty());
    // A null list with a positive count must be accepted; the call passes by returning.
    geometry::bezierPathPassingThroughPoints(three, { 1, 1 }, nullptr, 2);
}

TEST(SmoothCurve, FewerThanTwoKnotsAreLogged)
{
    QStringList first, second, warnings;
    // Declared outside the block so that the path outlives the log capture and can be checked
    // after it.
    BezierPath single;
    {
        const testsupport::LogCapture log;
        single = geometry::bezierPathPassingThroughPoints(knots({ { 4, 5 } }), {}, nullptr, 2);
        geometry::smoothCurveControlPointsFromKnots({}, first, second);
        warnings = log.messages(QtWarningMsg);
    }

    EXPECT_EQ(describe(single), "M 4 5");
    // This call stays outside the capture, so its logging does not enter the two messages expected
    // below.
    EXPECT_TRUE(geometry::bezierPathPassingThroughPoints({}, {}, nullptr, 2).isEmpty());
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(warnings,
              QStringList({ QStringLiteral("At least two knot points required"),
                            QStringLiteral("At least two knot points required") }));
}

TEST(PointGenerator, SamplesBothEndsOfEveryCurve)
{
    // The number of segments has a lower limit of 2, so a request for 1 is raised.
    EXPECT_EQ(KLBeizercurvePointGenerator(1).numberOfSegments(), 2);
    EXPECT_EQ(KLBeizercurvePointGenerator(5).numberOfSegments(), 5);

    KLBeizercurvePointGenerator generator(4);
    EXPECT_TRUE(generator.pathPoints().isEmpty());
    // Four segments give five points, at t = 0, 1/4, 1/2, 3/4 and 1. The middle one is ((0 + 0 +
    // 24 + 8) / 8, (0 + 24 + 24 + 0) / 8) = (4, 6).
    generator.addCurve({ 0, 0 }, { 0, 8 }, { 8, 8 }, { 8, 0 });
    ASSERT_EQ(generator.pathPoints().size(), 5);
    EXPECT_EQ(generator.pathPoints().first(), QStringLiteral("{0, 0}"));
    EXPECT_EQ(generator.pathPoints()[2], QStringLiteral("{4, 6}"));
    EXPECT_EQ(generator.pathPoints().last(), QStringLiteral("{8, 0}"));
    // The second curve adds its own five points, so the shared end (8, 0) is stored twice, at
    // indices 4 and 5.
    generator.addCurve({ 8, 0 }, { 9, 0 }, { 10, 0 }, { 11, 0 });
    EXPECT_EQ(generator.pathPoints().size(), 10);
    EXPECT_EQ(generator.pathPoints()[5], QStringLiteral("{8, 0}"));
}

// --- Rounded rectangles -------------------------------------------------------------------

TEST(RoundedRect, SquareCornersSplitTheSidesWhereRoundingWouldBegin)
{
    // The radius 15 is limited to 10, half the height. Rounding would then begin at y = 17 from
    // both ends of the left side, which is why (5, 17) appears twice in a row.
    EXPECT_EQ(describe(geometry::bezierPathWithRoundedRect({ 5, 7, 100, 20 }, 15, 0)),
              "M 5 17 L 5 17 L 5 27 L 95 27 L 105 27 L 105 17 L 105 7 L 15 7 L 5 7 Z");
}

// One mask of corners to round, with the name that labels the case.
struct CornerCase
{
    const char *name;
    // Bit 2 is the top left corner, 4 the top right, 8 the bottom left and 16 the bottom right,
    // with y growing upwards.
    int bits;
};

using RoundedRectCorners = testsupport::CaseTest<CornerCase>;

TEST_P(RoundedRectCorners, RoundExactlyTheCornersOfTheBits)
{
    const int bits = GetParam().bits;
    const QRectF rect(5, 7, 100, 20);
    const BezierPath path = geometry::bezierPathWithRoundedRect(rect, 15, bits);
    // Rounding must not shrink the bounds, since the arcs still touch all four sides.
    EXPECT_EQ(path.bounds(), rect);
    // The radius is limited to half the height: 10. A probe one unit in from
    // each corner lies outside a rounded corner and inside a square one.
    const struct
    {
        int bit;
        // For the top left corner, (6, 26) is 9·√2 ≈ 12.7 from the centre (15, 17), which is
        // beyond the radius of 10.
        QPointF probe;
        QPointF centre;
    } corners[] = { { 2, { 6, 26 }, { 15, 17 } }, { 4, { 104, 26 }, { 95, 17 } }, { 16, { 104, 8 }, { 95, 17 } }, { 8, { 6, 8 }, { 15, 17 } } };
    for (const auto &corner : corners) {
        EXPECT_EQ(path.containsPoint(corner.probe), !(bits & corner.bit)) << corner.bit;
        // Just inside the arc of radius 10 about the corner's centre.
        const QPointF towards = corner.probe - corner.centre;
        // For the top left corner this is about (8, 24). It tells an arc from a straight cut
        // between (5, 17) and (15, 27), which would leave the point outside.
        const QPointF onArc = corner.centre + towards * (9.9 / std::hypot(towards.x(), towards.y()));
        EXPECT_TRUE(path.containsPoint(onArc)) << corner.bit;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundedRectCorners,
                         testing::Values(CornerCase { "none", 0 }, CornerCase { "top left", 2 }, CornerCase { "top right", 4 },
                                         CornerCase { "bottom left", 8 }, CornerCase { "bottom right", 16 }, CornerCase { "all", 2 | 4 | 8 | 16 },
                                         CornerCase { "meaningless bit 1", 1 }),
                         testsupport::CaseName());

// --- Curve fitting ---------------------------------------------------------------------------

TEST(CurveFit, ShortPathsComeBackAsCopies)
{
    BezierPath line = polyline({ { 0, 0 }, { 10, 5 } });
    // The width differs from the default on purpose: the copy takes over the elements but not the
    // line width.
    line.setLineWidth(4);
    const BezierPath fitted = curveFitPath(line, 1.0);
    EXPECT_EQ(describe(fitted), "M 0 0 L 10 5");
    EXPECT_EQ(fitted.lineWidth(), BezierPath::kDefaultLineWidth);
    EXPECT_TRUE(curveFitPath(BezierPath(), 1.0).isEmpty());
}

using CurveFitTolerance = testsupport::CaseTest<double>;

TEST_P(CurveFitTolerance, KeepsTheEndsAndStaysWithinTheTolerance)
{
    const double error = GetParam();
    const BezierPath stroke = freehandStroke(400);
    const BezierPath fitted = curveFitPath(stroke, error);

    ASSERT_GE(fitted.elementCount(), 2);
    // The stroke has 400 elements, so this limit demands a real reduction.
    EXPECT_LT(fitted.elementCount(), 100);
    EXPECT_EQ(fitted.elementAt(0), PathElement::MoveTo);
    for (int i = 1; i < fitted.elementCount(); ++i)
        EXPECT_EQ(fitted.elementAt(i), PathElement::CurveTo) << i;
    expectPointNear(fitted.currentPoint(), stroke.currentPoint(), 1e-9);
    std::array<QPointF, 3> first;
    fitted.elementAt(0, first);
    expectPointNear(first[0], { 0, -0.3 }, 1e-9);
    // The tolerance bounds the squared distance of the points from the fit.
    EXPECT_LE(largestDistance(stroke, fitted), std::sqrt(error));
}

// The parameters are squared distances, so the fit may stray by 0.5, 1 and 2 units.
INSTANTIATE_TEST_SUITE_P(Errors, CurveFitTolerance, testing::Values(0.25, 1.0, 4.0));

TEST(CurveFit, AFitNeedingTooManyCurvesYieldsAtMost256)
{
    // A fine zig-zag that no few curves can follow closely.
    BezierPath zigzag;
    for (int i = 0; i < 3000; ++i) {
        const QPointF p(i, (i % 2) * 10.0);
        if (i == 0)
            zigzag.moveTo(p);
        else
            zigzag.lineTo(p);
    }
    const BezierPath fitted = curveFitPath(zigzag, 0.01);
    // The limit of 257 elements is the opening move plus 256 curves.
    EXPECT_LE(fitted.elementCount(), 257);
}

TEST(SmartCurveFit, KeepsARightAngledCornerBetweenTwoRuns)
{
    BezierPath path;
    path.moveTo({ 0, 0 });
    for (int i = 1; i < 30; ++i)
        path.lineTo({ qreal(i), 0.2 * std::sin(i) });
    // The corner is added without tremor so that it can be found again by comparing with (30, 0).
    path.lineTo({ 30, 0 });
    for (int i = 1; i <= 30; ++i)
        path.lineTo({ 30 + 0.2 * std::sin(i), qreal(i) });

    // The path turns by more than π/4 at (30, 0), while the tremor changes its direction by less
    // than 0.2 radians from line to line.
    const BezierPath fitted = smartCurveFitPath(path, 1.0, M_PI / 4);
    std::array<QPointF, 3> points;
    int cornerElement = -1;
    for (int i = 1; i < fitted.elementCount(); ++i) {
        ASSERT_EQ(fitted.elementAt(i, points), PathElement::CurveTo) << i;
        if (points[2] == QPointF(30, 0))
            cornerElement = i;
    }
    // These checks guard the element reads below: −1 means the corner was not found, and a curve
    // must follow it at cornerElement + 1.
    ASSERT_GT(cornerElement, 0);
    ASSERT_LT(cornerElement, fitted.elementCount() - 1);
    // The curves on each side of the corner reach it along their own leg.
    fitted.elementAt(cornerElement, points);
    // The end point minus the second handle is the direction of travel at t = 1. An x part larger
    // than |y| keeps it within 45° of the first leg.
    const QPointF arriving = points[2] - points[1];
    EXPECT_GT(arriving.x(), std::abs(arriving.y()));
    fitted.elementAt(cornerElement + 1, points);
    const QPointF leaving = points[0] - QPointF(30, 0);
    EXPECT_GT(leaving.y(), std::abs(leaving.x()));
    expectPointNear(fitted.currentPoint(), path.currentPoint(), 1e-9);
}

TEST(SmartCurveFit, AStrokeHeadingLeftHasNoCornerWhereItsDirectionCrossesPi)
{
    // Heading along −x, the direction angles flip between +π and −π.
    BezierPath path;
    // The y values alternate between 0 and 0.05 over steps of −2, so the angles are about ±(π −
    // 0.025). Their plain difference is nearly 2π, although the real turn is only about 0.05.
    for (int i = 0; i <= 60; ++i) {
        const QPointF p(100.0 - 2.0 * i, (i % 2) * 0.05);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    EXPECT_EQ(describe(smartCurveFitPath(path, 1.0, M_PI / 4)), describe(curveFitPath(path, 1.0)));
}

TEST(SmartCurveFit, KeepsCurvesMovesAndClosesAndTheWindingRule)
{
    BezierPath path = polyline({ { 0, 0 }, { 10, 0 }, { 20, 0.5 }, { 30, 0 } });
    // curveTo takes the end point first and then the handles, while the text form lists the
    // handles first.
    path.curveTo({ 40, 10 }, { 35, 0 }, { 40, 5 });
    path.lineTo({ 40, 20 });
    path.lineTo({ 40.5, 30 });
    path.lineTo({ 40, 40 });
    path.closePath();
    path.moveTo({ 100, 100 });
    path.lineTo({ 110, 100 });
    path.setWindingRule(platform::WindingRule::EvenOdd);

    // The threshold of 3.0 lies just below π, so no turn in these lines counts as a corner, not
    // even the one of about 2.3 radians into the closing line.
    const BezierPath fitted = smartCurveFitPath(path, 1.0, 3.0);
    EXPECT_EQ(fitted.windingRule(), platform::WindingRule::EvenOdd);
    const std::string text = describe(fitted);
    // The curve is kept as it is; the lines after it are fitted from its end
    // point and the closing line back to the start is part of their run.
    EXPECT_NE(text.find("C 35 0 40 5 40 10 C "), std::string::npos) << text;
    // The second sub-path has a single line, too short to fit, and comes through as a line.
    EXPECT_NE(text.find(" 0 0 Z M 100 100 L 110 100"), std::string::npos) << text;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(text.rfind("M 0 0 C ", 0), 0u) << text;
}

} // namespace
