/*
 * Exercises the editing of Bézier paths through part codes, integers that name one point of one
 * element. The tests build small paths, call free functions in the geometry namespace and compare
 * the outcome as path text, points or boxes. moveControlPointPartcode and setControlPoint change
 * the path in place, whereas the deleting, inserting and rebuilding functions return a new path
 * that is compared with the original. The last groups cover hit testing per element and the
 * bounding boxes affected by a change to a point.
 */
#include "shared/geometry/BezierPathEditing.h"

#include "GeometryTestSupport.h"

#include "platform/graphics/BitmapContext.h"
#include "testsupport/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geometrytest::describe;
using geometrytest::expectPointNear;
using geometrytest::polyline;
using platform::BezierPath;
using platform::PathElement;

// M(0,0) C(10,0)(20,10)→(30,10) C(40,10)(50,0)→(60,0) L(60,20).
// Part codes: 4 | 8 9 10 | 12 13 14 | 16.
BezierPath twoCurvesAndALine()
{
    // curveTo takes the end point first, then the two handles. Handles 9 and 12 lie on either side
    // of the shared end point 10, each ten units from it, and the moving tests count on that.
    BezierPath path;
    path.moveTo({ 0, 0 });
    path.curveTo({ 30, 10 }, { 10, 0 }, { 20, 10 });
    path.curveTo({ 60, 0 }, { 40, 10 }, { 50, 0 });
    path.lineTo({ 60, 20 });
    return path;
}

QPointF atDegrees(const QPointF &origin, qreal degrees, qreal radius)
{
    // Angles run counter-clockwise from the positive x axis, in a system where y grows upwards.
    const qreal radians = degrees * M_PI / 180.0;
    return origin + radius * QPointF(std::cos(radians), std::sin(radians));
}

// --- Part codes ---------------------------------------------------------------------

TEST(Partcodes, ArithmeticBothWays)
{
    // A code is 4 · (element + 1) + slot, so element 3 with slot 2 gives 18. Dividing by 4 and
    // taking the remainder leads back.
    EXPECT_EQ(partcodeForElement(0), 4);
    EXPECT_EQ(partcodeForElementControlPoint(3, 2), 18);
    EXPECT_EQ(elementIndexForPartcode(18), 3);
    EXPECT_EQ(arrayIndexForPartcode(18), 2);
    // Only the two low bits of a slot count.
    EXPECT_EQ(partcodeForElementControlPoint(1, 6), 10);
    // No element yields a code below 4, which leaves 0 free to mean that no point was hit.
    EXPECT_EQ(elementIndexForPartcode(0), -1);
}

// One query against the path of twoCurvesAndALine and the part code it should answer.
struct HitCase
{
    const char *name;
    QPointF point;
    // The full side of the square around each path point, not its half: 4 reaches two units each
    // way.
    qreal tolerance;
    // The element at which the walk begins; a start above 0 also leaves out that element's own
    // handles.
    int startElement;
    // The expected code, with 0 for no hit.
    int partcode;
};

using PartcodeHit = testsupport::CaseTest<HitCase>;

TEST_P(PartcodeHit, FindsTheFirstPointInWalkingOrder)
{
    const HitCase &c = GetParam();
    EXPECT_EQ(geometry::partcodeHitByPoint(twoCurvesAndALine(), c.point, c.tolerance, c.startElement), c.partcode);
}

// In the case "start over its handle" the side is 24, so the squares about (0, 0) and (10, 0) span
// −12 to 12 and −2 to 22 in x. Both hold x = 6, and the on-path point with code 4 wins.
INSTANTIATE_TEST_SUITE_P(Cases, PartcodeHit,
                         testing::Values(HitCase { "move point", { 0, 0 }, 4, 0, 4 }, HitCase { "first handle", { 10.5, 0.5 }, 4, 0, 8 },
                                         HitCase { "second handle", { 20, 10 }, 4, 0, 9 },
                                         // A middle curve's end point is tested as the on-path
                                         // point of its pair, before the next curve's handles.
                                         HitCase { "middle curve end point", { 30, 10 }, 4, 0, 10 },
                                         HitCase { "next curve's handle", { 40, 10 }, 4, 0, 12 }, HitCase { "last line point", { 60, 20 }, 4, 0, 16 },
                                         // The tolerance square holds its minimum edges, not its maximum ones.
                                         HitCase { "left edge of the square", { -2, 0 }, 4, 0, 4 },
                                         HitCase { "right edge of the square", { 2, 0 }, 4, 0, 0 },
                                         // Overlapping squares: the on-path point comes first.
                                         HitCase { "start over its handle", { 6, 0 }, 24, 0, 4 },
                                         HitCase { "outside the grown bounds", { 100, 100 }, 4, 0, 0 },
                                         // From element 1 on, element 0 and the handles of element 1 are not walked.
                                         HitCase { "later start skips the move", { 0, 0 }, 4, 1, 0 },
                                         HitCase { "later start skips the first handles", { 10, 0 }, 4, 1, 0 },
                                         HitCase { "later start", { 40, 10 }, 4, 1, 12 }),
                         testsupport::CaseName());

