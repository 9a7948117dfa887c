/*
 * Checks the outlines made by the geometry functions and by DKShapeFactory: polygons, stars,
 * rings, rounded rectangles, speech balloons and glyphs. Simple shapes are compared as a text of
 * their elements, so a change of starting point or direction fails as well as a wrong corner.
 * Curved ones are probed through their end points, their bounds and points just inside or outside
 * the outline. The factory's unit shapes are centred on the origin and reach 0.5 to each side,
 * while the InRect functions work in the rectangle they are given.
 */
#include "shared/geometry/BezierPathShapes.h"
#include "shared/geometry/DKShapeFactory.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using geometrytest::describe;
using geometrytest::endPoints;
using geometrytest::expectPointNear;
using geometrytest::expectRectNear;
using geometrytest::PathCase;
using platform::BezierPath;
using platform::PathElement;

// Turns a point about the origin, from the x axis towards the y axis for positive angles: (0.5, 0)
// by 90 degrees gives (0, 0.5).
QPointF rotated(const QPointF &p, qreal degrees)
{
    const qreal a = degrees * M_PI / 180;
    return { p.x() * std::cos(a) - p.y() * std::sin(a), p.x() * std::sin(a) + p.y() * std::cos(a) };
}

using PolygonShapes = testsupport::CaseTest<PathCase>;

// The comparison is of exact text, so these cases keep to coordinates that print without rounding.
TEST_P(PolygonShapes, HaveTheirVertices)
{
    EXPECT_EQ(describe(GetParam().make()), GetParam().expected);
}

// The factory cases also pin limits. The notch of the tail feather stays between x = -0.5 and x =
// 0, so a rake of -1 gives the square-backed form and a rake of 5 stops at the middle. A polygon
// of no sides still yields a closed path on one point instead of an empty one.
INSTANTIATE_TEST_SUITE_P(Table, PolygonShapes,
                         testing::Values(PathCase { "parallelogram",
                                                    [] {
                                                        // The slant of 2 is a quarter of the width and also
                                                        // half of the height, so this case alone does not
                                                        // tell which of them sets it.
                                                        return geometry::bezierPathWithParallelogramInRect({ 0, 0, 8, 4 });
                                                    },
                                                    "M 0 0 L 2 4 L 8 4 L 6 0 Z" },
                                         PathCase { "diamond",
                                                    [] {
                                                        return geometry::bezierPathWithDiamondInRect({ 0, 0, 10, 10 });
                                                    },
                                                    "M 5 0 L 10 5 L 5 10 L 0 5 Z" },
                                         PathCase { "triangle returns to its start before the close",
                                                    [] {
                                                        // The last line goes back to the first corner
                                                        // explicitly and the close follows it, so three
                                                        // sides make five elements.
                                                        return geometry::bezierPathWithPolygonInRect({ 0, 0, 10, 10 }, 3);
                                                    },
                                                    "M 0 10 L 10 10 L 5 0 L 0 10 Z" },
                                         PathCase { "pentagon in an offset rect",
                                                    [] {
                                                        // Corners sit at fixed fractions of the rectangle,
                                                        // not on a circle: x = 13 is three quarters of the
                                                        // way from 10 to 14, and y = 24 is halfway from 20
                                                        // to 28. The shape therefore stretches with its
                                                        // rectangle.
                                                        return geometry::bezierPathWithPolygonInRect({ 10, 20, 4, 8 }, 5);
                                                    },
                                                    "M 12 28 L 14 24 L 13 20 L 11 20 L 10 24 L 12 28 Z" },
                                         PathCase { "two sides",
                                                    [] {
                                                        // Outside the range of 3 to 10 sides the result is
                                                        // an empty path; this case and the one with eleven
                                                        // sides stand just beyond either end.
                                                        return geometry::bezierPathWithPolygonInRect({ 0, 0, 10, 10 }, 2);
                                                    },
                                                    "" },
                                         PathCase { "eleven sides",
                                                    [] {
                                                        return geometry::bezierPathWithPolygonInRect({ 0, 0, 10, 10 }, 11);
                                                    },
                                                    "" },
                                         PathCase {
                                             "right triangle", [] { return DKShapeFactory::rightTriangle(); }, "M 0.5 0.5 L -0.5 0.5 L 0.5 -0.5 Z" },
                                         PathCase { "arrowhead", [] { return DKShapeFactory::arrowhead(); }, "M -0.5 0 L 0.5 -0.5 L 0.5 0.5 Z" },
                                         PathCase { "inflected arrowhead", [] { return DKShapeFactory::inflectedArrowhead(); },
                                                    "M -0.5 0 L 0.5 -0.5 L 0.25 0 L 0.5 0.5 Z" },
                                         PathCase { "tail feather", [] { return DKShapeFactory::arrowTailFeather(); },
                                                    "M -0.25 0 L -0.5 -0.5 L 0.25 -0.5 L 0.5 0 L 0.25 0.5 L -0.5 0.5 Z" },
                                         PathCase { "tail feather of a negative rake", [] { return DKShapeFactory::arrowTailFeatherWithRake(-1); },
                                                    "M -0.5 0 L -0.5 -0.5 L 0.5 -0.5 L 0.5 0 L 0.5 0.5 L -0.5 0.5 Z" },
                                         PathCase { "tail feather of a rake beyond 1", [] { return DKShapeFactory::arrowTailFeatherWithRake(5); },
                                                    "M 0 0 L -0.5 -0.5 L 0 -0.5 L 0.5 0 L 0 0.5 L -0.5 0.5 Z" },
                                         PathCase { "polygon of no sides", [] { return DKShapeFactory::regularPolygon(0); }, "M 0.5 0 L 0.5 0 Z" }),
                         testsupport::CaseName());

