/*
 * Checks free functions on rectangles, points, angles, transforms and cubic segments, mostly
 * against results worked out by hand. Two tables hold callables that a parameterised test runs one
 * by one, comparing exactly; the separate tests cover lists, tolerances and cases that need setup.
 * Where rounding is expected, comparison goes through expectPointNear with its small default
 * tolerance. In the cubic tests Bezier also serves as the reference for nearest points and root
 * finding, so an error in it can show up as failures in those tests too.
 */
#include "shared/geometry/GeometryFunctions.h"

#include "shared/geometry/AffineTransformExtensions.h"

#include "GeometryTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using geometrytest::expectPointNear;
using platform::AffineTransform;
using testing::UnorderedElementsAre;

// With a tolerance of zero the fields must match exactly, so expected values need to be ones the
// arithmetic reaches without rounding, such as 2.5. A NaN in the result fails.
void expectRectEq(const QRectF &actual, const QRectF &expected)
{
    geometrytest::expectRectNear(actual, expected, 0.0);
}

// --- Rectangles ------------------------------------------------------------------

struct RectCase
{
    const char *name;
    // Called from the test body, so the function under test runs with the case name already in the
    // trace, not while the table is being built.
    std::function<QRectF()> compute;
    QRectF expected;
};

using RectFunctions = testsupport::CaseTest<RectCase>;

TEST_P(RectFunctions, GiveExpectedRect)
{
    SCOPED_TRACE(GetParam().name);
    expectRectEq(GetParam().compute(), GetParam().expected);
}

// The zero rect counts as absent in a union, and the other operand comes back untouched, even with
// a negative size. Fitting uses the smaller scale: 4 × 2 into 10 × 10 takes min(2.5, 5) = 2.5,
// giving 10 × 5, centred at y = (10 − 5) / 2 = 2.5. Mapping into the flipped rect sends y = 1 to 8
// − 2 = 6 with height −4, which normalises to y = 2 and height 4.
INSTANTIATE_TEST_SUITE_P(Table, RectFunctions,
                         testing::Values(
                             RectCase { "rect of a point with itself", [] { return NSRectFromTwoPoints({ 3, 4 }, { 3, 4 }); }, { 3, 4, 0, 0 } },
                             RectCase { "rect of two points in any order", [] { return NSRectFromTwoPoints({ 5, 1 }, { 2, 7 }); }, { 2, 1, 3, 6 } },
                             RectCase { "union with the zero rect keeps a negative size",
                                        [] { return UnionOfTwoRects({}, { 4, 4, -2, -3 }); },
                                        { 4, 4, -2, -3 } },
                             RectCase { "union with zero rect on the right", [] { return UnionOfTwoRects({ 1, 2, 3, 4 }, {}); }, { 1, 2, 3, 4 } },
                             RectCase { "a zero-size rect away from the origin takes part",
                                        [] { return UnionOfTwoRects({ 5, 5, 0, 0 }, { 0, 0, 1, 1 }); },
                                        { 0, 0, 5, 5 } },
                             RectCase { "union of overlapping rects", [] { return UnionOfTwoRects({ 0, 0, 2, 2 }, { 1, -1, 4, 2 }); }, { 0, -1, 5, 3 } },
                             RectCase { "normalised negative size", [] { return NormalizedRect({ 10, 10, -4, -6 }); }, { 6, 4, 4, 6 } },
                             RectCase { "rect mapped between rects",
                                        [] { return MapRectFromRectToRect({ 1, 1, 2, 2 }, { 0, 0, 4, 4 }, { 0, 0, 8, 8 }); },
                                        { 2, 2, 4, 4 } },
                             RectCase { "rect mapped into a flipped rect is normalised",
                                        [] { return MapRectFromRectToRect({ 1, 1, 2, 2 }, { 0, 0, 4, 4 }, { 0, 8, 8, -8 }); },
                                        { 2, 2, 4, 4 } },
                             RectCase { "wide size fitted into a square", [] { return ScaledRectForSize({ 4, 2 }, { 0, 0, 10, 10 }); }, { 0, 2.5, 10, 5 } },
                             RectCase { "tall size fitted into a square", [] { return ScaledRectForSize({ 2, 4 }, { 0, 0, 10, 10 }); }, { 2.5, 0, 5, 10 } },
                             RectCase { "centred on a point", [] { return CentreRectOnPoint({ 10, 10 }, { 99, 99, 4, 2 }); }, { 8, 9, 4, 2 } },
                             RectCase { "centred in a rect", [] { return CentreRectInRect({ 99, 99, 4, 2 }, { 10, 10, 10, 10 }); }, { 13, 14, 4, 2 } }),
                         testsupport::CaseName());