TEST(PartcodeHit, EndOfALastCurveIsHitAndALoneMoveNever)
{
    // Here no later element follows the curve, so its end point has to be found without a next
    // pair to walk into.
    BezierPath curve;
    curve.moveTo({ 0, 0 });
    curve.curveTo({ 30, 10 }, { 10, 0 }, { 20, 10 });
    EXPECT_EQ(geometry::partcodeHitByPoint(curve, { 30, 10 }, 4), 10);

    BezierPath move;
    // The first query lies exactly on the point and the tolerance is large, so the miss comes from
    // the path having only a move, not from distance.
    move.moveTo({ 5, 5 });
    for (const QPointF &p : { QPointF(5, 5), QPointF(4, 4), QPointF(0, 0) })
        EXPECT_EQ(geometry::partcodeHitByPoint(move, p, 100), 0);
}

TEST(PartcodePoints, ReadAndWriteTheNamedSlot)
{
    BezierPath path = twoCurvesAndALine();
    // Code 9 is element 1, slot 1, the second handle of the first curve.
    EXPECT_EQ(geometry::controlPointForPartcode(path, 9), QPointF(20, 10));
    EXPECT_EQ(geometry::elementTypeForPartcode(path, 9), PathElement::CurveTo);
    EXPECT_EQ(geometry::elementTypeForPartcode(path, 16), PathElement::LineTo);

    // Writing a handle through setControlPoint moves that slot alone; the neighbouring points keep
    // their places.
    geometry::setControlPoint(path, { 21, 11 }, 9);
    EXPECT_EQ(describe(path), "M 0 0 C 10 0 21 11 30 10 C 40 10 50 0 60 0 L 60 20");
}

TEST(PartcodePoints, CodesNamingNoPointAreRefused)
{
    BezierPath path = twoCurvesAndALine();
    // The whole path is kept as text, so a stray write to any slot would show in the comparison
    // after the loop.
    const std::string before = describe(path);
    // Slot 3, an element past the end, slot 1 of a line, nothing, negative.
    for (int partcode : { 11, 20, 17, 0, -4 }) {
        // A refused read answers the default point (0, 0), which a caller cannot tell from a real
        // point at the origin.
        EXPECT_EQ(geometry::controlPointForPartcode(path, partcode), QPointF()) << partcode;
        geometry::setControlPoint(path, { 99, 99 }, partcode);
        geometry::moveControlPointPartcode(path, partcode, { 99, 99 }, true, true, true);
        // For a code that names no point, deletion returns a path equal to the input and not an
        // empty one.
        EXPECT_EQ(geometry::deleteControlPointForPartcode(path, partcode), path) << partcode;
        EXPECT_TRUE(geometry::boundingBoxesForPartcode(path, partcode).isEmpty()) << partcode;
    }
    EXPECT_EQ(describe(path), before);
}

// --- Class-wide operations ---------------------------------------------------------------

TEST(ColinearPoints, ReflectAndKeepARadius)
{
    // Without a radius the point is mirrored: (3, 4) lies (2, 3) from the centre (1, 1), so the
    // result is (1 − 2, 1 − 3).
    expectPointNear(geometry::colinearPointForPoint({ 3, 4 }, { 1, 1 }), { -1, -2 }, 1e-5);
    // With a radius only the direction is mirrored: the point is 2 units to the right of the
    // centre, and the result is 5 units to its left.
    expectPointNear(geometry::colinearPointForPoint({ 3, 1 }, { 1, 1 }, 5), { -4, 1 }, 1e-5);

    QPointF cpA, cpB;
    geometry::colineariseVertex({ QPointF(0, 0), QPointF(10, 0), QPointF(10, 10) }, &cpA, &cpB);
    // The handles lie on a line through (10, 0) parallel to the chord from (0, 0) to (10, 10).
    // Each keeps its distance of 10 from the vertex, which is 10/√2 ≈ 7.07 along each axis.
    const qreal r = 10.0 / std::sqrt(2.0);
    expectPointNear(cpA, { 10 - r, -r }, 1e-5);
    expectPointNear(cpB, { 10 + r, r }, 1e-5);
    // The first output may be null when only the other handle is wanted.
    geometry::colineariseVertex({ QPointF(0, 0), QPointF(10, 0), QPointF(10, 10) }, nullptr, &cpB);
    expectPointNear(cpB, { 10 + r, r }, 1e-5);
}

