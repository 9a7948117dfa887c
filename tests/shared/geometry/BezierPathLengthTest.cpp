/*
 * Checks measuring, splitting, trimming and walking along paths, plus the arrow heads and the
 * joining of paths built from them. The small path builders feed the tests, and results are
 * compared as points, as lengths or as the element text that describe() writes, with M, L, C and Z
 * for move, line, curve and close. Lengths of curves are held against two constants integrated
 * beforehand, so the code under test is not its own yardstick. Several tests measure the output of
 * a split or trim again with a tighter error than the one used for the cut. The tests share only
 * constants, so their order does not matter.
 */
#include "shared/geometry/BezierPathLength.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using geometrytest::describe;
using geometrytest::endPoints;
using geometrytest::expectPointNear;
using geometrytest::PathCase;
using geometrytest::polyline;
using platform::BezierPath;
using platform::PathElement;

// Arc lengths of these cubics by numerical integration of |B'(t)|.
constexpr qreal kQuarterCircleCubicLength = 157.1016698072507; // radius 100, as drawn by appendArc
constexpr qreal kSCurveLength = 46.263465882216316;
// The chord of this curve is about 30.4 and its control polygon about 78.5, while the true length
// is 46.26. Neither figure is a usable answer by itself, so measuring it takes real subdivision.
const CubicSegment kSCurve { QPointF(0, 0), QPointF(10, 20), QPointF(-5, 25), QPointF(30, 5) };

// Runs from (100, 0) to (0, 100) as one move and one cubic, and the element counts in the curve
// trimming test depend on that. A true quarter circle would be 157.080 long, about 0.022 less than
// the cubic, so the tighter tolerances only hold against the cubic's own length.
BezierPath quarterCircle()
{
    BezierPath path;
    path.appendArc({ 0, 0 }, 100, 0, 90);
    return path;
}

// Lies on the x axis from the origin, so a distance along the path is also the x of the point
// found there.
BezierPath line(qreal length)
{
    return polyline({ { 0, 0 }, { length, 0 } });
}

// Has three drawn sides and a close. The fourth side, from (0, 1) back to (0, 0), exists only as
// the close, so distances between 3 and 4 exercise the handling of closing segments.
BezierPath unitSquare()
{
    return polyline({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, true);
}

// --- Lengths -------------------------------------------------------------------

TEST(BezierLength, StraightCubicMeasuresAtOnce)
{
    // With evenly spaced points on a line the control polygon, 1 + 1 + 1, equals the chord of 3.
    // The answer is therefore exact even though an error of 0.1 is allowed.
    EXPECT_EQ(lengthOfBezier({ QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0) }, 0.1), 3.0);
}

TEST(BezierLength, CurvesAgreeWithTheirIntegratedLength)
{
    for (qreal error : { 0.1, 0.01, 0.0001 }) {
        // The tolerance is the very error passed in, which makes that argument a bound on the
        // result and not just a hint.
        EXPECT_NEAR(lengthOfBezier(kSCurve, error), kSCurveLength, error) << error;
        EXPECT_NEAR(geometry::lengthWithMaximumError(quarterCircle(), error), kQuarterCircleCubicLength, error)
            << error;
    }
}

TEST(BezierLength, ErrorsOfZeroOrLessStillEnd)
{
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    // A difference between two estimates can't be below a negative error, and comparisons with NaN
    // are false, so meeting the error can't be the only thing that ends the subdivision. The
    // result must still be good to 1e-4.
    for (qreal error : { 0.0, -1.0, nan, std::numeric_limits<qreal>::denorm_min() })
        EXPECT_NEAR(lengthOfBezier(kSCurve, error), kSCurveLength, 1e-4) << error;
}

TEST(BezierLength, NonFiniteCurvesEnd)
{
    const qreal inf = std::numeric_limits<qreal>::infinity();
    // Subtracting infinities gives NaN, which satisfies no tolerance, so this call also needs
    // another way to end. Infinity and NaN both count as a right answer.
    const qreal length = lengthOfBezier({ QPointF(0, 0), QPointF(inf, 0), QPointF(0, 1), QPointF(1, 1) }, 0.1);
    EXPECT_FALSE(std::isfinite(length));
}