// A comparison with a tolerance would take the width of 1e-300 for zero and answer { 2, 2, 1, 1 },
// losing the corner at the origin.
TEST(RectFunctions, UnionComparesWithTheZeroRectExactly)
{
    // A nearly-zero rect is a real rect and takes part.
    expectRectEq(UnionOfTwoRects({ 0, 0, 1e-300, 0 }, { 2, 2, 1, 1 }), { 0, 0, 3, 3 });
}

TEST(RectFunctions, SubtractionFramesAHoleWithFourPieces)
{
    // The strips above and below the hole span the full width, and the side pieces are only as
    // tall as the hole, so nothing overlaps: 20 + 60 + 4 + 12 = 96, which is 100 less the hole's
    // 4. The order of the pieces is left open.
    EXPECT_THAT(SubtractTwoRects({ 0, 0, 10, 10 }, { 2, 2, 2, 2 }),
                UnorderedElementsAre(QRectF(0, 0, 10, 2), QRectF(0, 4, 10, 6), QRectF(0, 2, 2, 2), QRectF(4, 2, 6, 2)));
}

TEST(RectFunctions, SubtractionByACoveringRectLeavesNothing)
{
    EXPECT_TRUE(SubtractTwoRects({ 2, 2, 2, 2 }, { 0, 0, 10, 10 }).isEmpty());
    // Equal rects count as covered too, so no pieces of zero area may be left over.
    EXPECT_TRUE(SubtractTwoRects({ 2, 2, 2, 2 }, { 2, 2, 2, 2 }).isEmpty());
}

TEST(RectFunctions, SubtractionOfAnOverlapOnOneSideLeavesOnePiece)
{
    // The second rect sticks out above, below and to the right, so three of the four possible
    // pieces have no area inside the first and must be dropped.
    EXPECT_THAT(SubtractTwoRects({ 0, 0, 10, 10 }, { 6, -5, 10, 20 }), UnorderedElementsAre(QRectF(0, 0, 6, 10)));
}

TEST(RectFunctions, DifferenceOfTwoRects)
{
    // The difference is symmetric: it holds what belongs to exactly one of the two rects. Equal
    // rects therefore give nothing, and disjoint ones both come back whole.
    EXPECT_TRUE(DifferenceOfTwoRects({ 1, 2, 3, 4 }, { 1, 2, 3, 4 }).isEmpty());
    EXPECT_THAT(DifferenceOfTwoRects({ 0, 0, 1, 1 }, { 5, 5, 1, 1 }),
                UnorderedElementsAre(QRectF(0, 0, 1, 1), QRectF(5, 5, 1, 1)));
    // The shared band from x = 5 to 10 disappears from both, leaving 0 to 5 of the first rect and
    // 10 to 15 of the second.
    EXPECT_THAT(DifferenceOfTwoRects({ 0, 0, 10, 10 }, { 5, 0, 10, 10 }),
                UnorderedElementsAre(QRectF(0, 0, 5, 10), QRectF(10, 0, 5, 10)));
}

// --- Points and lines -----------------------------------------------------------------