TEST(PointInArray, FirstPointWithinToleranceOrNotFound)
{
    // A tolerance of 2 reaches one unit to each side. 10.2 is near both later points and the lower
    // index wins, while 11.4 is 1.4 from the second point and so matches only the third.
    const QPointF points[] = { { 0, 0 }, { 10, 10 }, { 10.5, 10 } };
    EXPECT_EQ(geometry::point({ 10.2, 10 }, points, 3, 2), 1);
    EXPECT_EQ(geometry::point({ 11.4, 10 }, points, 3, 2), 2);
    EXPECT_EQ(geometry::point({ 5, 5 }, points, 3, 2), geometry::kNotFound);
    EXPECT_EQ(geometry::point({ 0, 0 }, points, 0, 2), geometry::kNotFound);
    // The value for not found is a huge positive number, so a test for a negative index would miss
    // it.
    EXPECT_EQ(geometry::kNotFound, std::numeric_limits<qint64>::max());
}

// --- Moving points -----------------------------------------------------------------------------

struct SnapCase
{
    // One direction requested for the moved point and the direction it should end up in, both in
    // degrees about the anchor.
    const char *name;
    qreal degrees;
    qreal snappedDegrees;
};

using ConstrainedMove = testsupport::CaseTest<SnapCase>;

TEST_P(ConstrainedMove, SnapsToTheNearestFifteenDegreesAboutThePreviousPoint)
{
    const SnapCase &c = GetParam();
    const QPointF anchor(5, 5);
    // The anchor is element 0 and the moved point is the line end, element 1 with code 8. The last
    // flag of the move turns the constraint on.
    BezierPath path = polyline({ anchor, { 20, 5 } });
    geometry::moveControlPointPartcode(
        path, partcodeForElement(1), atDegrees(anchor, c.degrees, 8), false, false, true);
    // Only the direction is snapped; the distance of 8 from the anchor stays as requested.
    expectPointNear(geometry::controlPointForPartcode(path, 8), atDegrees(anchor, c.snappedDegrees, 8), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstrainedMove,
                         testing::Values(SnapCase { "20 degrees", 20, 15 }, SnapCase { "25 degrees", 25, 30 },
                                         SnapCase { "minus 10 degrees", -10, 0 }, SnapCase { "minus 25 degrees", -25, -15 },
                                         SnapCase { "on a multiple", 45, 45 }),
                         testsupport::CaseName());

TEST(ConstrainedMove, FollowsTheConstraintAngleAndAnchorsASecondHandleOnItsEnd)
{
    // The constraint angle is global state, so it is changed through the scoped helper, which has
    // to live as long as the moves below.
    testsupport::ScopedGlobals globals;
    // The constraint angle is the size of a step. With 45° a direction of 170° goes to 180°, where
    // steps of 15° would give 165°.
    globals.set(geometry::constraintAngle, geometry::setConstraintAngle, M_PI / 4);
    BezierPath path = twoCurvesAndALine();
    // Slot 1 of element 1 turns about that curve's end point (30, 10).
    geometry::moveControlPointPartcode(path, 9, atDegrees({ 30, 10 }, 170, 10), false, false, true);
    expectPointNear(geometry::controlPointForPartcode(path, 9), atDegrees({ 30, 10 }, 180, 10), 1e-5);
    // The first element has no anchor and moves freely.
    geometry::moveControlPointPartcode(path, 4, { 1, 2 }, false, false, true);
    EXPECT_EQ(geometry::controlPointForPartcode(path, 4), QPointF(1, 2));
}

TEST(ColinearMove, TurnsThePartnerHandleAcrossTheSharedPoint)
{
    // The handle (20, 10) moves to (30, 0), straight below the shared end point (30, 10).
    BezierPath keepingDistance = twoCurvesAndALine();
    // The first two flags are colinear and equal distance. With only colinear set, the partner
    // turns but stays 10 units from (30, 10), which puts it at (30, 20).
    geometry::moveControlPointPartcode(keepingDistance, 9, { 30, 0 }, true, false, false);
    expectPointNear(geometry::controlPointForPartcode(keepingDistance, 12), { 30, 20 }, 1e-5);
    EXPECT_EQ(geometry::controlPointForPartcode(keepingDistance, 9), QPointF(30, 0));

    BezierPath mirrored = twoCurvesAndALine();
    // With both flags set the partner also takes over the new distance: 10 − 4 = 6 units below
    // becomes 6 units above, at y = 16.
    geometry::moveControlPointPartcode(mirrored, 9, { 30, 4 }, true, true, false);
    expectPointNear(geometry::controlPointForPartcode(mirrored, 12), { 30, 16 }, 1e-5);

    // The first handle of the second curve turns the second handle of the first.
    BezierPath backwards = twoCurvesAndALine();
    // The moved handle sits 3 units above the shared point, but the partner keeps its own distance
    // of 10 and lands at (30, 0).
    geometry::moveControlPointPartcode(backwards, 12, { 30, 13 }, true, false, false);
    expectPointNear(geometry::controlPointForPartcode(backwards, 9), { 30, 0 }, 1e-5);

    // Without colinear the partner stays.
    BezierPath free = twoCurvesAndALine();
    // The equal-distance flag has no effect on its own.
    geometry::moveControlPointPartcode(free, 9, { 30, 0 }, false, true, false);
    EXPECT_EQ(geometry::controlPointForPartcode(free, 12), QPointF(40, 10));
}

TEST(ColinearMove, ClosedSubpathsPairTheirEndHandles)
{
    // A loop of two curves that ends on its start point: the handles at the
    // start belong together.
    BezierPath loop;
    loop.moveTo({ 0, 0 });
    loop.curveTo({ 20, 0 }, { 0, 10 }, { 20, 10 });
    loop.curveTo({ 0, 0 }, { 20, -10 }, { 0, -10 });
    // Code 8 is the handle leaving the start and 13 the one arriving at the end of the last curve.
    // They face each other across (0, 0), so (0, 5) is answered by (0, −5).
    geometry::moveControlPointPartcode(loop, 8, { 0, 5 }, true, true, false);
    expectPointNear(geometry::controlPointForPartcode(loop, 13), { 0, -5 }, 1e-5);
    // The same pairing has to work from the end of the loop back to its start.
    geometry::moveControlPointPartcode(loop, 13, { 0, -2 }, true, true, false);
    expectPointNear(geometry::controlPointForPartcode(loop, 8), { 0, 2 }, 1e-5);
}

TEST(ColinearMove, AnOpenSubpathBeforeAClosedOneHasNoEndPartner)
{
    // The first sub-path ends far from its start; the second is closed. A
    // colinear move of the first handle must not touch the last curve.
    BezierPath path;
    path.moveTo({ 0, 0 });
    path.curveTo({ 20, 0 }, { 0, 10 }, { 20, 10 });
    path.curveTo({ 40, 0 }, { 20, -10 }, { 40, -10 });
    // This closed part makes the whole path end in a close element, so closedness has to be
    // decided for the sub-path that holds the moved handle.
    path.moveTo({ 100, 100 });
    path.lineTo({ 110, 100 });
    path.closePath();
    const BezierPath before = path;
    geometry::moveControlPointPartcode(path, 8, { 0, 5 }, true, true, false);
    EXPECT_EQ(geometry::controlPointForPartcode(path, 13), geometry::controlPointForPartcode(before, 13));
}

TEST(OnPathMove, CarriesTheNeighbouringHandles)
{
    BezierPath path = twoCurvesAndALine();
    // The end point moves by (2, 3), and the handles on either side follow by the same amount:
    // (20, 10) to (22, 13) and (40, 10) to (42, 13). The outer handles stay.
    geometry::moveControlPointPartcode(path, 10, { 32, 13 }, false, false, false);
    EXPECT_EQ(describe(path), "M 0 0 C 10 0 22 13 32 13 C 42 13 50 0 60 0 L 60 20");

    // A move or line point carries the handle of a curve after it.
    geometry::moveControlPointPartcode(path, 4, { -1, 1 }, false, false, false);
    EXPECT_EQ(describe(path), "M -1 1 C 9 1 22 13 32 13 C 42 13 50 0 60 0 L 60 20");
}

TEST(OnPathMove, MovingTheStartOfAClosedSubpathMovesItsEnd)
{
    // Closed by coincidence: the last point follows the move.
    BezierPath coincident = polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 0 } });
    // The start and the last line point are separate elements that merely share a position. Moving
    // only one of them would open the shape.
    geometry::moveControlPointPartcode(coincident, 4, { 2, 1 }, false, false, false);
    EXPECT_EQ(describe(coincident), "M 2 1 L 10 0 L 10 10 L 2 1");

    // Closed by a close element: the follow-up lands on the close, which
    // reports the new start.
    BezierPath closed = polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, true);
    geometry::moveControlPointPartcode(closed, 4, { 2, 1 }, false, false, false);
    EXPECT_EQ(describe(closed), "M 2 1 L 10 0 L 10 10 Z");
    // After a close the current point is the start of the sub-path, so it has to follow the moved
    // start.
    EXPECT_EQ(closed.currentPoint(), QPointF(2, 1));

    // Open: the end stays.
    BezierPath open = polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } });
    geometry::moveControlPointPartcode(open, 4, { 2, 1 }, false, false, false);
    EXPECT_EQ(describe(open), "M 2 1 L 10 0 L 10 10");
}