TEST(PolygonShapes, GridPolygonsFillTheirRect)
{
    for (int sides = 3; sides <= 10; ++sides) {
        const BezierPath polygon = geometry::bezierPathWithPolygonInRect({ 1, 2, 8, 16 }, sides);
        // One move, a line for each side and the close: a triangle has 5 elements, a decagon 12.
        EXPECT_EQ(polygon.elementCount(), sides + 2) << sides;
        expectRectNear(polygon.bounds(), { 1, 2, 8, 16 });
        // The centre of the rectangle, at 1 + 8 / 2 and 2 + 16 / 2.
        EXPECT_TRUE(polygon.containsPoint({ 5, 10 })) << sides;
    }
}

// --- Stars and regular polygons ---------------------------------------------------------------

TEST(Stars, StarInRectTurnsAboutTheOrigin)
{
    // The sides differ so that the radius can be seen to follow the shorter one: the outer points
    // lie 10 / 2 = 5 from the centre, the inner ones 0.4 of that, 2.
    const BezierPath star = geometry::bezierPathWithStarInRect({ 0, 0, 20, 10 });
    const QList<QPointF> points = endPoints(star);
    ASSERT_EQ(points.size(), 11);
    // The unturned star would start at (15, 5), to the right of the centre. The turn of 55 degrees
    // is about the origin and not about the star's centre, so the centre itself moves from (10, 5)
    // to about (1.64, 11.06), outside the rectangle's height of 10.
    expectPointNear(points[0], rotated({ 15, 5 }, 55));
    const QPointF centre = rotated({ 10, 5 }, 55);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(std::hypot(points[i].x() - centre.x(), points[i].y() - centre.y()), i % 2 == 0 ? 5 : 2, 1e-9) << i;
}

TEST(Stars, UnitStarPointsAtFixedAngles)
{
    // This rectangle is centred on the origin, so here the turn leaves the centre where it is and
    // only the angles show.
    const QList<QPointF> points = endPoints(geometry::bezierPathWithStarInRect(DKShapeFactory::rectOfUnitSize()));
    // The first tip is at 55 degrees and the others follow 360 / 5 = 72 degrees apart. Tips are
    // the even points, with an inner corner after each.
    const qreal outer[] = { 55, 127, 199, 271, 343 };
    for (int k = 0; k < 5; ++k)
        expectPointNear(points[2 * k], rotated({ 0.5, 0 }, outer[k]));
}

TEST(Stars, RegularPolygonRepeatsItsFirstCorner)
{
    const QList<QPointF> points = endPoints(DKShapeFactory::regularPolygon(4));
    // Four corners give seven points: the first corner opens the path and is repeated at once, and
    // it comes back twice at the end. Code that picks corners by index has to allow for the extra
    // leading point.
    ASSERT_EQ(points.size(), 7);
    const QPointF expected[] = { { 0.5, 0 }, { 0.5, 0 }, { 0, 0.5 }, { -0.5, 0 }, { 0, -0.5 }, { 0.5, 0 }, { 0.5, 0 } };
    for (int i = 0; i < 7; ++i)
        expectPointNear(points[i], expected[i], 1e-7);
    EXPECT_EQ(DKShapeFactory::hexagon().elementCount(), 9);
}

