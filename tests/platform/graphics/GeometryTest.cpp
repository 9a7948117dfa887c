/*
 * Pins the arithmetic of the rectangle helpers and the text form of points and rectangles. Empty
 * rectangles get the most attention: they contain nothing, add nothing to a union and often
 * collapse to the zero rectangle. The string tests go both ways, writing values and reading them
 * back, and also read malformed text, which gives zeros in place of an error.
 */
#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

namespace geom = platform::geom;

TEST(Geometry, EdgesAreReadInYUpOrderWithoutNormalising)
{
    // The edges follow from origin and size: the middle is 10 + 30 / 2 = 25 across and 20 + 40 / 2
    // = 40 up.
    const QRectF r(10, 20, 30, 40);
    EXPECT_EQ(geom::minX(r), 10);
    EXPECT_EQ(geom::midX(r), 25);
    EXPECT_EQ(geom::maxX(r), 40);
    EXPECT_EQ(geom::minY(r), 20);
    EXPECT_EQ(geom::midY(r), 40);
    EXPECT_EQ(geom::maxY(r), 60);

    // With a negative width the far edge lies before the origin: 10 - 4 = 6. Such a rectangle
    // counts as empty until standardized() moves its origin to (6, 14) and makes its size
    // positive.
    const QRectF negative(10, 20, -4, -6);
    EXPECT_EQ(geom::maxX(negative), 6);
    EXPECT_EQ(geom::maxY(negative), 14);
    EXPECT_TRUE(geom::isEmpty(negative));
    EXPECT_EQ(geom::standardized(negative), QRectF(6, 14, 4, 6));
}