// --- Sub-paths -----------------------------------------------------------------------------------

TEST(Subpaths, StartEndAndClosedness)
{
    // 0 M, 1 L, 2 L | 3 M, 4 L, 5 L, 6 Z
    BezierPath path = polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } });
    // A second sub-path follows in the same path, so the searches below must stop at a move
    // element in both directions.
    path.moveTo({ 50, 50 });
    path.lineTo({ 60, 50 });
    path.lineTo({ 60, 60 });
    path.closePath();

    EXPECT_EQ(geometry::subpathStartingElementForElement(path, 2), 0);
    // A move belongs to the sub-path it opens, not to the one before it.
    EXPECT_EQ(geometry::subpathStartingElementForElement(path, 3), 3);
    EXPECT_EQ(geometry::subpathStartingElementForElement(path, 6), 3);
    // An index outside the path is answered with −1 here, and with false by the closedness test
    // for index 7 below.
    EXPECT_EQ(geometry::subpathStartingElementForElement(path, -1), -1);
    EXPECT_EQ(geometry::subpathEndingElementForElement(path, 0), 2);
    EXPECT_EQ(geometry::subpathEndingElementForElement(path, 1), 2);
    // The close element counts as the end of its sub-path, so the answer is 6 and not the last
    // line at 5.
    EXPECT_EQ(geometry::subpathEndingElementForElement(path, 3), 6);

    // A closed sub-path later in the path does not close the open first one.
    EXPECT_FALSE(geometry::isPathClosed(path));
    EXPECT_FALSE(geometry::subpathContainingElementIsClosed(path, 1));
    EXPECT_TRUE(geometry::subpathContainingElementIsClosed(path, 4));
    EXPECT_TRUE(geometry::subpathContainingElementIsClosed(path, 6));
    EXPECT_FALSE(geometry::subpathContainingElementIsClosed(path, 7));

    // Ending on the start point is enough to be closed, even without a close element.
    EXPECT_TRUE(geometry::isPathClosed(polyline({ { 0, 0 }, { 10, 0 }, { 0, 0 } })));
    EXPECT_FALSE(geometry::isPathClosed(BezierPath()));
}