TEST(PointFunctions, LengthsAndAnglesAreSinglePrecision)
{
    // This is π rounded to single precision; the double M_PI would fail the exact comparison.
    EXPECT_EQ(Slope({ 0, 0 }, { -1, 0 }), 3.1415927410125732);
    EXPECT_EQ(LineLength({ 0, 0 }, { 0.1, 0 }), qreal(0.1f));
    EXPECT_EQ(LineLength({ 0, 0 }, { 3, 4 }), 5.0);
    const QPointF end = EndPoint({ 1, 1 }, M_PI / 3, 2);
    // Only the angle and its cosine are single precision; the scaling by 2 and the addition are
    // done in double. The expected value repeats those steps in the same order because the
    // comparison is exact.
    EXPECT_EQ(end.x(), 1 + 2 * qreal(std::cos(float(M_PI / 3))));
    EXPECT_EQ(end.y(), 1 + 2 * qreal(std::sin(float(M_PI / 3))));
}

TEST(PointFunctions, AngleBetweenIsThePlainDifference)
{
    EXPECT_EQ(AngleBetween({ 0, 0 }, { 1, 1 }, { 2, 2 }), 0.0);
    // Turning from direction 170° to −170° gives −340°, not 20°.
    const QPointF b(0, 0);
    // Placing a opposite the 170° direction makes the segment from a to b point at 170°, while b
    // to c points at −170°. The result is the first direction minus the second, 170 − (−170) =
    // 340, with no wrapping into a half turn. The loose tolerance allows for single-precision
    // angles.
    const QPointF a = b - QPointF(std::cos(170 * M_PI / 180), std::sin(170 * M_PI / 180));
    const QPointF c = b + QPointF(std::cos(-170 * M_PI / 180), std::sin(-170 * M_PI / 180));
    EXPECT_NEAR(AngleBetween(a, b, c) * 180 / M_PI, 340, 1e-4);
}

TEST(PointFunctions, NearestPointOnTheInfiniteLine)
{
    // The foot of the perpendicular, x = 15, lies beyond the end point at x = 10 and is not pulled
    // back to it.
    expectPointNear(NearestPointOnLine({ 15, 5 }, { 0, 0 }, { 10, 0 }), { 15, 0 });
    EXPECT_FLOAT_EQ(PointFromLine({ 15, 5 }, { 0, 0 }, { 10, 0 }), 5);
    // The distance between the first two points is 5 and between the last two 10, hence 0.5.
    EXPECT_FLOAT_EQ(RelPoint({ 0, 0 }, { 3, 4 }, { 3, 14 }), 0.5);
}

struct PointCase
{
    const char *name;
    std::function<QPointF()> compute;
    QPointF expected;
};

using PointFunctions = testsupport::CaseTest<PointCase>;

TEST_P(PointFunctions, GiveExpectedPoint)
{
    SCOPED_TRACE(GetParam().name);
    const QPointF actual = GetParam().compute();
    EXPECT_EQ(actual.x(), GetParam().expected.x());
    EXPECT_EQ(actual.y(), GetParam().expected.y());
    // EXPECT_EQ treats 0 and −0 as equal, so the signs are compared separately. A plain 0 in the
    // table therefore demands a positive zero.
    EXPECT_EQ(std::signbit(actual.x()), std::signbit(GetParam().expected.x()));
    EXPECT_EQ(std::signbit(actual.y()), std::signbit(GetParam().expected.y()));
}