TEST(Geometry, ContainsPointIncludesMinEdgesOnly)
{
    const QRectF r(0, 0, 10, 10);
    struct Case
    {
        QPointF p;
        bool inside;
    };
    // Minimum edges belong to the rectangle and maximum edges do not, so a point on the border
    // shared by two adjacent rectangles is in just one of them.
    const Case cases[] = {
        { { 0, 0 }, true },
        { { 5, 0 }, true },
        { { 0, 5 }, true },
        { { 9.999, 9.999 }, true },
        { { 10, 5 }, false },
        { { 5, 10 }, false },
        { { 10, 10 }, false },
        { { -0.001, 5 }, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(geom::containsPoint(r, c.p), c.inside) << c.p.x() << "," << c.p.y();
    // With no width there is no inside, even for a point on the minimum edge.
    EXPECT_FALSE(geom::containsPoint(QRectF(0, 0, 0, 10), { 0, 5 }));
}

TEST(Geometry, UnionIntersectionAndContainment)
{
    const QRectF a(0, 0, 10, 10);
    EXPECT_EQ(geom::unionRect(a, QRectF(20, 30, 5, 5)), QRectF(0, 0, 25, 35));
    // An empty operand is left out whatever its position; otherwise this union would stretch to
    // (100, 100). When both are empty the result is the zero rectangle.
    EXPECT_EQ(geom::unionRect(a, QRectF(100, 100, 0, 5)), a);
    EXPECT_EQ(geom::unionRect(QRectF(3, 3, -1, 1), a), a);
    EXPECT_EQ(geom::unionRect(QRectF(3, 3, 0, 0), QRectF(5, 5, 0, 0)), geom::zeroRect());

    // Across, 0 to 10 meets 5 to 15 in 5 to 10; upwards, 0 to 10 meets -5 to 5 in 0 to 5.
    EXPECT_EQ(geom::intersection(a, QRectF(5, -5, 10, 10)), QRectF(5, 0, 5, 5));
    // Touching edges share no area.
    EXPECT_FALSE(geom::intersects(a, QRectF(10, 0, 5, 5)));
    // A shared edge yields the zero rectangle, not a rectangle of zero width at x = 10.
    EXPECT_EQ(geom::intersection(a, QRectF(10, 0, 5, 5)), geom::zeroRect());
    EXPECT_EQ(geom::intersection(a, QRectF(50, 50, 1, 1)), geom::zeroRect());

    EXPECT_TRUE(geom::containsRect(a, a));
    // Far edges may coincide, as 2 + 8 = 10 does, but 2 + 9 = 11 sticks out. An empty rectangle is
    // not contained even when its origin is inside.
    EXPECT_TRUE(geom::containsRect(a, QRectF(2, 2, 8, 8)));
    EXPECT_FALSE(geom::containsRect(a, QRectF(2, 2, 9, 8)));
    EXPECT_FALSE(geom::containsRect(a, QRectF(2, 2, 0, 0)));
}

TEST(Geometry, InsetOffsetAndIntegral)
{
    // The inset applies on both sides, so the width shrinks by twice the amount: 10 - 2 = 8 and 20
    // - 4 = 16. A negative inset grows the rectangle in the same way.
    EXPECT_EQ(geom::inset(QRectF(0, 0, 10, 20), 1, 2), QRectF(1, 2, 8, 16));
    EXPECT_EQ(geom::inset(QRectF(0, 0, 10, 20), -1, 0), QRectF(-1, 0, 12, 20));
    EXPECT_EQ(geom::offset(QRectF(0, 0, 10, 20), 3, -4), QRectF(3, -4, 10, 20));

    // Edges move outwards to whole numbers: x from 0.5 to 1.7 becomes 0 to 2, and y from -0.5 to
    // 0.5 becomes -1 to 1. An empty rectangle is not widened to a whole unit but becomes zero.
    EXPECT_EQ(geom::integral(QRectF(0.5, -0.5, 1.2, 1.0)), QRectF(0, -1, 2, 2));
    EXPECT_EQ(geom::integral(QRectF(1, 2, 3, 4)), QRectF(1, 2, 3, 4));
    EXPECT_EQ(geom::integral(QRectF(0.5, 0.5, 0, 3)), geom::zeroRect());
}

TEST(Geometry, DivideSlicesFromEachEdge)
{
    const QRectF r(0, 0, 10, 20);
    struct Case
    {
        geom::RectEdge edge;
        qreal amount;
        QRectF slice;
        QRectF remainder;
    };
    // Amounts are held within the rectangle. Asking for 30 of a width of 10 takes it whole and
    // leaves a remainder of zero width at x = 10; asking for -2 gives a slice of zero height at
    // the far edge.
    const Case cases[] = {
        { geom::RectEdge::MinX, 3, { 0, 0, 3, 20 }, { 3, 0, 7, 20 } },
        { geom::RectEdge::MaxX, 3, { 7, 0, 3, 20 }, { 0, 0, 7, 20 } },
        { geom::RectEdge::MinY, 5, { 0, 0, 10, 5 }, { 0, 5, 10, 15 } },
        { geom::RectEdge::MaxY, 5, { 0, 15, 10, 5 }, { 0, 0, 10, 15 } },
        { geom::RectEdge::MinX, 30, { 0, 0, 10, 20 }, { 10, 0, 0, 20 } },
        { geom::RectEdge::MaxY, -2, { 0, 20, 10, 0 }, { 0, 0, 10, 20 } },
    };
    for (const Case &c : cases) {
        const geom::RectDivision division = geom::divide(r, c.amount, c.edge);
        EXPECT_EQ(division.slice, c.slice) << int(c.edge) << " " << c.amount;
        EXPECT_EQ(division.remainder, c.remainder) << int(c.edge) << " " << c.amount;
    }
}

TEST(Geometry, PointStringsReadBackExactly)
{
    EXPECT_EQ(geom::stringFromPoint({ 12.5, 40 }), QStringLiteral("{12.5, 40}"));
    EXPECT_EQ(geom::stringFromPoint({ -0.1, 1e20 }), QStringLiteral("{-0.1, 1e+20}"));
    // One third has no exact decimal form and -2e-300 is far below ordinary sizes, so a fixed
    // number of decimals would lose them.
    for (const QPointF p : { QPointF(0.1, 0.2), QPointF(1.0 / 3.0, -2e-300), QPointF(123456789.125, 0) }) {
        const QPointF back = geom::pointFromString(geom::stringFromPoint(p));
        // The coordinates are compared one by one because QPointF's own equality allows a small
        // difference, while the text must give back the same double.
        EXPECT_EQ(back.x(), p.x());
        EXPECT_EQ(back.y(), p.y());
    }
}

TEST(Geometry, RectStringsNestOriginAndSize)
{
    EXPECT_EQ(geom::stringFromRect({ 10, -20.5, 18, 0.25 }), QStringLiteral("{{10, -20.5}, {18, 0.25}}"));
    // A value that is absent reads as 0, so "1 2 3" has no height. 1e999 overflows a double and
    // also becomes 0, without disturbing the numbers after it.
    const std::pair<const char *, QRectF> cases[] = {
        { "{{10, -20.5}, {18, 0.25}}", { 10, -20.5, 18, 0.25 } },
        { "1 2 3", { 1, 2, 3, 0 } },
        { "{{1e999, 1}, {2, 3}}", { 0, 1, 2, 3 } },
        { "", { 0, 0, 0, 0 } },
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(geom::rectFromString(QString::fromLatin1(text)), expected) << text;
}

TEST(Geometry, PointStringsAreReadLeniently)
{
    // Braces, commas and spaces are optional around the numbers. "nan" and "inf" read as 0, so no
    // such value reaches the geometry code from text.
    const std::pair<const char *, QPointF> cases[] = {
        { "{12.5, 40}", { 12.5, 40 } },
        { "  {-3,4.25e1}  ", { -3, 42.5 } },
        { "7 8", { 7, 8 } },
        { "{5}", { 5, 0 } },
        { "{nan, inf}", { 0, 0 } },
        { "{1e999, 2}", { 0, 2 } },
        { "", { 0, 0 } },
        { "{.5, +.25}", { 0.5, 0.25 } },
    };
    for (const auto &[text, expected] : cases) {
        const QPointF p = geom::pointFromString(QString::fromLatin1(text));
        EXPECT_EQ(p.x(), expected.x()) << text;
        EXPECT_EQ(p.y(), expected.y()) << text;
    }
}