TEST(Subpaths, TangentsPointOutOfTheEnds)
{
    const BezierPath line = polyline({ { 0, 0 }, { 10, 0 } });
    // At the start the tangent points away from the path: the line runs to the right, so the angle
    // is π and not 0.
    EXPECT_NEAR(geometry::tangentAtStartOfSubpath(line, 0), M_PI, 1e-6);
    EXPECT_NEAR(geometry::tangentAtEndOfSubpath(line, 0), 0.0, 1e-6);

    BezierPath curve;
    curve.moveTo({ 0, 0 });
    curve.curveTo({ 10, 10 }, { 0, 5 }, { 10, 0 });
    // The first handle is straight above the start, so outwards is straight down. The angle is
    // given as 3π/2 and not as −π/2.
    EXPECT_NEAR(geometry::tangentAtStartOfSubpath(curve, 1), 3 * M_PI / 2, 1e-6);
    EXPECT_NEAR(geometry::tangentAtEndOfSubpath(curve, 1), M_PI / 2, 1e-6);
}

// --- Rebuilt copies -----------------------------------------------------------------------------

TEST(Rebuilders, KeepTheAttributes)
{
    BezierPath path;
    // A width other than the default shows whether a rebuilt copy has taken over the attributes.
    path.setLineWidth(3.5);
    path.moveTo({ 0, 0 });
    path.curveTo({ 30, 10 }, { 10, 0 }, { 20, 10 });

    // The last element stays a curve: its second handle is moved onto the end point (30, 10), so
    // it has no visible handle there.
    const BezierPath noHandle = geometry::bezierPathByRemovingLastControlPoint(path);
    EXPECT_EQ(describe(noHandle), "M 0 0 C 10 0 30 10 30 10");
    EXPECT_EQ(noHandle.lineWidth(), 3.5);

    const BezierPath trimmed = geometry::bezierPathByRemovingTrailingElements(path, 1);
    EXPECT_EQ(describe(trimmed), "M 0 0");
    const BezierPath empty = geometry::bezierPathByRemovingTrailingElements(path, 2);
    // Removing every element leaves an empty path that still carries the line width.
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.lineWidth(), 3.5);
    EXPECT_TRUE(geometry::bezierPathByRemovingTrailingElements(path, 9).isEmpty());
    // A negative count removes nothing, and a count above the number of elements, as above,
    // removes them all.
    EXPECT_EQ(geometry::bezierPathByRemovingTrailingElements(path, -1), path);
    EXPECT_TRUE(geometry::bezierPathByRemovingLastControlPoint(BezierPath()).isEmpty());
}