TEST(BezierLength, PathLengths)
{
    EXPECT_EQ(geometry::length(polyline({ { 0, 0 }, { 3, 4 } })), 5.0);
    // The close draws the fourth side.
    EXPECT_EQ(geometry::length(unitSquare()), 4.0);
    EXPECT_EQ(geometry::length(BezierPath()), 0.0);
    // The jump from (10, 0) to (100, 100) is a move and adds no length: 10 + 3 = 13.
    BezierPath twoPieces = line(10);
    twoPieces.moveTo({ 100, 100 });
    twoPieces.lineTo({ 100, 103 });
    EXPECT_EQ(geometry::length(twoPieces), 13.0);
}

// --- Splitting cubics ----------------------------------------------------------------

TEST(BezierSplit, HalvesAtTLieOnTheCurve)
{
    CubicSegment left, right;
    subdivideBezierAtT(kSCurve, left, right, 0.3);
    expectPointNear(left[3], Bezier(kSCurve.data(), 3, 0.3));
    EXPECT_EQ(left[0], kSCurve[0]);
    EXPECT_EQ(right[3], kSCurve[3]);
    // The left half covers t from 0 to 0.3, so its middle is t = 0.15 on the whole curve. The
    // right half covers 0.3 to 1, so its middle is 0.3 + 0.5 × 0.7 = 0.65.
    expectPointNear(Bezier(left.data(), 3, 0.5), Bezier(kSCurve.data(), 3, 0.15));
    expectPointNear(Bezier(right.data(), 3, 0.5), Bezier(kSCurve.data(), 3, 0.65));
}

TEST(BezierSplit, AtALengthMeetsTheLengthWithinTheError)
{
    for (qreal target : { 1.0, 10.0, 23.0, 45.0 }) {
        CubicSegment left, right;
        const qreal t = subdivideBezierAtLength(kSCurve, left, right, target, 0.01);
        // The allowance is the 0.01 permitted for the cut plus a little for measuring the left
        // part again, itself good to 0.0001.
        EXPECT_NEAR(lengthOfBezier(left, 0.0001), target, 0.011) << target;
        // The returned t belongs to the original curve, so evaluating that curve at t must give
        // the point where the two parts meet.
        expectPointNear(left[3], Bezier(kSCurve.data(), 3, t));
        EXPECT_EQ(right[0], left[3]);
    }
}

TEST(BezierSplit, AtALengthWithoutAnErrorConverges)
{
    CubicSegment left, right;
    // An error of 0 can't be met by tolerance alone, yet the search must end with a cut inside the
    // curve and within 1e-3 of the length asked for.
    const qreal t = subdivideBezierAtLength(kSCurve, left, right, 20.0, 0.0);
    EXPECT_NEAR(lengthOfBezier(left, 0.0001), 20.0, 1e-3);
    EXPECT_GT(t, 0.0);
    EXPECT_LT(t, 1.0);
}

// --- Trimming ------------------------------------------------------------------------

using Trimming = testsupport::CaseTest<PathCase>;

TEST_P(Trimming, GivesExpectedElements)
{
    // The path is built by make() here, while the test runs, and not when the table is set up.
    // Comparing text pins down the kind, order and points of the elements, including trailing
    // moves.
    EXPECT_EQ(describe(GetParam().make()), GetParam().expected);
}

// Both pieces are 10 long and the move between them counts for nothing, so a length of 12 ends 2
// units into the second piece, at (2, 5).
BezierPath twoSubpaths()
{
    BezierPath path = line(10);
    path.moveTo({ 0, 5 });
    path.lineTo({ 10, 5 });
    return path;
}