TEST(Stars, FactoryStarLimitsTheInnerDiameter)
{
    // The argument is a diameter, so 0.4 puts the inner corners at radius 0.2. A diameter of 2.0
    // is cut to 1, which places inner and outer corners alike at 0.5.
    for (const auto &[inner, expectedInner] : { std::pair(2.0, 0.5), std::pair(0.4, 0.2) }) {
        const QList<QPointF> points = endPoints(DKShapeFactory::star(5, inner));
        ASSERT_EQ(points.size(), 13);
        // Starts at 1 because point 0 is the opening move, which repeats the first tip. Point 1 is
        // then a tip, point 2 an inner corner, and so on to point 10.
        for (int i = 1; i <= 10; ++i) {
            const qreal radius = (i - 1) % 2 == 1 ? expectedInner : 0.5;
            EXPECT_NEAR(std::hypot(points[i].x(), points[i].y()), radius, 1e-7) << inner << " " << i;
        }
    }
}

TEST(Stars, RingHasAHole)
{
    const BezierPath ring = DKShapeFactory::ring(0.5);
    EXPECT_TRUE(ring.containsPoint({ 0.4, 0 }));
    EXPECT_FALSE(ring.containsPoint({ 0.2, 0 }));
    EXPECT_FALSE(ring.containsPoint({ 0, 0 }));
    // A ratio beyond 1 must not turn the ring inside out: a point that was in the band at 0.5 is
    // now outside the shape.
    EXPECT_FALSE(DKShapeFactory::ring(3).containsPoint({ 0.4, 0 }));
}

// --- Rounded shapes ----------------------------------------------------------------------

TEST(RoundedShapes, CapsuleOfASquareIsTheOval)
{
    // Equality here is of whole paths, so a square must give the oval's own elements, not merely
    // an outline that looks the same.
    EXPECT_EQ(geometry::bezierPathWithRoundedRectInRect({ 0, 0, 5, 5 }), BezierPath::withOvalInRect({ 0, 0, 5, 5 }));
    EXPECT_EQ(DKShapeFactory::roundEndedRect({ 0, 0, 5, 5 }), BezierPath::withOvalInRect({ 0, 0, 5, 5 }));
}

TEST(RoundedShapes, CapsulesHaveSemicircularEnds)
{
    const struct
    {
        QRectF rect;
        // Centre of the semicircle at the far end of the long axis. The radius is half the short
        // side, 20, so the wide case has it at 100 - 20 = 80 across and the tall case at 80 along
        // y.
        QPointF endCentre;
    } cases[] = { { { 0, 0, 100, 40 }, { 80, 20 } }, { { 0, 0, 40, 100 }, { 20, 80 } } };
    for (const auto &c : cases) {
        const BezierPath capsule = DKShapeFactory::roundEndedRect(c.rect);
        expectRectNear(capsule.bounds(), c.rect, 1e-9);
        EXPECT_EQ(capsule, geometry::bezierPathWithRoundedRectInRect(c.rect));
        // This point is 18 away from (20, 20) on both axes, about 25.5 in all and so beyond the
        // radius of 20.
        EXPECT_FALSE(capsule.containsPoint({ 2, 2 }));
        // At 45° from the end's centre the outline lies 20 out.
        const QPointF diagonal(std::sqrt(0.5), std::sqrt(0.5));
        // The margin of 0.2 to either side leaves room for the small error of a curve that
        // approximates a circle, yet is narrow enough to reject a straight cut, which would pass
        // about 14.1 from the centre.
        EXPECT_TRUE(capsule.containsPoint(c.endCentre + 19.8 * diagonal));
        EXPECT_FALSE(capsule.containsPoint(c.endCentre + 20.2 * diagonal));
    }
}