TEST(Rebuilders, StripRedundantElements)
{
    // The repeated (1, 1) is a line of no length and has to go.
    BezierPath path = polyline({ { 1, 1 }, { 1, 1 }, { 5, 1 } });
    // All points of this curve coincide with the current point, so it is dropped. The next curve
    // also has handles on its ends but does move, and is kept.
    path.curveTo({ 5, 1 }, { 5, 1 }, { 5, 1 });
    path.curveTo({ 9, 9 }, { 5, 1 }, { 9, 9 });
    path.closePath();
    // A move with nothing after it draws nothing and is stripped from the end.
    path.moveTo({ 7, 7 });
    path.setLineWidth(2);
    const BezierPath stripped = geometry::bezierPathByStrippingRedundantElements(path);
    EXPECT_EQ(describe(stripped), "M 1 1 L 5 1 C 5 1 9 9 9 9 Z");
    EXPECT_EQ(stripped.lineWidth(), 2);
}

// --- Deleting and inserting --------------------------------------------------------------------

TEST(DeletePoint, OnlyOnPathPointsGo)
{
    const BezierPath path = twoCurvesAndALine();
    // Codes 8, 9, 12 and 13 are the handles of the two curves. Deleting one is refused and gives
    // back an equal path.
    for (int handle : { 8, 9, 12, 13 })
        EXPECT_EQ(geometry::deleteControlPointForPartcode(path, handle), path) << handle;

    // The two curves merge, keeping their outer handles.
    EXPECT_EQ(describe(geometry::deleteControlPointForPartcode(path, 10)), "M 0 0 C 10 0 50 0 60 0 L 60 20");
    // Element 1 becomes the move.
    EXPECT_EQ(describe(geometry::deleteControlPointForPartcode(path, 4)), "M 30 10 C 40 10 50 0 60 0 L 60 20");
    EXPECT_EQ(
        describe(geometry::deleteControlPointForPartcode(path, 16)), "M 0 0 C 10 0 20 10 30 10 C 40 10 50 0 60 0");

    // A curve after a deleted line point starts its first handle there.
    BezierPath lineThenCurve = polyline({ { 0, 0 }, { 10, 0 } });
    // Deleting (10, 0) makes the curve begin at (0, 0). Its first handle (15, 5) is replaced by
    // the deleted point, while (25, 5) is kept.
    lineThenCurve.curveTo({ 30, 0 }, { 15, 5 }, { 25, 5 });
    EXPECT_EQ(describe(geometry::deleteControlPointForPartcode(lineThenCurve, 8)), "M 0 0 C 10 0 25 5 30 0");
}

// One way of inserting a point: the kind of point, the segment it goes into and the path that
// should result.
struct InsertCase
{
    const char *name;
    // On a line, 0 and 1 keep lines while 2 and 3 produce curves. On a curve, 1 and 3 turn the
    // part before the new point into a line.
    int type;
    bool curve;
    // For curves made from a line, the handles lie at a quarter and three quarters of each part:
    // 2.5 and 7.5 before x = 10, then 17.5 and 32.5 after it.
    const char *expected;
};

using InsertPoint = testsupport::CaseTest<InsertCase>;

TEST_P(InsertPoint, SplitsTheSegmentAtTheNearestPoint)
{
    const InsertCase &c = GetParam();
    BezierPath path;
    path.moveTo({ 0, 0 });
    if (c.curve)
        path.curveTo({ 40, 0 }, { 0, 20 }, { 40, 20 });
    else
        path.lineTo({ 40, 0 });
    // The point for the line is one unit off it, within the tolerance of 2, and is projected to
    // (10, 0). The point for the curve lies on it at t = 1/2.
    const QPointF onSegment = c.curve ? QPointF(20, 15) : QPointF(10, 1);
    const std::optional<BezierPath> result = geometry::insertControlPointAtPoint(path, onSegment, 2, c.type);
    // The result is empty on a miss, so it must be checked before it is read.
    ASSERT_TRUE(result);
    EXPECT_EQ(describe(*result), c.expected);
}

// The straight segment is split at (10, 0), a quarter of the way; the curve
// at its middle, (20, 15).
INSTANTIATE_TEST_SUITE_P(Cases, InsertPoint,
                         testing::Values(InsertCase { "line type 0", 0, false, "M 0 0 L 10 0 L 40 0" },
                                         InsertCase { "line type 1", 1, false, "M 0 0 L 10 0 L 40 0" },
                                         InsertCase { "line type 2", 2, false, "M 0 0 C 2.5 0 7.5 0 10 0 C 17.5 0 32.5 0 40 0" },
                                         InsertCase { "line type 3", 3, false, "M 0 0 C 2.5 0 7.5 0 10 0 C 17.5 0 32.5 0 40 0" },
                                         InsertCase { "curve type 0", 0, true, "M 0 0 C 0 10 10 15 20 15 C 30 15 40 10 40 0" },
                                         InsertCase { "curve type 1", 1, true, "M 0 0 L 20 15 C 30 15 40 10 40 0" },
                                         InsertCase { "curve type 2", 2, true, "M 0 0 C 0 10 10 15 20 15 C 30 15 40 10 40 0" },
                                         InsertCase { "curve type 3", 3, true, "M 0 0 L 20 15 C 30 15 40 10 40 0" },
                                         InsertCase { "unknown type", 7, false, "M 0 0 L 10 0 L 40 0" }),
                         testsupport::CaseName());