// Trimming the square to 3.5 uses up three sides and goes 0.5 down the close, ending at (0, 0.5);
// a line replaces the close, which would draw the whole side. A cut inside a line element leaves a
// trailing move to the path's first point, but a cut in the closing segment does not. Removing 4
// from the centre of a line of 10 leaves 3 at either end, so the gap runs from 3 to 7. Removing 2
// from both ends keeps 2 to 8, drawn from 8 back to 2.
INSTANTIATE_TEST_SUITE_P(Table, Trimming,
                         testing::Values(PathCase { "to inside a line ends with a move to the start",
                                                    [] { return geometry::bezierPathByTrimmingToLength(line(10), 4); }, "M 0 0 L 4 0 M 0 0" },
                                         PathCase { "to the own length keeps every element",
                                                    [] { return geometry::bezierPathByTrimmingToLength(unitSquare(), geometry::length(unitSquare())); },
                                                    "M 0 0 L 1 0 L 1 1 L 0 1 Z" },
                                         PathCase { "to inside the closing segment ends with a line",
                                                    [] { return geometry::bezierPathByTrimmingToLength(unitSquare(), 3.5); },
                                                    "M 0 0 L 1 0 L 1 1 L 0 1 L 0 0.5" },
                                         PathCase { "to inside a later sub-path",
                                                    [] { return geometry::bezierPathByTrimmingToLength(twoSubpaths(), 12); },
                                                    "M 0 0 L 10 0 M 0 5 L 2 5 M 0 0" },
                                         PathCase { "to zero leaves the first move", [] { return geometry::bezierPathByTrimmingToLength(line(10), 0); },
                                                    "M 0 0 L 0 0 M 0 0" },
                                         PathCase { "to a negative length on a zero-length line",
                                                    [] {
                                                        // The only segment has length 0, so placing the cut
                                                        // by dividing by that length would give no usable
                                                        // point. The expected result stays at (3, 3), as for
                                                        // a trim to zero.
                                                        return geometry::bezierPathByTrimmingToLength(polyline({ { 3, 3 }, { 3, 3 } }), -1);
                                                    },
                                                    "M 3 3 L 3 3 M 3 3" },
                                         PathCase { "from inside a line", [] { return geometry::bezierPathByTrimmingFromLength(line(10), 4); },
                                                    "M 4 0 L 10 0" },
                                         PathCase { "from zero starts with a move to the first point",
                                                    [] { return geometry::bezierPathByTrimmingFromLength(line(10), 0); }, "M 0 0 L 10 0" },
                                         PathCase { "from a negative length draws the whole path",
                                                    [] { return geometry::bezierPathByTrimmingFromLength(unitSquare(), -1); },
                                                    "M 0 0 L 1 0 L 1 1 L 0 1 L 0 0 Z" },
                                         PathCase { "from inside the closing segment has no close",
                                                    [] { return geometry::bezierPathByTrimmingFromLength(unitSquare(), 3.5); }, "M 0 0.5 L 0 0" },
                                         PathCase { "from the first side closes with a line and a close",
                                                    [] { return geometry::bezierPathByTrimmingFromLength(unitSquare(), 0.5); },
                                                    "M 0.5 0 L 1 0 L 1 1 L 0 1 L 0 0 Z" },
                                         PathCase { "from inside the first of two sub-paths",
                                                    [] { return geometry::bezierPathByTrimmingFromLength(twoSubpaths(), 6); }, "M 6 0 L 10 0 M 0 5 L 10 5" },
                                         PathCase { "from beyond the end leaves nothing",
                                                    [] { return geometry::bezierPathByTrimmingFromLength(line(10), 11); }, "" },
                                         PathCase { "from the centre cuts a gap", [] { return geometry::bezierPathByTrimmingFromCentre(line(10), 4); },
                                                    "M 0 0 L 3 0 M 0 0 M 7 0 L 10 0" },
                                         PathCase { "from both ends runs backwards",
                                                    [] { return geometry::bezierPathByTrimmingFromBothEnds(line(10), 2); }, "M 0 0 M 8 0 L 2 0 M 0 0" }),
                         testsupport::CaseName());

TEST(Trimming, CurvesAreCutAtTheirArcLength)
{
    const BezierPath arc = quarterCircle();
    const qreal half = kQuarterCircleCubicLength / 2;
    const BezierPath first = geometry::bezierPathByTrimmingToLength(arc, half, 0.001);
    // The three elements are the move, the shortened curve and the trailing move that a trim to a
    // length leaves behind.
    ASSERT_EQ(first.elementCount(), 3);
    EXPECT_EQ(first.elementAt(1), PathElement::CurveTo);
    EXPECT_EQ(first.elementAt(2), PathElement::MoveTo);
    EXPECT_NEAR(geometry::lengthWithMaximumError(first, 0.0001), half, 0.002);
    // The cut lies on the circle's diagonal by symmetry.
    std::array<QPointF, 3> points;
    // For a curve the array receives both control points and then the end point, so index 2 is the
    // cut.
    first.elementAt(1, points);
    const QPointF cut = points[2];
    EXPECT_NEAR(cut.x(), cut.y(), 0.01);

    const BezierPath second = geometry::bezierPathByTrimmingFromLength(arc, half, 0.001);
    // Trimming from a length starts with a move to the cut and adds no trailing move, so two
    // elements remain.
    ASSERT_EQ(second.elementCount(), 2);
    expectPointNear(geometry::firstPoint(second), cut, 1e-9);
    expectPointNear(geometry::lastPoint(second), { 0, 100 }, 1e-9);
    // No error is passed to length() here, so the sum is held to a wider tolerance than the cut
    // itself.
    EXPECT_NEAR(geometry::length(first) + geometry::length(second), geometry::length(arc), 0.2);
}

