/*
 * Checks how gradient stops are normalised and which area a gradient may paint. The extent
 * functions return a path for the painted area, or no value when a linear gradient extended at
 * both ends covers everything. The tests probe those paths with points on either side of each
 * boundary.
 */
#include "platform/graphics/Gradient.h"

#include <gtest/gtest.h>

using platform::Gradient;
using platform::GradientDrawingOption;
using platform::GradientDrawingOptions;

TEST(Gradient, StopsAreClampedAndSorted)
{
    // The stops come out of order and out of range: -1.0 becomes 0 and 2.0 becomes 1, after which
    // they are sorted by location.
    const Gradient gradient({ { 0.8, Qt::blue }, { -1.0, Qt::red }, { 0.3, Qt::green }, { 2.0, Qt::black } });
    const QList<platform::GradientStop> expected {
        { 0.0, Qt::red }, { 0.3, Qt::green }, { 0.8, Qt::blue }, { 1.0, Qt::black }
    };
    EXPECT_EQ(gradient.stops(), expected);
    // The gradient made for painting must carry the same four stops, none merged or added.
    EXPECT_EQ(gradient.linear({ 0, 0 }, { 1, 0 }).stops().size(), 4);
}

TEST(Gradient, LinearExtentCoversTheBoundsOnTheAllowedSides)
{
    const QRectF bounds(0, 0, 100, 100);
    // The gradient runs from x = 40 to x = 60, so without options the painted area is a band
    // between those columns over the full height of the bounds.
    const QPointF start(40, 50), end(60, 50);
    const auto extent = [&](GradientDrawingOptions options) {
        return Gradient::linearExtent(start, end, options, bounds);
    };
    const auto both = GradientDrawingOption::DrawsBeforeStartLocation
        | GradientDrawingOption::DrawsAfterEndLocation;
    // No value means that no limit is needed, which lets a caller skip clipping.
    EXPECT_FALSE(extent(both));
    const QPainterPath between = *extent({});
    EXPECT_TRUE(between.contains(QPointF(50, 1)));
    EXPECT_FALSE(between.contains(QPointF(30, 50)));
    EXPECT_FALSE(between.contains(QPointF(70, 50)));
    const QPainterPath before = *extent(GradientDrawingOption::DrawsBeforeStartLocation);
    // The probes lie close to the corners of the bounds, so an extension that stops short of them
    // fails.
    EXPECT_TRUE(before.contains(QPointF(0.5, 99)));
    EXPECT_FALSE(before.contains(QPointF(70, 50)));
    const QPainterPath after = *extent(GradientDrawingOption::DrawsAfterEndLocation);
    EXPECT_TRUE(after.contains(QPointF(99.5, 0.5)));
    EXPECT_FALSE(after.contains(QPointF(30, 50)));
    // Start and end coincide, so there is no band to paint. The result is an empty path, which
    // paints nothing, and not an absent one, which would paint everywhere.
    EXPECT_TRUE(Gradient::linearExtent(start, start, {}, bounds)->isEmpty());
}

TEST(Gradient, RadialExtentIsTheUnionOfTheBlendedCircles)
{
    const QRectF bounds(0, 0, 200, 200);
    // Two separate circles: without extension the cone between them.
    const QPainterPath cone = Gradient::radialExtent({ 50, 100 }, 10, { 150, 100 }, 30, {}, bounds);
    // Halfway, at x = 100, the blended circle has radius 20, so a point 18 above the axis is
    // inside and one 25 above is not. At the ends the area reaches 150 + 30 = 180 and 50 - 10 =
    // 40, which leaves out x = 185 and x = 35.
    EXPECT_TRUE(cone.contains(QPointF(100, 100)));
    EXPECT_TRUE(cone.contains(QPointF(150, 128)));
    EXPECT_TRUE(cone.contains(QPointF(100, 118)));
    EXPECT_FALSE(cone.contains(QPointF(100, 125)));
    EXPECT_FALSE(cone.contains(QPointF(185, 100)));
    EXPECT_FALSE(cone.contains(QPointF(35, 100)));
    // Extended after the end the circles keep growing across the bounds.
    const QPainterPath grown = Gradient::radialExtent(
        { 50, 100 }, 10, { 150, 100 }, 30, GradientDrawingOption::DrawsAfterEndLocation, bounds);
    // The radius grows by 20 for each 100 units across, so near x = 199 it is about 40 and a point
    // 35 above the axis is covered.
    EXPECT_TRUE(grown.contains(QPointF(199, 100)));
    EXPECT_TRUE(grown.contains(QPointF(199, 135)));
    // Extended before the start they shrink to a point at x = 0.
    const QPainterPath shrunk = Gradient::radialExtent(
        { 50, 100 }, 10, { 150, 100 }, 30, GradientDrawingOption::DrawsBeforeStartLocation, bounds);
    // At x = 30 the radius has shrunk to 6, so the axis is covered but a point 10 above it is not.
    EXPECT_TRUE(shrunk.contains(QPointF(30, 100)));
    EXPECT_FALSE(shrunk.contains(QPointF(30, 110)));
    // Concentric circles: the larger one.
    const QPainterPath disc = Gradient::radialExtent({ 100, 100 }, 0, { 100, 100 }, 50, {}, bounds);
    EXPECT_TRUE(disc.contains(QPointF(100, 149)));
    EXPECT_FALSE(disc.contains(QPointF(100, 151)));
}