TEST(InsertPoint, MissesAndClosingSegments)
{
    const BezierPath triangle = polyline({ { 0, 0 }, { 40, 0 }, { 40, 30 } }, true);
    EXPECT_FALSE(geometry::insertControlPointAtPoint(triangle, { 20, 40 }, 2, 0));
    // The closing segment from (40, 30) back to (0, 0) is split and the
    // triangle stays closed.
    const std::optional<BezierPath> split = geometry::insertControlPointAtPoint(triangle, { 19.7, 15.4 }, 2, 0);
    ASSERT_TRUE(split);
    // The implied closing line has to be written out as two lines before it can hold the new
    // point; the close element then follows.
    EXPECT_EQ(describe(*split), "M 0 0 L 40 0 L 40 30 L 20 15 L 0 0 Z");
}

// --- Element hits and boxes -------------------------------------------------------------------

TEST(ElementHit, LinesAnswerTheirFractionFromTheirOwnPoint)
{
    const BezierPath line = polyline({ { 0, 10 }, { 40, 10 } });
    // Starts at −1, outside the range of a fraction, so a value that was never stored would fail
    // the check.
    qreal t = -1;
    QPointF nearest;
    EXPECT_EQ(geometry::elementHitByPoint(line, { 30, 11 }, 2, &t, &nearest), 1);
    // The fraction on a line is measured back from its end point: (40 − 30) / 40 = 0.25. The end
    // therefore answers 0 and the start 1.
    EXPECT_NEAR(t, 0.25, 1e-6);
    expectPointNear(nearest, { 30, 10 }, 1e-5);
    EXPECT_EQ(geometry::elementHitByPoint(line, { 40, 10 }, 2, &t), 1);
    EXPECT_NEAR(t, 0.0, 1e-6);
    EXPECT_EQ(geometry::elementHitByPoint(line, { 0, 10 }, 2, &t), 1);
    EXPECT_NEAR(t, 1.0, 1e-6);
    // The point is 3 units away, over the tolerance of 2. The output for the fraction may be null.
    EXPECT_EQ(geometry::elementHitByPoint(line, { 20, 13 }, 2, nullptr), -1);
    expectPointNear(geometry::nearestPointToPoint(line, { 20, 11 }, 2), { 20, 10 }, 1e-5);
    // On a miss the query point itself comes back, so the result alone does not say whether
    // anything was hit.
    EXPECT_EQ(geometry::nearestPointToPoint(line, { 20, 13 }, 2), QPointF(20, 13));
}

TEST(ElementHit, CurvesAnswerTheirParameter)
{
    BezierPath path;
    path.moveTo({ 0, 0 });
    path.curveTo({ 40, 0 }, { 0, 20 }, { 40, 20 });
    qreal t = -1;
    // The query is one unit above (20, 15), the point of the curve at t = 1/2.
    EXPECT_EQ(geometry::elementHitByPoint(path, { 20, 16 }, 2, &t), 1);
    EXPECT_NEAR(t, 0.5, 1e-6);
}

TEST(ElementHit, TheFirstContainingBoxDecides)
{
    // (19.5, 5) lies half a unit from the second line, but inside the box of
    // the first (the diagonal), ten units from it.
    const BezierPath path = polyline({ { 0, 0 }, { 20, 20 }, { 20, 0 } });
    EXPECT_EQ(geometry::elementBoundsContainsPoint(path, { 19.5, 5 }, 2), 1);
    // The search does not go on to the second line after the first containing box fails the
    // distance test, so the answer is −1.
    EXPECT_EQ(geometry::elementHitByPoint(path, { 19.5, 5 }, 2, nullptr), -1);
    // Here the same first box succeeds, since (10, 11) is about 0.7 from the diagonal.
    EXPECT_EQ(geometry::elementHitByPoint(path, { 10, 11 }, 2, nullptr), 1);
    EXPECT_EQ(geometry::elementBoundsContainsPoint(BezierPath(), { 0, 0 }, 2), -1);
}

TEST(ElementHit, MovesHoldNoPointNearTheOrigin)
{
    // A move's box is the zero rect; grown, it would swallow every point
    // near the origin before the segment there could be hit.
    const BezierPath path = polyline({ { 0, 0 }, { 100, 0 } });
    // Element 1 must answer, although the move comes first in the path.
    EXPECT_EQ(geometry::elementBoundsContainsPoint(path, { 1, 0.5 }, 2), 1);
    EXPECT_EQ(geometry::elementHitByPoint(path, { 1, 0.5 }, 2, nullptr), 1);
}

