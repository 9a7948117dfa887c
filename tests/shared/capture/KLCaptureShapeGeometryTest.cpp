/*
 * Exercises the pure geometry of capture shapes with plain numbers: how a frame between points
 * becomes a captured rectangle of whole points, and where the close button goes for either
 * direction of the y axis.
 */
#include "shared/capture/KLCaptureShapeGeometry.h"

#include <gtest/gtest.h>

namespace {

struct CaptureRectCase
{
    const char *name;
    QRectF bounds;
    qint64 shapeType;
    QRectF captured;
};

} // namespace

TEST(KLCaptureShapeGeometry, AreasCaptureWholePointsOutwardForRectanglesAndInwardForOtherShapes)
{
    using namespace KLCaptureShapeGeometry;
    // The frame from 10.2 to 109.8 grows to 10 and 110 for a rectangle, size 100, and shrinks to
    // 11 and 109 for other shapes, size 98. The thin circle from 3.2 to 3.7 would start at 4 and
    // end at 3; such a result becomes empty in both directions, although its height alone would
    // leave 9.
    const CaptureRectCase cases[] = {
        { "rectangle between points", { 10.2, 10.2, 99.6, 99.6 }, kRectangle, { 10, 10, 100, 100 } },
        { "circle between points", { 10.2, 10.2, 99.6, 99.6 }, kCircle, { 11, 11, 98, 98 } },
        { "freehand between points", { 10.2, 10.2, 99.6, 99.6 }, kFreehand, { 11, 11, 98, 98 } },
        { "rectangle on whole points", { 5, 6, 70, 80 }, kRectangle, { 5, 6, 70, 80 } },
        { "circle on whole points", { 5, 6, 70, 80 }, kCircle, { 5, 6, 70, 80 } },
        { "negative origin", { -20.5, -10.5, 41, 21 }, kRectangle, { -21, -11, 42, 22 } },
        { "circle thinner than a point", { 3.2, 3.2, 0.5, 10 }, kCircle, { 4, 4, 0, 0 } },
    };
    for (const CaptureRectCase &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(captureRect(test.bounds, test.shapeType), test.captured);
    }
}

TEST(KLCaptureShapeGeometry, TheCloseButtonSitsOnTheTopLeftCorner)
{
    using KLCaptureShapeGeometry::closeButtonPoint;
    const QRectF bounds(100, 200, 300, 150);
    // With y growing upward the top edge is 200 + 150 = 350. A third argument of true puts the
    // point on the corner, false moves it inward by half the button size, 10 each way.
    EXPECT_EQ(closeButtonPoint(bounds, 20, true, false), QPointF(100, 350));
    EXPECT_EQ(closeButtonPoint(bounds, 20, false, false), QPointF(110, 340));
    // Coordinates growing downward: the top-left corner is the least y.
    EXPECT_EQ(closeButtonPoint(bounds, 20, true, true), QPointF(100, 200));
}
