/*
 * Checks where a horizontal line crosses a path and the rectangles for lines of text that are
 * built from those crossings. Crossings come back ordered by x and even in number, so they can be
 * read as pairs of left and right edges. The later tests build on this: a row of text fits where
 * both its lower and upper edge are inside the shape. Expected values are worked out from straight
 * sided shapes, where a crossing is a simple proportion.
 */
#include "shared/geometry/BezierPathLineFragments.h"

#include "shared/geometry/DKShapeFactory.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

namespace {

using geometrytest::expectRectNear;
using geometrytest::polyline;
using platform::BezierPath;

const BezierPath kSquare = BezierPath::withRect({ 0, 0, 10, 10 });

TEST(HorizontalCrossings, OfASquare)
{
    EXPECT_EQ(geometry::intersectingPointsWithHorizontalLineAtY(kSquare, 5), QList<QPointF>({ { 0, 5 }, { 10, 5 } }));
    EXPECT_TRUE(geometry::intersectingPointsWithHorizontalLineAtY(kSquare, 20).isEmpty());
    EXPECT_TRUE(geometry::intersectingPointsWithHorizontalLineAtY(kSquare, -0.5).isEmpty());
    EXPECT_TRUE(geometry::intersectingPointsWithHorizontalLineAtY(BezierPath(), 0).isEmpty());
}

TEST(HorizontalCrossings, AtOrBelowZeroForShapesAroundTheOrigin)
{
    const BezierPath unit = DKShapeFactory::rect();
    // This shape is centred on the origin, so zero and negative heights down to -0.5 are inside it
    // and can't be rejected as out of range.
    EXPECT_EQ(geometry::intersectingPointsWithHorizontalLineAtY(unit, 0), QList<QPointF>({ { -0.5, 0 }, { 0.5, 0 } }));
    EXPECT_EQ(geometry::intersectingPointsWithHorizontalLineAtY(unit, -0.25),
              QList<QPointF>({ { -0.5, -0.25 }, { 0.5, -0.25 } }));
}

TEST(HorizontalCrossings, AVertexCountsForBothSegments)
{
    const BezierPath diamond = polyline({ { 5, 0 }, { 10, 5 }, { 5, 10 }, { 0, 5 } }, true);
    // The vertex (5, 10) ends one side and starts the next, and both report it. The repeated point
    // keeps the number of crossings even.
    EXPECT_EQ(geometry::intersectingPointsWithHorizontalLineAtY(diamond, 10), QList<QPointF>({ { 5, 10 }, { 5, 10 } }));
}

TEST(HorizontalCrossings, OrderedByXAcrossSubpaths)
{
    // The right-hand rectangle comes first in the path, so the expected order can only come from
    // sorting by x.
    BezierPath two = BezierPath::withRect({ 20, 0, 5, 10 });
    two.appendRect({ 0, 0, 5, 10 });
    EXPECT_EQ(geometry::intersectingPointsWithHorizontalLineAtY(two, 3),
              QList<QPointF>({ { 0, 3 }, { 5, 3 }, { 20, 3 }, { 25, 3 } }));
}

TEST(HorizontalCrossings, FollowCurvesAndLeaveThePathAlone)
{
    BezierPath circle = BezierPath::withOvalInRect({ 0, 0, 100, 100 });
    circle.setFlatness(0.01);
    const QList<QPointF> crossings = geometry::intersectingPointsWithHorizontalLineAtY(circle, 30);
    ASSERT_EQ(crossings.size(), 2);
    // Curves are flattened to within 5 units for the search.
    EXPECT_NEAR(crossings[0].x(), 10, 5);
    EXPECT_NEAR(crossings[1].x(), 90, 5);
    // The search works with a much coarser flatness than 0.01, and that setting must not leak into
    // the caller's path.
    EXPECT_EQ(circle.flatness(), 0.01);
}

TEST(HorizontalCrossings, AnOddLastCrossingIsDropped)
{
    // An open zig-zag crosses three times; an open side is not closed.
    const BezierPath zig = polyline({ { 0, 10 }, { 5, 0 }, { 10, 10 }, { 15, 0 } });
    // The third side crosses at x = 12.5, but without a partner it can't bound a span, so only the
    // first pair remains.
    EXPECT_EQ(geometry::intersectingPointsWithHorizontalLineAtY(zig, 5), QList<QPointF>({ { 2.5, 5 }, { 7.5, 5 } }));
}

TEST(LineFragments, RowsOfAFixedHeight)
{
    const QList<QRectF> rects = geometry::lineFragmentRectsForFixedLineheight(kSquare, 5);
    ASSERT_EQ(rects.size(), 2);
    expectRectNear(rects[0], { 0, 0, 10, 5 });
    expectRectNear(rects[1], { 0, 5, 10, 5 });
}

TEST(LineFragments, RowsOnlyWhereBothEdgesAreInside)
{
    // A triangle narrowing upwards: each band is as wide as its upper row.
    const BezierPath triangle = polyline({ { 0, 0 }, { 40, 0 }, { 20, 40 } }, true);
    const QList<QRectF> rects = geometry::lineFragmentRectsForFixedLineheight(triangle, 10);
    // At height y the triangle spans y/2 to 40 - y/2, so the upper edge of the first row, y = 10,
    // gives 5 to 35. The fourth row would end at the tip, where the width is 0, and is left out.
    ASSERT_EQ(rects.size(), 3);
    expectRectNear(rects[0], { 5, 0, 30, 10 }, 1e-9);
    expectRectNear(rects[1], { 10, 10, 20, 10 }, 1e-9);
    expectRectNear(rects[2], { 15, 20, 10, 10 }, 1e-9);
}

TEST(LineFragments, ANonPositiveLineHeightGivesNothing)
{
    // Rows of height 0 would make no progress up the shape, so such heights have to be turned away
    // before any row is made.
    EXPECT_TRUE(geometry::lineFragmentRectsForFixedLineheight(kSquare, 0).isEmpty());
    EXPECT_TRUE(geometry::lineFragmentRectsForFixedLineheight(kSquare, -3).isEmpty());
}

TEST(LineFragments, FragmentForAProposedRect)
{
    QRectF remaining(1, 1, 1, 1);
    // The proposal starts at x = 2, to the right of the shape's left edge at 0, and gets no
    // fragment although the two overlap. The remaining rectangle is cleared as well, which its
    // non-empty start value makes visible.
    EXPECT_EQ(geometry::lineFragmentRectForProposedRect(kSquare, { 2, 4, 20, 2 }, &remaining), QRectF());
    EXPECT_EQ(remaining, QRectF());
    expectRectNear(geometry::lineFragmentRectForProposedRect(kSquare, { 0, 4, 20, 2 }, &remaining), { 0, 4, 10, 2 });
    // What remains starts at the fragment's right edge and keeps the proposed width of 20, so it
    // reaches x = 30 and not 20.
    expectRectNear(remaining, { 10, 4, 20, 2 });
}

TEST(LineFragments, DatumOffsetPicksTheSampledLine)
{
    // Wide at the bottom, narrow at the top.
    const BezierPath wedge = polyline({ { 0, 0 }, { 40, 0 }, { 10, 40 }, { 0, 40 } }, true);
    const QRectF proposed(0, 0, 100, 40);
    const auto widthAt = [&](qreal offset) {
        return geometry::lineFragmentRectForProposedRect(wedge, proposed, nullptr, offset).width();
    };
    // The offset is a fraction of the height measured from the middle and held within half a
    // height. Both -3 and -0.5 sample y = 0, where the wedge is 40 wide. Offset 0 samples y = 20,
    // giving 40 - 30 × 20/40 = 25, and 3 samples the top, which is 10 wide.
    EXPECT_NEAR(widthAt(-3), 40, 1e-9);
    EXPECT_NEAR(widthAt(-0.5), 40, 1e-9);
    EXPECT_NEAR(widthAt(0), 25, 1e-9);
    EXPECT_NEAR(widthAt(3), 10, 1e-9);
}

} // namespace