TEST(ElementBoxes, PerElementAndPerPartcode)
{
    const BezierPath path = twoCurvesAndALine();
    EXPECT_EQ(geometry::boundingBoxForElement(path, 0), QRectF());
    EXPECT_EQ(geometry::boundingBoxForElement(path, 1), QRectF(0, 0, 30, 10));
    // A vertical line has a box of zero width, so it is not empty in the sense of having no
    // height.
    EXPECT_EQ(geometry::boundingBoxForElement(path, 3), QRectF(60, 0, 0, 20));

    const BezierPath triangle = polyline({ { 0, 0 }, { 40, 0 }, { 40, 30 } }, true);
    // The box of a close element spans the implied line from the last point (40, 30) back to the
    // start.
    EXPECT_EQ(geometry::boundingBoxForElement(triangle, 3), QRectF(0, 0, 40, 30));

    // A curve's first handle changes the element before it.
    EXPECT_EQ(
        geometry::boundingBoxesForPartcode(path, 12), (QList<QRectF> { QRectF(30, 0, 30, 10), QRectF(0, 0, 30, 10) }));
    // Code 14 is the end of the second curve, which is also the start of the line after it, so
    // both boxes are affected. The element's own box comes first.
    EXPECT_EQ(
        geometry::boundingBoxesForPartcode(path, 14), (QList<QRectF> { QRectF(30, 0, 30, 10), QRectF(60, 0, 0, 20) }));
    // On a closed path the first point also changes the closing element.
    EXPECT_EQ(geometry::boundingBoxesForPartcode(triangle, 4),
              (QList<QRectF> { QRectF(), QRectF(0, 0, 40, 0), QRectF(0, 0, 40, 30) }));
    // Code 16 names the close element, which ends on the start point, so the first line from that
    // point is affected too.
    EXPECT_EQ(geometry::boundingBoxesForPartcode(triangle, 16),
              (QList<QRectF> { QRectF(0, 0, 40, 30), QRectF(0, 0, 40, 0) }));

    // Equal boxes appear once.
    const BezierPath backAndForth = polyline({ { 0, 0 }, { 10, 0 }, { 0, 0 } });
    // The line out and the line back cover the same box, which is therefore listed once, after the
    // zero box of the move.
    EXPECT_EQ(geometry::allBoundingBoxes(backAndForth), (QList<QRectF> { QRectF(), QRectF(0, 0, 10, 0) }));
}

TEST(ElementBoxes, DrawnInRedWithTheThinnestLine)
{
    auto bitmap = platform::BitmapContext::create({ 40, 40 }, platform::BitmapFormat::PremultipliedARGB32);
    ASSERT_TRUE(bitmap);
    // Coordinates on half units put the one-pixel line in the middle of a pixel row instead of
    // across two.
    const BezierPath path = polyline({ { 5.5, 5.5 }, { 30.5, 20.5 } });
    {
        // Drawing goes to the current context, so the bitmap is made current for the length of
        // this block.
        platform::GraphicsContext::Scope scope(*bitmap);
        geometry::drawElementsBoundingBoxes(path);
    }
    const QImage image = bitmap->makeImage();
    // The box edge along y = 5.5 (row 34 from the top), one pixel wide.
    EXPECT_EQ(image.pixelColor(15, 34).red(), 255);
    EXPECT_EQ(image.pixelColor(15, 34).green(), 0);
    // Row 32 is two rows above the edge and row 25 further inside the box. Both stay transparent,
    // so the box is stroked and not filled, and its line is thin.
    EXPECT_EQ(image.pixelColor(15, 32).alpha(), 0);
    EXPECT_EQ(image.pixelColor(15, 25).alpha(), 0);
    // The stroke colour is left set on the context after drawing.
    EXPECT_EQ(bitmap->strokeColor(), QColor(Qt::red));
}

TEST(ElementByPoint, AnswersTheLastElementWithThatFirstPoint)
{
    BezierPath path = polyline({ { 1, 1 }, { 5, 5 }, { 1, 1 } }, true);
    // A curve after a close begins a new sub-path, so a move to (1, 1) comes before it and the
    // curve gets index 5.
    path.curveTo({ 9, 9 }, { 1, 1 }, { 2, 2 });
    // 0 M(1,1) 1 L(5,5) 2 L(1,1) 3 Z 4 M(1,1) 5 C(1,1)…
    EXPECT_EQ(geometry::indexOfElementWithPoint(path, { 1, 1 }), 5);
    // Only the first point of an element is compared. (9, 9) is the end point of the curve, in
    // slot 2, and is not found.
    EXPECT_EQ(geometry::indexOfElementWithPoint(path, { 9, 9 }), -1);
    EXPECT_EQ(geometry::indexOfElementWithPoint(path, { 5, 5 }), 1);
}

} // namespace