// Equidistant points take the smaller magnitude for both coordinates and keep each sign: (3, −5)
// becomes (3, −3). Intersection2 works on segments: a shared end point counts as a crossing, while
// collinear segments, a crossing beyond an end and a zero-length segment give (−1, −1), the last
// even though its point lies on the other segment. Intersection extends its lines: y = x and y = 4
// − x meet at (2, 2), outside both pairs of given points.
INSTANTIATE_TEST_SUITE_P(Table, PointFunctions,
                         testing::Values(
                             PointCase { "orthogonal tie goes horizontal", [] { return OrthogonalPoint({ 0, 0 }, { 3, 3 }); }, { 3, 0 } },
                             PointCase { "orthogonal steep goes vertical", [] { return OrthogonalPoint({ 0, 0 }, { 1, 5 }); }, { 0, 5 } },
                             PointCase { "orthogonal from an offset origin", [] { return OrthogonalPoint({ 2, 2 }, { 9, 3 }); }, { 9, 2 } },
                             PointCase { "equidistant keeps the smaller y", [] { return MakePointEquidistant({ 3, -5 }); }, { 3, -3 } },
                             PointCase { "equidistant keeps the smaller x", [] { return MakePointEquidistant({ -5, 3 }); }, { -3, 3 } },
                             PointCase { "equidistant diagonal unchanged", [] { return MakePointEquidistant({ 2, 2 }); }, { 2, 2 } },
                             PointCase { "negative zero counts as negative", [] { return MakePointEquidistant({ 0.0, -0.0 }); }, { 0, -0.0 } },
                             PointCase { "segments crossing inside", [] { return Intersection2({ 0, 0 }, { 4, 4 }, { 0, 4 }, { 4, 0 }); }, { 2, 2 } },
                             PointCase { "segments meeting at an end point",
                                         [] { return Intersection2({ 0, 0 }, { 2, 2 }, { 2, 2 }, { 4, 0 }); },
                                         { 2, 2 } },
                             PointCase { "collinear overlapping segments",
                                         [] { return Intersection2({ 0, 0 }, { 2, 0 }, { 1, 0 }, { 3, 0 }); },
                                         { -1, -1 } },
                             PointCase { "lines crossing beyond a segment",
                                         [] { return Intersection2({ 0, 0 }, { 1, 1 }, { 0, 4 }, { 4, 0 }); },
                                         { -1, -1 } },
                             PointCase { "a zero-length segment", [] { return Intersection2({ 1, 1 }, { 1, 1 }, { 0, 2 }, { 2, 0 }); }, { -1, -1 } },
                             PointCase { "infinite lines crossing", [] { return Intersection({ 0, 0 }, { 1, 1 }, { 0, 4 }, { 1, 3 }); }, { 2, 2 } }),
                         testsupport::CaseName());

TEST(PointFunctions, NaNSegmentsDoNotCross)
{
    // Ordered comparisons with NaN are false, so a range check written as "reject if below 0 or
    // above 1" would let it through. The answer must still be the no-crossing value.
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    EXPECT_EQ(Intersection2({ 0, 0 }, { nan, 4 }, { 0, 4 }, { 4, 0 }), kNoIntersection);
}

// --- Angles in degrees --------------------------------------------------------------------

TEST(QuadrantAngles, FoldIntoTheFirstQuadrant)
{
    // From −180 to 180 the result is the angle to the horizontal axis: 135 gives 180 − 135 = 45,
    // and −150 gives 180 − 150 = 30. The value 200 lies outside that range and comes back
    // unchanged.
    const std::pair<qreal, qreal> cases[]
        = { { 135, 45 }, { -30, 30 }, { -150, 30 }, { 180, 0 }, { -180, 0 }, { 200, 200 }, { -90, 90 }, { 60, 60 } };
    for (const auto &[angle, expected] : cases)
        EXPECT_EQ(GetAngleInFirstQuadrant(angle), expected) << angle;
}