TEST(Trimming, ResultsCarryDefaultAttributes)
{
    BezierPath wide = line(10);
    wide.setLineWidth(7);
    // The result is a new path that takes over the geometry only. A caller who needs the width of
    // 7 has to set it again.
    EXPECT_EQ(geometry::bezierPathByTrimmingToLength(wide, 4).lineWidth(), BezierPath::kDefaultLineWidth);
}

// --- Points along a path ----------------------------------------------------------------

TEST(PointOnPath, AlongALine)
{
    // Starts at a value no direction in this test has, so the check for 0 proves that the slope
    // was written.
    qreal slope = 99;
    expectPointNear(geometry::pointOnPathAtLength(line(10), 4, &slope), { 4, 0 });
    EXPECT_EQ(slope, 0.0);
    expectPointNear(geometry::pointOnPathAtLength(polyline({ { 0, 0 }, { 0, 10 } }), 0, &slope), { 0, 0 });
    EXPECT_FLOAT_EQ(slope, M_PI / 2);
    // A length beyond the end is held at the last point and is not extended along the line to x =
    // 25.
    expectPointNear(geometry::pointOnPathAtLength(line(10), 25, &slope), { 10, 0 });
}

TEST(PointOnPath, ShortPathsAnswerTheZeroPoint)
{
    qreal slope = 99;
    BezierPath lone;
    lone.moveTo({ 5, 5 });
    expectPointNear(geometry::pointOnPathAtLength(lone, 3, &slope), { 0, 0 });
    // A path of one element leaves the slope as the caller set it, so callers need to initialise
    // it. With two moves it is written as 1.0 although there is no segment to give a direction.
    // The point is (0, 0) both times, not a point of the path.
    EXPECT_EQ(slope, 99);
    BezierPath twoMoves = lone;
    twoMoves.moveTo({ 6, 6 });
    expectPointNear(geometry::pointOnPathAtLength(twoMoves, 3, &slope), { 0, 0 });
    EXPECT_EQ(slope, 1.0);
}

TEST(PointOnPath, AtTheFullLengthOfAClosedPathFacesAlongTheClose)
{
    qreal slope = 0;
    expectPointNear(geometry::pointOnPathAtLength(unitSquare(), 4, &slope), { 0, 0 });
    // The close runs from (0, 1) down to (0, 0), a direction of (0, -1), hence minus a quarter
    // turn.
    EXPECT_FLOAT_EQ(slope, -M_PI / 2);
}

TEST(PointOnPath, AlongACurveFacesAlongItsTangent)
{
    qreal slope = 0;
    const QPointF p = geometry::pointOnPathAtLength(quarterCircle(), kQuarterCircleCubicLength / 2, &slope);
    EXPECT_NEAR(p.x(), 100 / std::sqrt(2.0), 0.05);
    EXPECT_NEAR(p.y(), 100 / std::sqrt(2.0), 0.05);
    // Halfway round, the radius points at 45 degrees and the tangent is a quarter turn further on,
    // at 135 degrees or 3π/4.
    EXPECT_NEAR(slope, 3 * M_PI / 4, 0.01);
}

TEST(PointOnPath, FirstAndLastPoints)
{
    EXPECT_EQ(geometry::firstPoint(BezierPath()), QPointF(0, 0));
    EXPECT_EQ(geometry::lastPoint(BezierPath()), QPointF(0, 0));
    BezierPath square = polyline({ { 2, 2 }, { 3, 2 }, { 3, 3 } }, true);
    // A close moves the current point back to the start of the sub-path, so the answer is (2, 2)
    // and not the last drawn corner (3, 3).
    EXPECT_EQ(geometry::lastPoint(square), QPointF(2, 2));
    EXPECT_EQ(geometry::lastPoint(quarterCircle()), QPointF(0, 100));
}

TEST(PointOnPath, StartingSlopeUsesACurvesFirstControlPoint)
{
    BezierPath path;
    path.moveTo({ 0, 0 });
    // The end point comes first in this call and the two control points follow. The first control
    // point (0, 5) is straight up from the start, giving π/2, whereas the end point (10, 0) would
    // give 0.
    path.curveTo({ 10, 0 }, { 0, 5 }, { 10, 5 });
    EXPECT_FLOAT_EQ(geometry::slopeStartingPath(path), M_PI / 2);
    EXPECT_EQ(geometry::slopeStartingPath(BezierPath()), 0.0);
}