TEST(RoundedShapes, RoundedRectWithARadiusRunsClockwiseFromItsLeftSide)
{
    // A radius of 100 is cut to half the shorter side, 10, so the path starts at y = 5 + 10 = 15.
    const BezierPath limited = geometry::bezierPathWithRoundedRect({ 5, 5, 40, 20 }, 100);
    expectPointNear(endPoints(limited)[0], { 5, 15 });
    expectRectNear(limited.bounds(), { 5, 5, 40, 20 }, 1e-9);
    // The corner's centre is at (15, 15), so this point is about 11.3 away and outside the arc of
    // 10. The next point lies just within the straight edge between the corners.
    EXPECT_FALSE(limited.containsPoint({ 7, 7 }));
    EXPECT_TRUE(limited.containsPoint({ 25, 6 }));

    // Up the left side first, then round the top-left corner to the top edge.
    const QList<QPointF> points = endPoints(geometry::bezierPathWithRoundedRect({ 5, 5, 40, 20 }, 4));
    // With a radius of 4 the left side runs from 5 + 4 = 9 to 25 - 4 = 21, and the corner ends 4
    // along the edge at y = 25.
    expectPointNear(points[0], { 5, 9 });
    expectPointNear(points[1], { 5, 21 });
    expectPointNear(points[2], { 9, 25 });
    // Without a radius the corners stay sharp, so a point a tenth from the corner is inside.
    const BezierPath sharp = geometry::bezierPathWithRoundedRect({ 0, 0, 40, 20 }, 0);
    EXPECT_TRUE(sharp.containsPoint({ 0.1, 0.1 }));
}

TEST(RoundedShapes, FactoryRoundRectLimitsItsRadius)
{
    // A zero radius, a negative one and a rectangle without width give the plain rectangle itself,
    // element for element, with no degenerate curves in it.
    EXPECT_EQ(DKShapeFactory::roundRectInRect({ 0, 0, 10, 10 }, 0), BezierPath::withRect({ 0, 0, 10, 10 }));
    EXPECT_EQ(DKShapeFactory::roundRectInRect({ 0, 0, 10, 10 }, -2), BezierPath::withRect({ 0, 0, 10, 10 }));
    EXPECT_EQ(DKShapeFactory::roundRectInRect({ 3, 3, 0, 10 }, 2), BezierPath::withRect({ 3, 3, 0, 10 }));
    // The radius of 40 is cut to half the height, 25, which is where the path starts on the left
    // side.
    const BezierPath wide = DKShapeFactory::roundRectInRect({ 0, 0, 100, 50 }, 40);
    expectPointNear(endPoints(wide)[0], { 0, 25 });
    expectRectNear(wide.bounds(), { 0, 0, 100, 50 }, 1e-9);
    // The form taking a variant must agree with the direct one, including the cut radius.
    EXPECT_EQ(DKShapeFactory().roundRectInRect({ 0, 0, 100, 50 }, QVariant(40.0)), wide);
    expectRectNear(DKShapeFactory::roundRect().bounds(), DKShapeFactory::rectOfUnitSize(), 1e-9);
}

// --- Speech balloons ----------------------------------------------------------------------

TEST(SpeechBalloons, DefaultBalloonHasItsTailBelowTheTopLeftCorner)
{
    // An empty map leaves the type and radius at their defaults. The body takes three quarters of
    // the height, y 0 to 75, and the tail the last quarter down to 100. The radius of 16 shows in
    // the starting point (0, 16).
    const BezierPath balloon = DKShapeFactory().speechBalloonInRect({ 0, 0, 200, 100 }, {});
    const QList<QPointF> points = endPoints(balloon);
    // The tail is looked up by its first base point, so the test does not depend on how many
    // elements the corners take. The check below stops the test when it is missing, before the
    // index is used.
    const qsizetype base = points.indexOf(QPointF(32, 75));
    ASSERT_GE(base, 0);
    EXPECT_EQ(points[base + 1], QPointF(0, 100));
    EXPECT_EQ(points[base + 2], QPointF(16, 75));
    EXPECT_EQ(points[0], QPointF(0, 16));
    EXPECT_TRUE(balloon.containsPoint({ 100, 70 }));
    EXPECT_FALSE(balloon.containsPoint({ 100, 80 }));
    // At y = 80 the tail is a fifth of the way to its tip and spans x from 12.8 to 25.6, so 18 is
    // inside it and 40 is not.
    EXPECT_TRUE(balloon.containsPoint({ 18, 80 }));
    EXPECT_FALSE(balloon.containsPoint({ 40, 80 }));
}