TEST(QuadrantAngles, ConvertBackIntoTheQuadrantOfAnAngle)
{
    // The second argument only selects the quadrant; its size is not used. For −150 the result is
    // 30 − 180 = −150, and for 135 it is 180 − 30 = 150.
    EXPECT_EQ(ConvertAngleToGivenQuadrant(30, -150), -150);
    EXPECT_EQ(ConvertAngleToGivenQuadrant(30, 135), 150);
    EXPECT_EQ(ConvertAngleToGivenQuadrant(30, 10), 30);
    // The start and step are exact in binary, so q gathers no rounding error. None of the samples
    // lands on a multiple of 90, where two quadrants meet.
    for (qreal q = -179.5; q <= 180; q += 7.25)
        EXPECT_DOUBLE_EQ(ConvertAngleToGivenQuadrant(GetAngleInFirstQuadrant(q), q), q) << q;
}

// --- Transforms ----------------------------------------------------------------------------

TEST(TransformFunctions, RotationTurnsAboutItsCentre)
{
    const AffineTransform t = RotationTransform(M_PI / 2, { 10, 5 });
    expectPointNear(t.transformPoint({ 10, 5 }), { 10, 5 });
    // The point sits 2 to the right of the centre, and a positive quarter turn carries that offset
    // from +x to +y.
    expectPointNear(t.transformPoint({ 12, 5 }), { 10, 7 });
}

TEST(TransformFunctions, ScaleMovesItsCentreToTheOrigin)
{
    // Unlike the rotation, this transform does not move the centre back after scaling: (11, 6)
    // becomes the offset (1, 1) and then (2, 3).
    const AffineTransform t = ScaleTransform(2, 3, { 10, 5 });
    expectPointNear(t.transformPoint({ 10, 5 }), { 0, 0 });
    expectPointNear(t.transformPoint({ 11, 6 }), { 2, 3 });
    expectPointNear(TranslationTransform(2, -1).transformPoint({ 1, 1 }), { 3, 0 });
}

TEST(TransformExtensions, SkewsAppendTheirShear)
{
    AffineTransform x;
    // The tangent of 45° is 1, so y is added to x in full.
    geometry::skewX(x, 45);
    expectPointNear(x.transformPoint({ 0, 1 }), { 1, 1 });
    AffineTransform y;
    geometry::skewY(y, 45);
    expectPointNear(y.transformPoint({ 1, 0 }), { 1, 1 });
    // Appended: the translation applies first, then the skew.
    AffineTransform moved = AffineTransform::translation(0, 2);
    // The origin goes to (0, 2) and then, with y added to x, to (2, 2). Skewing first would leave
    // it at (0, 2).
    geometry::skewX(moved, 45);
    expectPointNear(moved.transformPoint({ 0, 0 }), { 2, 2 });
}

TEST(TransformExtensions, AppendedCoefficientsApplyAfterTheTransform)
{
    AffineTransform t = AffineTransform::translation(1, 0);
    // The origin moves to (1, 0) and is then doubled to (2, 0); the opposite order would give (1,
    // 0).
    geometry::appendTransformStruct(t, AffineTransform::scaling(2, 2));
    expectPointNear(t.transformPoint({ 0, 0 }), { 2, 0 });
}

TEST(TransformExtensions, DescriptionAndPainterForm)
{
    EXPECT_EQ(geometry::usefulDescription(AffineTransform()), QStringLiteral("[1, 0, 0, 1, 0, 0]"));
    EXPECT_EQ(
        geometry::usefulDescription({ 0.5, -2, 1e-7, 3, 12.25, -4 }), QStringLiteral("[0.5, -2, 1e-07, 3, 12.25, -4]"));
    // Six different coefficients expose any mix-up: swapping the second and third would give x = 1
    // + 2 + 5 = 8 instead of 9.
    const QTransform q = geometry::asCGAffineTransform({ 1, 2, 3, 4, 5, 6 });
    EXPECT_EQ(q.map(QPointF(1, 1)), QPointF(1 + 3 + 5, 2 + 4 + 6));
}

