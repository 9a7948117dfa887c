#include "SVGTestSupport.h"

#include "shared/svg/CRenderPath.h"
#include "testsupport/LogCapture.h"

#include <QLineF>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

using platform::BezierPath;
using platform::PathElement;

namespace {

// The path recorded for one path element, in element coordinates.
BezierPath pathOf(const QByteArray &data)
{
    const auto image = CSVGImage::imageWithDocument(svgtest::parse("<svg><path d=\"" + data + "\"/></svg>"));
    if (!image || image->renderer().rootRenderObject().renderObjects().size() != 1) {
        ADD_FAILURE() << "no path for " << data.toStdString();
        return {};
    }
    return static_cast<const CRenderPath &>(*image->renderer().rootRenderObject().renderObjects()[0]).path();
}

BezierPath lines(std::initializer_list<QPointF> points, bool closed)
{
    BezierPath path;
    for (const QPointF &point : points) {
        if (path.isEmpty())
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    if (closed)
        path.closePath();
    return path;
}

// The log lines about path data it cannot process.
int unprocessedCommands(const testsupport::LogCapture &log)
{
    return int(log.messagesContaining(QStringLiteral("Cannot process path of type '")).size());
}

void expectNear(const QPointF &actual, const QPointF &expected, double tolerance = 1e-4)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

} // namespace

TEST(SVGPathData, LinesInEveryFormGiveTheSameOutline)
{
    const BezierPath triangle = lines({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, true);
    const BezierPath open = lines({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, false);
    struct Case
    {
        QByteArray data;
        BezierPath expected;
    };
    const Case cases[] = {
        { "M 0 0 L 10 0 L 10 10 z", triangle },
        { "m0,0 l10,0 l0,10 Z", triangle },
        { "M0 0 H10 V10 z", triangle },
        { "M0 0 h10 v10 z", triangle },
        { "M 0 0 10 0 10 10", open },
        { "m 0 0 10 0 0 10", open },
        { "M 0 0 L 10 0 10 10 7", open },
        // A move right after a close is kept.
        { "M0 0 L10 0 L10 10zM10 10 L10 10", [] {
             BezierPath path = lines({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, true);
             path.moveTo({ 10, 10 });
             path.lineTo({ 10, 10 });
             return path;
         }() },
        // Relative commands after a close start from the sub-path's start.
        { "M5 5 h5 z l1 1", [] {
             BezierPath path = lines({ { 5, 5 }, { 10, 5 } }, true);
             path.lineTo({ 6, 6 });
             return path;
         }() },
        // H without a number goes to x = 0; numbers before the first command are dropped.
        { "3 4 M5 5 H", lines({ { 5, 5 }, { 0, 5 } }, false) },
        { "5 6 M1,2 3 4zL5 6", [] {
             BezierPath path = lines({ { 1, 2 }, { 3, 4 } }, true);
             path.lineTo({ 5, 6 });
             return path;
         }() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        EXPECT_EQ(pathOf(c.data), c.expected);
    }
}

// Numbers written the short ways: signs and points end the number before,
// exponents in either case with or without a sign, commas or nothing
// between; each table row gives the outline of its plain spelling.
TEST(SVGPathData, NumbersWrittenTogetherReadAsTheirPlainSpelling)
{
    struct Case
    {
        QByteArray data;
        QByteArray plain;
    };
    const Case cases[] = {
        { "M10-5L-3-2", "M 10 -5 L -3 -2" },
        { "M1.5.5l.25-.75", "M 1.5 0.5 l 0.25 -0.75" },
        { "M-.5-.5L+2+3", "M -0.5 -0.5 L 2 3" },
        { "M1e1,2E-1L3e+1,4.5e0", "M 10 0.2 L 30 4.5" },
        { "M0,0,10,0,10,10z", "M 0 0 L 10 0 L 10 10 Z" },
        { "M0 0\n\t10\r\n0", "M 0 0 L 10 0" },
        { "M0 0c1-2 3-4 5-6s7-8 9-10", "M 0 0 c 1 -2 3 -4 5 -6 s 7 -8 9 -10" },
        // A command repeats while its pairs last; a single number left over is dropped.
        { "M0 0 1 1 2 0L3 3 4 0 5", "M 0 0 L 1 1 L 2 0 L 3 3 L 4 0" },
        { "m1 1 2 2 3 3", "M 1 1 l 2 2 l 3 3" },
        // Arc flags are single characters, so they may be written together.
        { "M0 0a5 5 0 0110 0", "M 0 0 a 5 5 0 0 1 10 0" },
        { "M0 0A10,10,0,1,1,10,0", "M 0 0 A 10 10 0 1 1 10 0" },
        { "M0 0A10 10 0 1110 0", "M 0 0 A 10 10 0 1 1 10 0" },
        { "M0 0a5 5 0 01.5.5", "M 0 0 a 5 5 0 0 1 .5 .5" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        const BezierPath plain = pathOf(c.plain);
        EXPECT_GT(plain.elementCount(), 1);
        EXPECT_EQ(pathOf(c.data), plain);
    }
}

// Each number is the single-precision value nearest to what it spells,
// whether it is short (read digit by digit) or long or has an exponent.
TEST(SVGPathData, NumbersReadAsTheirNearestSinglePrecisionValue)
{
    const char *const numbers[] = { "0.1", "-0.7", "3.14159", ".5", "5.", "+2.25", "-0", "0", "007.50",
                                    "16777217", "123456789012345", "0.33333333333333", "1234567890123456",
                                    "0.30000000000000004", "0.000001", "99999.99999", "1e3", "2.5E-3", "-1e-7" };
    for (const char *number : numbers) {
        SCOPED_TRACE(number);
        const std::string spelled = number[0] == '+' ? number + 1 : number;
        double exact = 0.0;
        std::from_chars(spelled.data(), spelled.data() + spelled.size(), exact);
        const double expected = static_cast<float>(exact);
        const BezierPath path = pathOf(QByteArray("M") + number + " 1L2 2");
        ASSERT_GT(path.elementCount(), 0);
        std::array<QPointF, 3> points;
        path.elementAt(0, points);
        EXPECT_EQ(points[0].x(), expected);
        EXPECT_EQ(std::signbit(points[0].x()), std::signbit(expected));
    }
}

TEST(SVGPathData, CubicCurvesAbsoluteRelativeAndSmooth)
{
    BezierPath expected;
    expected.moveTo({ 0, 0 });
    expected.curveTo({ 30, 0 }, { 10, 10 }, { 20, 10 });
    // S after C reflects the C's second control point about the current point.
    expected.curveTo({ 60, 0 }, { 40, -10 }, { 50, -10 });
    EXPECT_EQ(pathOf("M0 0 C10 10 20 10 30 0 S50 -10 60 0"), expected);
    EXPECT_EQ(pathOf("m0 0 c10 10 20 10 30 0 s20 -10 30 0"), expected);

    // S after anything else takes the current point as its first control point.
    BezierPath afterLine;
    afterLine.moveTo({ 0, 0 });
    afterLine.lineTo({ 10, 0 });
    afterLine.curveTo({ 30, 0 }, { 10, 0 }, { 20, 10 });
    EXPECT_EQ(pathOf("M0 0 L10 0 S20 10 30 0"), afterLine);
}

TEST(SVGPathData, LeftoverNumbersAndUnknownCommandsAreLoggedAndSkipped)
{
    const testsupport::LogCapture log;
    BezierPath curve;
    curve.moveTo({ 0, 0 });
    curve.curveTo({ 30, 0 }, { 10, 10 }, { 20, 10 });
    EXPECT_EQ(pathOf("M0 0 C10 10 20 10 30 0 40 10 50 10 60 0"), curve);
    EXPECT_EQ(unprocessedCommands(log), 6);

    // Q with four numbers: the letter and each number are logged; the rest draws.
    EXPECT_EQ(pathOf("M0 0 Q 1 2 3 4 L 5 5"), lines({ { 0, 0 }, { 5, 5 } }, false));
    EXPECT_EQ(unprocessedCommands(log), 11);
}

TEST(SVGPathData, ACurveWithoutAllItsNumbersEndsTheImage)
{
    for (const QByteArray data : { "M0 0 C 1 2 3 4 5", "M0 0 S 1 2 3", "M0 0 c" }) {
        SCOPED_TRACE(data.toStdString());
        EXPECT_FALSE(CSVGImage::imageWithDocument(svgtest::parse("<svg><path d=\"" + data + "\"/></svg>")));
    }
}

TEST(SVGPathData, EllipticalArcsFollowTheEndpointParameterization)
{
    struct Case
    {
        QByteArray data;
        QPointF through; // the arc's point halfway round
        QPointF end;
    };
    const Case cases[] = {
        { "M0 0 A5 5 0 0 1 10 0", { 5, -5 }, { 10, 0 } },
        // Radii too small to reach are scaled up to 5: the same half circle.
        { "M0 0 A1 1 0 0 1 10 0", { 5, -5 }, { 10, 0 } },
        { "M0 0 A5 5 0 0 0 10 0", { 5, 5 }, { 10, 0 } },
        { "M0 0 a5 5 0 0 1 10 0", { 5, -5 }, { 10, 0 } },
        // The large arc of a circle of radius 10 through (0, 0) and (10, 0).
        { "M0 0 A10 10 0 1 1 10 0", { 5, -8.660254 - 10 }, { 10, 0 } },
        // An ellipse turned by 90 degrees: its long axis runs along y.
        { "M0 0 A10 5 90 0 1 10 0", { 5, -10 }, { 10, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        const BezierPath path = pathOf(c.data);
        ASSERT_GT(path.elementCount(), 1);
        std::array<QPointF, 3> points;
        ASSERT_EQ(path.elementAt(path.elementCount() - 1, points), PathElement::CurveTo);
        expectNear(points[2], c.end);
        // The bounds of the arc reach the halfway point.
        const QRectF bounds = path.bounds();
        expectNear(QPointF(bounds.center().x(), c.through.y() < 0 ? bounds.top() : bounds.bottom()),
                   c.through, 1e-3);
    }
    EXPECT_EQ(pathOf("M0 0 A0 5 0 0 1 10 0"), lines({ { 0, 0 }, { 10, 0 } }, false));
    EXPECT_EQ(pathOf("M3 3 A5 5 0 0 1 3 3"), lines({ { 3, 3 } }, false));
}

TEST(SVGPathData, AFlagOtherThanZeroOrOneIsSetUnlessItIsZero)
{
    const BezierPath large = pathOf("M0 0 A10 10 0 1 1 10 0");
    const BezierPath small = pathOf("M0 0 A10 10 0 0 1 10 0");
    ASSERT_NE(large, small);
    for (const QByteArray flag : { "-1e300", "2", "+1", ".5", "9e-3" })
        EXPECT_EQ(pathOf("M0 0 A10 10 0 " + flag + " 1 10 0"), large) << flag.toStdString();
    for (const QByteArray flag : { "-0", "+0", ".0", "-0.0e5" })
        EXPECT_EQ(pathOf("M0 0 A10 10 0 " + flag + " 1 10 0"), small) << flag.toStdString();
    // A flag missing before the next command reads 0.
    EXPECT_EQ(pathOf("M0 0 A10 10 0 L1 1"), pathOf("M0 0 A10 10 0 0 0 0 0 L1 1"));
}

TEST(SVGPathData, ShapesStartWhereTheirOutlinesBegin)
{
    const auto image = CSVGImage::imageWithDocument(svgtest::parse(
        R"svg(<svg><circle cx="50" cy="50" r="10"/><polygon points="1 2 3 4 5"/></svg>)svg"));
    const auto &objects = image->renderer().rootRenderObject().renderObjects();
    const BezierPath circle = static_cast<const CRenderPath &>(*objects[0]).path();
    std::array<QPointF, 3> points;
    EXPECT_EQ(circle.elementAt(0, points), PathElement::MoveTo);
    expectNear(points[0], { 60, 50 });
    EXPECT_EQ(circle.bounds(), QRectF(40, 40, 20, 20));
    EXPECT_EQ(static_cast<const CRenderPath &>(*objects[1]).path(), lines({ { 1, 2 }, { 3, 4 } }, true));
}