// --- Arrow heads ----------------------------------------------------------------------------

TEST(ArrowHeads, StartHeadHasItsTipAtTheStart)
{
    const BezierPath head = geometry::bezierPathWithArrowHeadForStartOfLength(line(100), 10, 30, true);
    // The sides are 10 long and lean 30 degrees to either side of the line, so their far ends are
    // at about (8.66, 5) and (8.66, -5).
    const qreal c = 10 * std::cos(M_PI / 6), s = 10 * std::sin(M_PI / 6);
    const QList<QPointF> points = endPoints(head);
    EXPECT_TRUE(points.contains(QPointF(0, 0)));
    EXPECT_TRUE(points.contains(QPointF(c, s)));
    EXPECT_TRUE(points.contains(QPointF(c, -s)));
    EXPECT_EQ(head.elementAt(head.elementCount() - 1), PathElement::ClosePath);
    // The head fills as the triangle between its sides.
    EXPECT_TRUE(head.containsPoint({ 6, 0 }));
    // At x = 6 the triangle reaches 6 × tan 30°, about 3.46, from the axis, so 4.5 is outside. It
    // ends at x = 8.66, which leaves 11 outside too.
    EXPECT_FALSE(head.containsPoint({ 6, 4.5 }));
    EXPECT_FALSE(head.containsPoint({ 11, 0 }));
}

TEST(ArrowHeads, EndHeadHasItsTipAtTheEnd)
{
    // The last argument decides whether the head is closed. With false the two sides stay open,
    // and their far ends are at about x = 91.34.
    const BezierPath head = geometry::bezierPathWithArrowHeadForEndOfLength(line(100), 10, 30, false);
    const qreal c = 10 * std::cos(M_PI / 6), s = 10 * std::sin(M_PI / 6);
    const QList<QPointF> points = endPoints(head);
    EXPECT_TRUE(points.contains(QPointF(100, 0)));
    EXPECT_TRUE(points.contains(QPointF(100 - c, s)));
    EXPECT_TRUE(points.contains(QPointF(100 - c, -s)));
    EXPECT_NE(head.elementAt(head.elementCount() - 1), PathElement::ClosePath);
}

TEST(ArrowHeads, SidesFollowACurvedPath)
{
    const BezierPath head = geometry::bezierPathWithArrowHeadForStartOfLength(quarterCircle(), 30, 20, true);
    int curves = 0;
    for (int i = 0; i < head.elementCount(); ++i)
        curves += head.elementAt(i) == PathElement::CurveTo;
    // One curve for either side: on a curved track the sides bend with it and are not replaced by
    // straight lines.
    EXPECT_EQ(curves, 2);
    // The head is closed, so its last point is where the outline started, which puts the tip at
    // the start of the arc.
    expectPointNear(geometry::lastPoint(head), { 100, 0 });
}

// --- Appending without the leading move ----------------------------------------------------------

TEST(AppendWithoutMove, ContinuesFromTheCurrentPoint)
{
    BezierPath receiver = line(1);
    BezierPath piece = polyline({ { 5, 5 }, { 6, 5 } });
    piece.moveTo({ 7, 7 });
    piece.curveTo({ 9, 9 }, { 8, 7 }, { 9, 8 });
    piece.closePath();
    // Only the first move of the piece is dropped, so its line to (6, 5) now starts at (1, 0). The
    // later move to (7, 7) stays and begins a sub-path of its own.
    geometry::appendBezierPathRemovingInitialMoveToPoint(receiver, piece);
    EXPECT_EQ(describe(receiver), "M 0 0 L 1 0 L 6 5 M 7 7 C 8 7 9 8 9 9 Z");
}

TEST(AppendWithoutMove, ALoneMoveAppendsNothing)
{
    BezierPath receiver = line(1);
    BezierPath lone;
    lone.moveTo({ 5, 5 });
    geometry::appendBezierPathRemovingInitialMoveToPoint(receiver, lone);
    EXPECT_EQ(describe(receiver), "M 0 0 L 1 0");
}

TEST(AppendWithoutMove, ToItself)
{
    BezierPath path = polyline({ { 0, 0 }, { 1, 0 }, { 1, 1 } });
    // The path grows while it is being read, so a loop that checked the current element count
    // would not end. The two elements after the first move are expected exactly once more.
    geometry::appendBezierPathRemovingInitialMoveToPoint(path, path);
    EXPECT_EQ(describe(path), "M 0 0 L 1 0 L 1 1 L 1 0 L 1 1");
}

} // namespace
