/*
 * Drives BezierPath through its public calls and checks the result either as a list of elements or
 * as geometry: bounds, point containment and distance to a curve. Most structural tests build a
 * path, flatten it to ElementRecord values with elementsOf, and compare that list with one written
 * out by move, line, close and curve. The geometric tests use small independent formulas, cubicAt
 * and distanceToSegment, or Qt's own QPainterPath as the yardstick. Coordinates are read with y
 * pointing up, so angles grow counter-clockwise. The tests share no state; each builds its own
 * paths.
 */
#include "platform/graphics/BezierPath.h"

#include "platform/graphics/AffineTransform.h"

#include <QPen>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::AffineTransform;
using platform::BezierPath;
using platform::LineCapStyle;
using platform::LineDash;
using platform::LineJoinStyle;
using platform::PathElement;
using platform::WindingRule;

namespace {

// One path element as a plain value, so that whole paths can be compared and printed by gtest. A
// CurveTo holds three points, the other types hold one.
struct ElementRecord
{
    PathElement type;
    std::vector<QPointF> points;

    // Coordinates may differ by up to 1e-9 each, which absorbs the rounding of rotations and
    // relative offsets. Type and point count must match exactly.
    bool operator==(const ElementRecord &other) const
    {
        // Comparing the sizes first keeps the loop below from indexing past the end of the shorter
        // list.
        if (type != other.type || points.size() != other.points.size())
            return false;
        for (size_t i = 0; i < points.size(); ++i) {
            if (std::abs(points[i].x() - other.points[i].x()) > 1e-9
                || std::abs(points[i].y() - other.points[i].y()) > 1e-9)
                return false;
        }
        return true;
    }
};

// Has to sit in the same namespace as ElementRecord, because gtest finds the operator through the
// argument's type. The element type is printed as its number.
std::ostream &operator<<(std::ostream &out, const ElementRecord &e)
{
    out << "{" << int(e.type);
    for (const QPointF &p : e.points)
        out << " (" << p.x() << ", " << p.y() << ")";
    return out << "}";
}

// Reads the path back through elementCount and elementAt, the same indexed view callers get, so
// implied moves and close elements show up as entries of their own.
std::vector<ElementRecord> elementsOf(const BezierPath &path)
{
    std::vector<ElementRecord> result;
    for (int i = 0; i < path.elementCount(); ++i) {
        std::array<QPointF, 3> points;
        const PathElement type = path.elementAt(i, points);
        // Just the first count entries are copied. A close also reports one point, the start of
        // the sub-path it closes, which is why it is not treated as empty here.
        const int count = type == PathElement::CurveTo ? 3 : 1;
        result.push_back({ type, std::vector<QPointF>(points.begin(), points.begin() + count) });
    }
    return result;
}

ElementRecord move(qreal x, qreal y)
{
    return { PathElement::MoveTo, { { x, y } } };
}
ElementRecord line(qreal x, qreal y)
{
    return { PathElement::LineTo, { { x, y } } };
}
// The point is the start of the sub-path being closed, not the last point drawn: closing (0,0),
// (10,0), (10,10) is written close(0, 0).
ElementRecord close(qreal x, qreal y)
{
    return { PathElement::ClosePath, { { x, y } } };
}
// Takes the points in stored order, both controls and then the end. BezierPath::curveTo takes the
// end first, so the arguments of a call and of its expected record are in different order.
ElementRecord curve(QPointF c1, QPointF c2, QPointF end)
{
    return { PathElement::CurveTo, { c1, c2, end } };
}

// The oval runs counter-clockwise with y up, so the clockwise one is obtained by reversing it.
// Tests that ask for a clockwise circle therefore depend on bezierPathByReversingPath as well.
BezierPath circle(const QPointF &center, qreal radius, bool clockwise = false)
{
    BezierPath path;
    path.appendOvalInRect({ center.x() - radius, center.y() - radius, 2 * radius, 2 * radius });
    return clockwise ? path.bezierPathByReversingPath() : path;
}

// Compares position and size rather than opposite corners, so a shifted rectangle fails on x or y
// while its width and height still pass.
void expectRectNear(const QRectF &actual, const QRectF &expected, qreal tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

// Projects p onto the line through a and b and clamps the foot to the segment. For p = (3, 4), a =
// (0, 0), b = (10, 0), t is 30 / 100 = 0.3, the foot is (3, 0) and the distance 4.
qreal distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const qreal lengthSquared = QPointF::dotProduct(ab, ab);
    // A segment of no length would divide by zero; t = 0 makes the result the distance to a. Such
    // a segment can arise when a close repeats the point the outline already ended on.
    const qreal t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    const QPointF foot = a + t * ab;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

// The Bernstein form of a cubic. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which is what
// the arc test relies on for the middle of a curve.
QPointF cubicAt(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

} // namespace

TEST(BezierPath, ElementsAreIndexedWithCloseElementsOfTheirOwn)
{
    BezierPath path;
    path.lineTo({ 5, 5 }); // no current point: ignored
    EXPECT_TRUE(path.isEmpty());

    path.moveTo({ 0, 0 });
    path.lineTo({ 10, 0 });
    path.lineTo({ 10, 10 });
    path.closePath();
    path.closePath(); // already closed: ignored
    // Closing puts the current point back at the start of the sub-path, and the second close
    // leaves it there.
    EXPECT_EQ(path.currentPoint(), QPointF(0, 0));
    path.lineTo({ 20, 20 }); // starts a new sub-path at the closed one's start
    path.moveTo({ 50, 50 });
    path.curveTo({ 60, 50 }, { 50, 60 }, { 60, 60 });
    path.closePath();

    // Nine elements from eight effective calls: the line after the close brings its own move to
    // (0, 0), at index 4. The curve's end, given first in the call, is listed last.
    const std::vector<ElementRecord> expected = {
        move(0, 0),
        line(10, 0),
        line(10, 10),
        close(0, 0),
        move(0, 0),
        line(20, 20),
        move(50, 50),
        curve({ 50, 60 }, { 60, 60 }, { 60, 50 }),
        close(50, 50),
    };
    EXPECT_EQ(elementsOf(path), expected);
    EXPECT_EQ(path.elementCount(), 9);
    EXPECT_EQ(path.currentPoint(), QPointF(50, 50));

    BezierPath relative;
    relative.moveTo({ 1, 1 });
    relative.relativeLineTo({ 2, 0 });
    // All three points are offsets from the current point before the call, here (3, 1), and not
    // from one another. The end (0, 4) becomes (3, 5), and the controls become (4, 2) and (4, 4).
    relative.relativeCurveTo({ 0, 4 }, { 1, 1 }, { 1, 3 });
    // Measured from the curve's end: (3, 5) plus (-3, 0) gives (0, 5).
    relative.relativeMoveTo({ -3, 0 });
    const std::vector<ElementRecord> expectedRelative
        = { move(1, 1), line(3, 1), curve({ 4, 2 }, { 4, 4 }, { 3, 5 }), move(0, 5) };
    EXPECT_EQ(elementsOf(relative), expectedRelative);

    BezierPath polyline;
    const QPointF corners[] = { { 0, 0 }, { 4, 0 }, { 4, 4 } };
    // On an empty path the first point becomes a move and the rest become lines.
    polyline.appendPoints(corners, 3);
    polyline.closePath();
    // After a close there is a current point again, so the single point is appended as a line.
    // That line opens a new sub-path at (0, 0) and has no length, yet it is kept as an element.
    polyline.appendPoints(corners, 1);
    const std::vector<ElementRecord> expectedPolyline
        = { move(0, 0), line(4, 0), line(4, 4), close(0, 0), move(0, 0), line(0, 0) };
    EXPECT_EQ(elementsOf(polyline), expectedPolyline);
}

TEST(BezierPath, ReplacingPointsOfAMoveAlsoMovesItsCloses)
{
    BezierPath path = BezierPath::withRect({ 0, 0, 10, 10 });
    // The rectangle takes indices 0 to 4, its close being 4. The implied move lands at 5 and the
    // curve at 6, which are the indices used below.
    path.curveTo({ 30, 0 }, { 20, 10 }, { 25, 10 }); // new sub-path after the close
    const std::array<QPointF, 3> start = { QPointF(-5, -5) };
    // A move uses just the first entry of the array. The close at index 4 must follow to (-5, -5),
    // while the move at 5 keeps (0, 0): it was copied from the old start when it was made and is
    // not linked to it.
    path.setAssociatedPoints(start, 0);
    const std::array<QPointF, 3> controls = { QPointF(1, 1), QPointF(2, 2), QPointF(3, 3) };
    path.setAssociatedPoints(controls, 6);
    // Must leave the path unchanged; otherwise the close would read (1, 1) and disagree with its
    // move.
    path.setAssociatedPoints(controls, 4); // a close has no point of its own

    const std::vector<ElementRecord> expected = { move(-5, -5), line(10, 0), line(10, 10), line(0, 10), close(-5, -5),
                                                  move(0, 0), curve({ 1, 1 }, { 2, 2 }, { 3, 3 }) };
    EXPECT_EQ(elementsOf(path), expected);
}

TEST(BezierPath, BoundsFollowTheCurveAndControlPointBoundsItsPoints)
{
    BezierPath arch;
    arch.moveTo({ 0, 0 });
    arch.curveTo({ 10, 0 }, { 0, 10 }, { 10, 10 });
    // With control points at height 10 the curve's height is 30·t·(1 − t), which peaks at t = 0.5
    // with 7.5. The control points themselves reach 10, hence the two different rectangles.
    expectRectNear(arch.bounds(), { 0, 0, 10, 7.5 });
    expectRectNear(arch.controlPointBounds(), { 0, 0, 10, 10 });

    // An S-curve whose extremes in x lie between its end points.
    BezierPath s;
    s.moveTo({ 0, 0 });
    // Here x is 120·t·(1 − t)·(1 − 2t), which swings to about 11.5 on either side. Both end points
    // have x = 0, so bounds taken from the end points alone would have no width.
    s.curveTo({ 0, 30 }, { 40, 10 }, { -40, 20 });
    const QRectF b = s.bounds();
    EXPECT_GT(b.x(), -40);
    EXPECT_LT(b.x() + b.width(), 40);
    // The curve is symmetric about x = 0, so its left edge must be the negative of its right edge.
    EXPECT_NEAR(b.x(), -b.x() - b.width(), 1e-9);
    expectRectNear(BezierPath::withOvalInRect({ -3, 2, 6, 8 }).bounds(), { -3, 2, 6, 8 });
    // An empty path yields a rectangle of zero width and height, with no special value to test
    // for.
    EXPECT_TRUE(BezierPath().bounds().isNull());
}

TEST(BezierPath, FlatteningStaysWithinTheFlatnessOfTheCurve)
{
    for (qreal flatness : { 0.6, 0.05, 3.0 }) {
        BezierPath path = circle({ 20, -10 }, 200);
        path.setFlatness(flatness);
        const BezierPath flat = path.bezierPathByFlatteningPath();
        // The flattened copy keeps the attribute it was made with.
        EXPECT_EQ(flat.flatness(), flatness);

        std::vector<QPointF> polyline;
        for (const ElementRecord &e : elementsOf(flat)) {
            // Stops the test at a leftover curve, since the polyline built here takes a single
            // point from each element.
            ASSERT_NE(e.type, PathElement::CurveTo);
            // The close contributes its point too, so the last side of the polygon is part of the
            // measured polyline.
            polyline.push_back(e.points[0]);
        }
        EXPECT_EQ(elementsOf(flat).front().type, PathElement::MoveTo);
        EXPECT_EQ(elementsOf(flat).back().type, PathElement::ClosePath);

        // Every point of every curve lies within flatness of the polyline.
        QPointF current;
        qreal worst = 0;
        for (const ElementRecord &e : elementsOf(path)) {
            if (e.type == PathElement::CurveTo) {
                // Walks 401 samples, both ends included, along each original curve. Measuring from
                // the curve to the polyline catches chords that cut a bulge too deeply; checking
                // the polyline's corners alone would not, as they may all lie on the curve.
                for (int i = 0; i <= 400; ++i) {
                    const QPointF p = cubicAt(current, e.points[0], e.points[1], e.points[2], i / 400.0);
                    qreal nearest = INFINITY;
                    for (size_t k = 1; k < polyline.size(); ++k)
                        nearest = std::min(nearest, distanceToSegment(p, polyline[k - 1], polyline[k]));
                    worst = std::max(worst, nearest);
                }
            }
            // The next curve starts where this element ends, and for a curve that is its third
            // point.
            current = e.type == PathElement::CurveTo ? e.points[2] : e.points[0];
        }
        EXPECT_LE(worst, flatness) << "flatness " << flatness;

        // And not absurdly finer than needed: a polygon within flatness of a
        // circle needs pi / acos(1 - f / r) sides.
        const qreal needed = M_PI / std::acos(1 - flatness / 200);
        // For flatness 0.6 and radius 200 about 40.5 sides are needed, so up to 89 points pass.
        // The factor and the extra 8 leave room for splitting schemes that cannot hit the ideal
        // count.
        EXPECT_LE(polyline.size(), 2 * needed + 8) << "flatness " << flatness;
    }
}

TEST(BezierPath, ContainsPointHonoursTheWindingRule)
{
    // A ring of two circles running the same way: the hole is wound twice.
    BezierPath sameWay = circle({ 0, 0 }, 10);
    sameWay.appendPath(circle({ 0, 0 }, 5));
    BezierPath opposite = circle({ 0, 0 }, 10);
    opposite.appendPath(circle({ 0, 0 }, 5, true));

    struct Case
    {
        // Points at one of the two paths above, which lets the failure message tell them apart by
        // address.
        const BezierPath *path;
        WindingRule rule;
        QPointF point;
        bool inside;
    };
    // At the centre the same-way ring has winding 2, inside for non-zero and outside for even-odd.
    // With opposite circles the windings cancel to 0, so both rules say outside. The last two
    // points straddle the radius of 10: (7.07, 7.07) is about 9.9985 from the centre and (7.08,
    // 7.08) about 10.0126.
    const Case cases[] = {
        { &sameWay, WindingRule::NonZero, { 0, 0 }, true },
        { &sameWay, WindingRule::EvenOdd, { 0, 0 }, false },
        { &sameWay, WindingRule::NonZero, { 7.5, 0 }, true },
        { &sameWay, WindingRule::EvenOdd, { 0, -7.5 }, true },
        { &opposite, WindingRule::NonZero, { 0, 0 }, false },
        { &opposite, WindingRule::EvenOdd, { 0, 0 }, false },
        { &opposite, WindingRule::NonZero, { -7.5, 0 }, true },
        { &sameWay, WindingRule::NonZero, { 10.01, 0 }, false },
        { &sameWay, WindingRule::NonZero, { 7.07, 7.07 }, true }, // just inside the curve
        { &sameWay, WindingRule::NonZero, { 7.08, 7.08 }, false },
    };
    for (const Case &c : cases) {
        // A copy, so that setting the rule for one case does not carry over to the next.
        BezierPath path = *c.path;
        path.setWindingRule(c.rule);
        EXPECT_EQ(path.containsPoint(c.point), c.inside) << (c.path == &sameWay ? "same way" : "opposite") << " rule "
                                                         << int(c.rule) << " at " << c.point.x() << "," << c.point.y();
    }
}

// Compares containsPoint with QPainterPath::contains over a grid of 67 by 93 points, on a path
// mixing a self-crossing curve, an open sub-path, an oval and a bow tie.
TEST(BezierPath, ContainsPointAgreesWithQtOnCurvesBowTiesAndOpenSubPaths)
{
    BezierPath path;
    path.moveTo({ 0, 0 });
    path.curveTo({ 40, 40 }, { 30, -10 }, { 10, 50 });
    path.lineTo({ 40, 0 });
    path.closePath();
    path.moveTo({ 5, 30 }); // open sub-path: filled as if closed
    path.curveTo({ 35, 30 }, { 5, 60 }, { 35, 60 });
    path.appendOvalInRect({ 15, 5, 20, 20 });
    path.moveTo({ 0, 40 }); // a bow tie, its two halves wound opposite ways
    path.lineTo({ 20, 60 });
    path.lineTo({ 20, 40 });
    path.lineTo({ 0, 60 });
    path.closePath();

    for (WindingRule rule : { WindingRule::NonZero, WindingRule::EvenOdd }) {
        path.setWindingRule(rule);
        // Taken after the rule is set, because the painter path carries its own fill rule and
        // would otherwise answer for the previous one.
        const QPainterPath reference = path.toPainterPath();
        int differences = 0, insideCount = 0;
        for (qreal x = -2.13; x < 45; x += 0.71) {
            for (qreal y = -2.07; y < 62; y += 0.69) {
                const bool inside = path.containsPoint({ x, y });
                insideCount += inside;
                // A bool adds as 0 or 1, so this counts disagreements and reports one total
                // instead of thousands of separate failures.
                differences += inside != reference.contains(QPointF(x, y));
            }
        }
        EXPECT_EQ(differences, 0) << "rule " << int(rule);
        // Guards against an empty agreement: if both sides called every point outside, differences
        // would still be 0.
        EXPECT_GT(insideCount, 100);
    }
}

TEST(BezierPath, ReversingKeepsSubPathsAndClosesAndRunsBackwards)
{
    BezierPath path = BezierPath::withRect({ 0, 0, 10, 10 });
    path.moveTo({ 20, 0 });
    path.lineTo({ 30, 0 });
    path.curveTo({ 40, 10 }, { 35, 0 }, { 40, 5 });
    path.setLineWidth(3);
    path.setWindingRule(WindingRule::EvenOdd);

    const BezierPath reversed = path.bezierPathByReversingPath();
    // Sub-paths come out last first. The open one starts at its old end, and its curve swaps the
    // two controls. The closed one keeps its start (0, 0) and visits the other corners backwards,
    // so its close still matches its move.
    const std::vector<ElementRecord> expected = { move(40, 10), curve({ 40, 5 }, { 35, 0 }, { 30, 0 }), line(20, 0),
                                                  move(0, 0), line(0, 10), line(10, 10), line(10, 0), close(0, 0) };
    EXPECT_EQ(elementsOf(reversed), expected);
    EXPECT_EQ(reversed.lineWidth(), 3);
    EXPECT_EQ(reversed.windingRule(), WindingRule::EvenOdd);
    // Reversing twice must restore the original order of sub-paths and points.
    EXPECT_EQ(elementsOf(reversed.bezierPathByReversingPath()), elementsOf(path));

    // A closed curve keeps its start point and turns the other way round.
    const BezierPath oval = BezierPath::withOvalInRect({ 0, 0, 2, 2 });
    const BezierPath backwards = oval.bezierPathByReversingPath();
    EXPECT_EQ(backwards.elementCount(), oval.elementCount());
    // The oval starts at its rightmost point, (2, 1). Its first reversed curve ends at the bottom,
    // (1, 0), which is clockwise with y up.
    EXPECT_EQ(elementsOf(backwards).front(), move(2, 1));
    EXPECT_EQ(elementsOf(backwards)[1].points[2], QPointF(1, 0));
    EXPECT_EQ(elementsOf(backwards).back().type, PathElement::ClosePath);
}

TEST(BezierPath, TransformMovesEveryPointIncludingCloses)
{
    BezierPath path = BezierPath::withRect({ 0, 0, 2, 1 });
    path.curveTo({ 4, 0 }, { 3, 1 }, { 4, 1 });
    // The rotation acts on the points first and the translation second, although the translation
    // is set up first. The corner (2, 0) turns into (0, 2) and then moves to (10, 2); the other
    // order would give (0, 12).
    AffineTransform t = AffineTransform::translation(10, 0);
    t.rotateByDegrees(90);
    path.transformUsingAffineTransform(t);
    const std::vector<ElementRecord> expected = { move(10, 0), line(10, 2), line(9, 2), line(9, 0), close(10, 0),
                                                  move(10, 0), curve({ 9, 3 }, { 9, 4 }, { 10, 4 }) };
    EXPECT_EQ(elementsOf(path), expected);
}

// The element list is the path; the painter form only draws. An open path
// comes back from it exactly, also when it ends where it started.
TEST(BezierPath, OpenPathsComeBackFromThePainterFormUnchanged)
{
    BezierPath polyline;
    polyline.moveTo({ 0.1, 0.2 });
    polyline.lineTo({ 10.000000000000002, -3.3333333333333335 });
    polyline.lineTo({ 1e-300, 7 });

    // Ends on its start without a close, so the conversion must not take the matching points for a
    // closed sub-path.
    BezierPath thereAndBack;
    thereAndBack.moveTo({ 0, 0 });
    thereAndBack.lineTo({ 5, 0 });
    thereAndBack.lineTo({ 0, 0 });

    BezierPath loopOfCurves;
    loopOfCurves.moveTo({ 1, 1 });
    loopOfCurves.curveTo({ 9, 1 }, { 3, 6 }, { 7, 6 });
    loopOfCurves.curveTo({ 1, 1 }, { 7, -4 }, { 3, -4 });

    // The first sub-path merely looks closed, and a second, open one follows it. The even-odd rule
    // set below must survive the round trip as well.
    BezierPath triangleAndOpenTail;
    triangleAndOpenTail.moveTo({ 20, 20 });
    triangleAndOpenTail.lineTo({ 30, 20 });
    triangleAndOpenTail.lineTo({ 20, 30 });
    triangleAndOpenTail.lineTo({ 20, 20 });
    triangleAndOpenTail.moveTo({ 40, 0 });
    triangleAndOpenTail.curveTo({ 50, 10 }, { 41.5, 3.25 }, { 55, 7 });
    triangleAndOpenTail.setWindingRule(WindingRule::EvenOdd);

    for (const BezierPath &path : { polyline, thereAndBack, loopOfCurves, triangleAndOpenTail }) {
        const QPainterPath painterPath = path.toPainterPath();
        const BezierPath back = BezierPath::fromPainterPath(painterPath);
        EXPECT_EQ(back, path);
        // Adds a readable element list to the failure output and checks the conversion separately
        // from the path's own operator==.
        EXPECT_EQ(elementsOf(back), elementsOf(path));
        EXPECT_EQ(
            painterPath.fillRule(), path.windingRule() == WindingRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    }
}

// A painter path has no close element: a closed sub-path comes back as its
// line back to the start, or as it is when it already ended there, and draws
// the same.
TEST(BezierPath, ClosedSubpathsComeBackFromThePainterFormAsTheyDraw)
{
    BezierPath path = BezierPath::withRect({ 0, 0, 10, 10 });
    path.appendOvalInRect({ 20, 0, 10, 10 });
    const QPainterPath painterPath = path.toPainterPath();
    const BezierPath back = BezierPath::fromPainterPath(painterPath);

    const std::vector<ElementRecord> elements = elementsOf(back);
    // Five elements for the rectangle, whose close became a line, and five for the oval: a move
    // and four curves. The test stops on another size because the lines below index up to 9.
    ASSERT_EQ(elements.size(), 10u);
    EXPECT_EQ(std::vector<ElementRecord>(elements.begin(), elements.begin() + 5),
              (std::vector<ElementRecord> { move(0, 0), line(10, 0), line(10, 10), line(0, 10), line(0, 0) }));
    // The oval's last curve already returns to (30, 5), so no extra line appears between it and
    // the end.
    EXPECT_EQ(elements[5], move(30, 5));
    EXPECT_EQ(elements[9].type, PathElement::CurveTo);
    EXPECT_EQ(elements[9].points[2], QPointF(30, 5));
    EXPECT_TRUE(back.toPainterPath() == painterPath);
}

TEST(BezierPath, ArcsFollowTheirDirection)
{
    struct Case
    {
        qreal start, end;
        bool clockwise;
        // One curve is expected per quarter turn swept, and none for an empty sweep. From 0 to 90
        // clockwise the sweep is 270 degrees, hence 3.
        int curves;
        QPointF last;
    };
    const Case cases[] = {
        { 0, 90, false, 1, { 0, 10 } },
        { 0, 90, true, 3, { 0, 10 } },   // the long way round
        { 0, 270, true, 1, { 0, -10 } }, // clockwise 90 degrees
        { 90, 0, false, 3, { 10, 0 } },
        { 0, 360, false, 4, { 10, 0 } },
        { 0, 720, true, 0, { 10, 0 } }, // clockwise from 0 to 720 sweeps nothing
        { 45, 45, false, 0, { 7.0710678118654755, 7.0710678118654755 } },
    };
    for (const Case &c : cases) {
        BezierPath path;
        path.appendArc({ 0, 0 }, 10, c.start, c.end, c.clockwise);
        EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
        // On an empty path the arc starts with a move to its first point, which is the 1 here. An
        // arc that sweeps nothing still leaves that move, and so a current point.
        EXPECT_EQ(path.elementCount(), 1 + c.curves) << c.start << "→" << c.end;
        EXPECT_NEAR(path.currentPoint().x(), c.last.x(), 1e-9);
        EXPECT_NEAR(path.currentPoint().y(), c.last.y(), 1e-9);
        // The arc bulges the way it runs: its middle is on the circle.
        if (c.curves == 1) {
            std::array<QPointF, 3> points;
            path.elementAt(1, points);
            std::array<QPointF, 3> start;
            path.elementAt(0, start);
            // The straight chord of a quarter circle of radius 10 has its middle about 7.07 from
            // the centre, so a flat or inward curve is told from a true arc.
            const QPointF mid = cubicAt(start[0], points[0], points[1], points[2], 0.5);
            EXPECT_NEAR(std::hypot(mid.x(), mid.y()), 10, 0.01);
        }
    }

    // A capsule: two half circles joined by the lines each arc starts with.
    BezierPath capsule;
    capsule.moveTo({ 10, 5 });
    // The current point is (10, 5) and the arc begins at (10, 15), so a joining line comes first.
    // The arc passes over the top to (0, 15), and the next one is joined by a line down to (0, 5).
    capsule.appendArc({ 5, 15 }, 5, 0, 180);
    capsule.appendArc({ 5, 5 }, 5, 180, 0);
    capsule.closePath();
    EXPECT_EQ(capsule.elementAt(1), PathElement::LineTo);
    expectRectNear(capsule.bounds(), { 0, 0, 10, 20 });
    EXPECT_TRUE(capsule.containsPoint({ 1, 10 }));
    // This point is inside the bounds but beyond the rounded corner, so it fails if the arcs are
    // drawn as a box.
    EXPECT_FALSE(capsule.containsPoint({ 0.5, 19.5 }));
}

TEST(BezierPath, ArcFromPointToPointIsTangentToBothLines)
{
    BezierPath path;
    path.moveTo({ 0, 0 });
    // The lines meet at (10, 0) in a right angle, so a circle of radius 2 touches them 2 units
    // from the corner, at (8, 0) and (10, 2).
    path.appendArcFromPoint({ 10, 0 }, { 10, 10 }, 2);
    ASSERT_GE(path.elementCount(), 3);
    std::array<QPointF, 3> points;
    EXPECT_EQ(path.elementAt(1, points), PathElement::LineTo);
    EXPECT_NEAR(points[0].x(), 8, 1e-9);
    EXPECT_NEAR(points[0].y(), 0, 1e-9);
    // Overwrites points with the curve's two controls and its end. The two checks at the end of
    // this block therefore look at controls, not at the line read before.
    EXPECT_EQ(path.elementAt(2, points), PathElement::CurveTo);
    EXPECT_NEAR(points[2].x(), 10, 1e-9);
    EXPECT_NEAR(points[2].y(), 2, 1e-9);
    EXPECT_NEAR(points[0].y(), 0, 1e-9);  // leaves along the first line
    EXPECT_NEAR(points[1].x(), 10, 1e-9); // arrives along the second

    BezierPath straight;
    straight.moveTo({ 0, 0 });
    // The three points lie on one line, so there is no corner to round. What remains is the line
    // to the first point; the second is not reached.
    straight.appendArcFromPoint({ 10, 0 }, { 20, 0 }, 2);
    EXPECT_EQ(elementsOf(straight), (std::vector<ElementRecord> { move(0, 0), line(10, 0) }));
}

TEST(BezierPath, RoundedRectClampsItsRadii)
{
    // A horizontal radius of 100 cannot fit a width of 40 and has to shrink to at most 20, while
    // the vertical 3 is kept. The two radii are independent, so the corners are parts of ellipses.
    const BezierPath rounded = BezierPath::withRoundedRect({ 0, 0, 40, 20 }, 100, 3);
    expectRectNear(rounded.bounds(), { 0, 0, 40, 20 });
    EXPECT_EQ(rounded.elementCount(), 10);
    EXPECT_FALSE(rounded.containsPoint({ 0.5, 0.5 }));
    EXPECT_TRUE(rounded.containsPoint({ 20, 0.5 }));
    // A radius of 0 in one direction is enough to give the plain rectangle, with the same elements
    // and no degenerate curves.
    EXPECT_EQ(elementsOf(BezierPath::withRoundedRect({ 0, 0, 4, 4 }, 0, 1)),
              elementsOf(BezierPath::withRect({ 0, 0, 4, 4 })));
}

TEST(BezierPath, AttributesBelongToEachPathAndCopiesAreIndependent)
{
    BezierPath a;
    EXPECT_EQ(a.lineWidth(), 1.0);
    EXPECT_EQ(a.lineCapStyle(), LineCapStyle::Butt);
    EXPECT_EQ(a.lineJoinStyle(), LineJoinStyle::Miter);
    EXPECT_EQ(a.miterLimit(), 10.0);
    EXPECT_EQ(a.flatness(), 0.6);
    EXPECT_EQ(a.windingRule(), WindingRule::NonZero);
    EXPECT_TRUE(a.lineDash().isSolid());

    a.moveTo({ 0, 0 });
    a.setFlatness(5);
    a.setLineWidth(0);
    // From here changes to b must not reach a, in its elements or in its attributes.
    BezierPath b = a;
    b.lineTo({ 1, 1 });
    b.setFlatness(0.1);
    EXPECT_EQ(a.elementCount(), 1);
    EXPECT_EQ(a.flatness(), 5);
    // Setting values on a and b must not alter what a new path starts with.
    EXPECT_EQ(BezierPath().flatness(), BezierPath::kDefaultFlatness);
    EXPECT_EQ(BezierPath().lineWidth(), BezierPath::kDefaultLineWidth);
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_TRUE(a == b);

    // No finite number of lines follows a curve exactly, so 0 is replaced by some positive value.
    a.setFlatness(0);
    EXPECT_GT(a.flatness(), 0);
    // A negative length, or a pattern whose lengths are all zero as below, leaves the line solid
    // instead of storing a dash that cannot advance.
    a.setLineDash({ 3, -1 }, 0);
    EXPECT_TRUE(a.lineDash().isSolid());
    a.setLineDash({ 0, 0 }, 0);
    EXPECT_TRUE(a.lineDash().isSolid());
    a.setLineDash({ 3, 1 }, 2);
    EXPECT_EQ(a.lineDash(), (LineDash { { 3, 1 }, 2 }));
}

TEST(BezierPath, StrokedOutlineCoversTheStroke)
{
    BezierPath line;
    line.moveTo({ 0, 0 });
    line.lineTo({ 10, 0 });
    line.setLineWidth(4);
    // A width of 4 reaches 2 to each side, and butt caps add no length. Square caps add half the
    // width at each end, which makes the 14 below.
    expectRectNear(line.strokedOutline().bounds(), { 0, -2, 10, 4 }, 1e-6);
    line.setLineCapStyle(LineCapStyle::Square);
    expectRectNear(line.strokedOutline().bounds(), { -2, -2, 14, 4 }, 1e-6);
    EXPECT_EQ(line.strokedOutline().windingRule(), WindingRule::NonZero);

    line.setLineCapStyle(LineCapStyle::Butt);
    // Dashes cover 0 to 3 and 5 to 8, with gaps between 3 and 5 and between 8 and 10. The probes
    // at 1.5, 4, 6 and 9 hit each in turn. Counted in line widths of 4, the first dash would run
    // to 12 and cover them all.
    line.setLineDash({ 3, 2 }, 0); // in path units, not line widths
    const BezierPath dashes = line.strokedOutline();
    EXPECT_TRUE(dashes.containsPoint({ 1.5, 1 }));
    EXPECT_FALSE(dashes.containsPoint({ 4, 0 }));
    EXPECT_TRUE(dashes.containsPoint({ 6, -1 }));
    EXPECT_FALSE(dashes.containsPoint({ 9, 0 }));

    // A sharp corner is mitred below the limit and bevelled above it.
    BezierPath corner;
    corner.moveTo({ 100 * std::cos(0.5), 100 * std::sin(0.5) });
    corner.lineTo({ 0, 0 });
    corner.lineTo({ 100, 0 });
    corner.setLineWidth(2);
    // The miter length over the line width for a corner of 0.5 radians, about 4.04. With half the
    // width equal to 1, the tip lies that far from the corner along the bisector, at x of about
    // -3.92.
    const qreal miterRatio = 1 / std::sin(0.25);
    corner.setMiterLimit(miterRatio + 0.1);
    EXPECT_NEAR(corner.strokedOutline().bounds().x(), -miterRatio * std::cos(0.25), 1e-3);
    corner.setMiterLimit(miterRatio - 0.1);
    EXPECT_GT(corner.strokedOutline().bounds().x(), -1.5);
}

TEST(BezierPath, StrokeStyleConvertsToQtUnits)
{
    BezierPath path;
    path.setLineWidth(2);
    path.setLineCapStyle(LineCapStyle::Round);
    path.setLineJoinStyle(LineJoinStyle::Bevel);
    // A single length stands for dash and gap alike. QPen measures dashes in pen widths and wants
    // an even number of entries, so 3 at width 2 becomes 1.5 twice and the phase 1 becomes 0.5.
    path.setLineDash({ 3 }, 1);
    QPen pen;
    path.applyStrokeStyle(pen);
    EXPECT_EQ(pen.widthF(), 2);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(pen.dashPattern(), (QList<qreal> { 1.5, 1.5 }));
    EXPECT_EQ(pen.dashOffset(), 0.5);

    // The pen still holds the earlier dash pattern, so applying a solid style has to reset it
    // actively.
    path.setLineDash({}, 0);
    path.applyStrokeStyle(pen);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
}