TEST(SpeechBalloons, RadiusShrinksToTheBody)
{
    // A body 30 high cannot take a radius of 16.
    const QList<QPointF> points = endPoints(DKShapeFactory::roundRectSpeechBalloonInRect({ 0, 0, 200, 40 }, 6, 16));
    // The body is 40 × 3 / 4 = 30 high. The radius becomes 14, one less than half of that, so a
    // short straight piece is left on the side.
    EXPECT_EQ(points[0], QPointF(0, 14));
    // The unit square's body is too small for any radius of 0.5 or more.
    for (int type : { 0, 6 })
        expectPointNear(endPoints(DKShapeFactory::roundRectSpeechBalloon(type, 0.5))[0], { -0.5, -1.5 });
}

TEST(SpeechBalloons, EveryTailTypeReachesItsCorner)
{
    const QRectF r(0, 0, 200, 100);
    // Types and the corners their tails point at. Each corner is reached by two types, so the tip
    // alone does not identify a type.
    const std::pair<int, QPointF> tips[] = { { 2, { 0, 100 } }, { 3, { 0, 0 } }, { 4, { 200, 100 } }, { 5, { 200, 0 } }, { 6, { 0, 100 } }, { 7, { 200, 100 } }, { 8, { 0, 0 } }, { 9, { 200, 0 } } };
    for (const auto &[type, tip] : tips) {
        const BezierPath balloon = DKShapeFactory::roundRectSpeechBalloonInRect(r, type, 10);
        EXPECT_TRUE(endPoints(balloon).contains(tip)) << type;
        // Body and tail together fill the rectangle: the tail takes its room from the body and
        // does not stick out.
        expectRectNear(balloon.bounds(), r, 1e-9);
        EXPECT_TRUE(balloon.containsPoint({ 100, 50 })) << type;
    }
    // These types have no tail, and the body takes the whole rectangle. With a radius of 10 the
    // point (1, 1) is about 12.7 from the corner's centre, so it is inside only if something
    // reaches into that corner.
    for (int type : { 0, 1, 10, 15 }) {
        const BezierPath plain = DKShapeFactory::roundRectSpeechBalloonInRect(r, type, 10);
        EXPECT_FALSE(plain.containsPoint({ 1, 1 })) << type;
        expectRectNear(plain.bounds(), r, 1e-9);
    }
}

TEST(SpeechBalloons, ParametersComeFromAMap)
{
    const QVariantMap params { { DKShapeFactory::kGCSpeechBalloonType, 9 },
                               { DKShapeFactory::kGCSpeechBalloonCornerRadius, 4.0 } };
    // Going through the map must give the same path as passing type 9 and radius 4 directly.
    EXPECT_EQ(DKShapeFactory().speechBalloonInRect({ 0, 0, 200, 100 }, params),
              DKShapeFactory::roundRectSpeechBalloonInRect({ 0, 0, 200, 100 }, 9, 4));
}

// --- Glyphs -------------------------------------------------------------------------------

TEST(GlyphShapes, GlyphStandsOnTheUnitSquaresCorner)
{
    // Needs the DejaVu Sans family to be available to the program; without it the assertion below
    // ends the test.
    const std::optional<BezierPath> glyph = DKShapeFactory::pathFromGlyph("H", "DejaVu Sans");
    ASSERT_TRUE(glyph);
    std::array<QPointF, 3> first;
    // The path opens with a move to the square's corner, and the glyph's outline then begins with
    // a move of its own. Code that takes element 0 for part of the letter would be wrong.
    EXPECT_EQ(glyph->elementAt(0, first), PathElement::MoveTo);
    EXPECT_EQ(first[0], QPointF(-0.5, -0.5));
    EXPECT_EQ(glyph->elementAt(1), PathElement::MoveTo);
    EXPECT_NEAR(glyph->bounds().y(), -0.5, 1e-9);
    // The height of a capital H in this font for a size of 1, so the glyph is scaled by its font
    // size and not stretched to fill the unit square.
    EXPECT_NEAR(glyph->bounds().height(), 0.729, 0.002);
    // An unknown family gives no path, where a substituted font would have produced a different
    // letter shape unnoticed.
    EXPECT_FALSE(DKShapeFactory::pathFromGlyph("H", "No Such Font Family"));
}

} // namespace