TEST(TransformExtensions, TransformRectMapsOriginAndSizeSeparately)
{
    const AffineTransform t = RotationTransform(M_PI / 2, { 0, 0 });
    // The size is turned as a vector, so (4, 2) becomes (−2, 4) and the negative width is kept.
    // The result is not the bounding box of the turned rect, and callers that need a positive size
    // must normalise it.
    const QRectF r = geometry::transformRect(t, { 1, 0, 4, 2 });
    expectPointNear({ r.x(), r.y() }, { 0, 1 });
    EXPECT_NEAR(r.width(), -2, 1e-12);
    EXPECT_NEAR(r.height(), 4, 1e-12);
    // A translation moves the origin only, since the size is treated as a vector.
    const QRectF moved = geometry::transformRect(AffineTransform::translation(5, 5), { 1, 1, 2, 2 });
    expectRectEq(moved, { 6, 6, 2, 2 });
}

// --- Cubic segments --------------------------------------------------------------------------

const CubicSegment kArch { QPointF(0, 0), QPointF(0, 1), QPointF(1, 1), QPointF(1, 0) };

// The evenly spaced control points make x = 3t, so the perpendicular from x = 5 would fall at t =
// 5/3, outside the curve. The end points must therefore be candidates in their own right.
TEST(CubicFunctions, NearestPointOnAStraightCubicIsItsEnd)
{
    // Starts outside 0 to 1, so a call that never writes the parameter is noticed.
    qreal t = -1;
    expectPointNear(
        NearestPointOnCurve({ 5, 0 }, { QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0) }, &t), { 3, 0 });
    EXPECT_EQ(t, 1.0);
}

TEST(CubicFunctions, NearestPointOnAnArchIsItsApex)
{
    qreal t = -1;
    // On this arch y = 3t(1 − t), which peaks at 0.75 for t = 0.5, where x is 0.5 by symmetry.
    expectPointNear(NearestPointOnCurve({ 0.5, 2 }, kArch, &t), { 0.5, 0.75 });
    EXPECT_NEAR(t, 0.5, 1e-12);
    // From below the apex the polynomial changes sign more than once.
    expectPointNear(NearestPointOnCurve({ 0.5, 0.5 }, kArch, &t), { 0.5, 0.75 }, 1e-9);
    EXPECT_NEAR(t, 0.5, 1e-9);
}

TEST(CubicFunctions, NearestPointAgreesWithDenseSampling)
{
    const CubicSegment s { QPointF(0, 0), QPointF(10, 20), QPointF(-5, 25), QPointF(30, 5) };
    const QPointF probes[] = { { 3, 9 }, { 20, 20 }, { -10, 0 }, { 12, 14 }, { 40, 0 } };
    for (const QPointF &p : probes) {
        // Brute-force reference over 100001 samples. Around an interior minimum the squared
        // distance changes with the square of the parameter error, so the coarse step costs
        // little, and both curve ends are sampled exactly.
        qreal best = std::numeric_limits<qreal>::max();
        for (int i = 0; i <= 100000; ++i)
            best = std::min(best, DiffPointSquaredLength(p, Bezier(s.data(), 3, i / 100000.0)));
        qreal t = 0;
        const QPointF nearest = NearestPointOnCurve(p, s, &t);
        // Distances are compared, not points, because separate parts of a curve can be almost
        // equally near.
        EXPECT_NEAR(DiffPointSquaredLength(p, nearest), best, 1e-6) << p.x() << "," << p.y();
        // Ties the two results together: the returned parameter must lead to the returned point.
        expectPointNear(Bezier(s.data(), 3, t), nearest);
    }
}

TEST(CubicFunctions, BezierSplitsIntoHalvesOnTheCurve)
{
    QPointF left[4], right[4];
    // At t = 0.25, x = 3 · 0.0625 · 0.75 + 0.015625 = 0.15625 and y = 3 · 0.25 · 0.75 = 0.5625.
    // Both halves include this point, as the last of the left and the first of the right.
    const QPointF at = Bezier(kArch.data(), 3, 0.25, left, right);
    expectPointNear(at, { 0.15625, 0.5625 });
    expectPointNear(left[0], kArch[0]);
    expectPointNear(left[3], at);
    expectPointNear(right[0], at);
    expectPointNear(right[3], kArch[3]);
    // The left part at s is the whole curve at 0.25·s, the right part at s the
    // whole curve at 0.25 + 0.75·s.
    expectPointNear(Bezier(left, 3, 0.5), Bezier(kArch.data(), 3, 0.125));
    expectPointNear(Bezier(right, 3, 0.5), Bezier(kArch.data(), 3, 0.625));
}

TEST(CubicFunctions, BezierOfAnUnsupportedDegreeAnswersTheFirstPoint)
{
    // Seven points are a full set for degree 6, so a call that evaluated that degree would fail on
    // its value and not by reading past the array.
    const QPointF points[7] = { { 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 }, { 9, 10 }, { 11, 12 }, { 13, 14 } };
    EXPECT_EQ(Bezier(points, 6, 0.5), QPointF(1, 2));
    EXPECT_EQ(Bezier(points, 0, 0.5), QPointF(1, 2));
}

TEST(CubicFunctions, SlopeClampsTheParameter)
{
    EXPECT_DOUBLE_EQ(BezierSlope(kArch, -0.3), BezierSlope(kArch, 0));
    // The slope is the tangent's angle. At t = 0 the tangent is 3 · (0, 1), straight up; at 0.5
    // its vertical parts cancel and leave (1.5, 0); at 1, to which 7 is clamped, it is (0, −3),
    // straight down.
    EXPECT_DOUBLE_EQ(BezierSlope(kArch, 0), M_PI / 2);
    EXPECT_DOUBLE_EQ(BezierSlope(kArch, 0.5), 0);
    EXPECT_DOUBLE_EQ(BezierSlope(kArch, 7), -M_PI / 2);
}

TEST(CubicFunctions, FindRootsOfAPolynomialWithThreeRoots)
{
    // (t − 0.2)(t − 0.5)(t − 0.8) = t³ − 1.5t² + 0.66t − 0.08, in Bernstein
    // form of degree 5: the kth coefficient is Σ_i C(k,i)/C(5,i) · a_i.
    const auto f = [](qreal t) { return (t - 0.2) * (t - 0.5) * (t - 0.8); };
    QPointF W[6];
    // Power-basis coefficients, constant term first, matching the index i in the sum below.
    const qreal a[4] = { -0.08, 0.66, -1.5, 1.0 };
    // Pascal's triangle; entries not listed are zero.
    const qreal binomial[6][6]
        = { { 1 }, { 1, 1 }, { 1, 2, 1 }, { 1, 3, 3, 1 }, { 1, 4, 6, 4, 1 }, { 1, 5, 10, 10, 5, 1 } };
    for (int k = 0; k <= 5; ++k) {
        qreal y = 0;
        // Stops at k because C(k,i) is zero beyond it, and at 3 because the polynomial is cubic.
        // For k = 1 the sum is −0.08 + 0.66 / 5 = 0.052.
        for (int i = 0; i <= std::min(k, 3); ++i)
            y += binomial[k][i] / binomial[5][i] * a[i];
        // With x evenly spaced at k/5, the curve's x equals t, so its y is the polynomial's value
        // and each crossing of the x axis lies at a root.
        W[k] = { k / 5.0, y };
    }
    // Confirms the conversion first, so a failure below points at the root finder and not at this
    // setup.
    EXPECT_NEAR(Bezier(W, 5, 0.3).y(), f(0.3), 1e-12);
    qreal roots[kMaximumRoots];
    const int count = FindRoots(W, roots, 0);
    // Stops the test on a wrong count, because entries past the count may never have been written.
    // The roots are expected in ascending order.
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(roots[0], 0.2, 1e-9);
    EXPECT_NEAR(roots[1], 0.5, 1e-9);
    EXPECT_NEAR(roots[2], 0.8, 1e-9);
}

} // namespace
