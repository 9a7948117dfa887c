#pragma once

#include "platform/graphics/BezierPath.h"

#include "testsupport/CaseTest.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace geometrytest {

inline void expectPointNear(const QPointF &actual, const QPointF &expected, qreal tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

inline void expectRectNear(const QRectF &actual, const QRectF &expected, qreal tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

// The elements of a path as text: "M x y", "L x y", "C x1 y1 x2 y2 x y" and
// "Z", numbers to six significant digits, so tables can state whole paths.
inline std::string describe(const platform::BezierPath &path)
{
    const auto number = [](qreal v) {
        const QString text = QString::number(v, 'g', 6);
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    };
    QStringList parts;
    std::array<QPointF, 3> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, points)) {
        case platform::PathElement::MoveTo:
            parts << QStringLiteral("M ") + number(points[0].x()) + u' ' + number(points[0].y());
            break;
        case platform::PathElement::LineTo:
            parts << QStringLiteral("L ") + number(points[0].x()) + u' ' + number(points[0].y());
            break;
        case platform::PathElement::CurveTo:
            parts << QStringLiteral("C ") + number(points[0].x()) + u' ' + number(points[0].y()) + u' '
                    + number(points[1].x()) + u' ' + number(points[1].y()) + u' ' + number(points[2].x()) + u' '
                    + number(points[2].y());
            break;
        case platform::PathElement::ClosePath:
            parts << QStringLiteral("Z");
            break;
        }
    }
    return parts.join(u' ').toStdString();
}

// The path a description in the form of describe() stands for.
inline platform::BezierPath pathFromDescription(const std::string &text)
{
    const QStringList tokens = QString::fromStdString(text).split(u' ', Qt::SkipEmptyParts);
    platform::BezierPath path;
    qsizetype i = 0;
    const auto point = [&] {
        const QPointF p(tokens.value(i).toDouble(), tokens.value(i + 1).toDouble());
        i += 2;
        return p;
    };
    while (i < tokens.size()) {
        const QString command = tokens[i++];
        if (command == u"M") {
            path.moveTo(point());
        } else if (command == u"L") {
            path.lineTo(point());
        } else if (command == u"C") {
            const QPointF c1 = point(), c2 = point();
            path.curveTo(point(), c1, c2);
        } else {
            path.closePath();
        }
    }
    return path;
}

// The same element types with points within `tolerance` of each other.
inline void expectPathNear(
    const platform::BezierPath &actual, const platform::BezierPath &expected, qreal tolerance = 1e-5)
{
    ASSERT_EQ(actual.elementCount(), expected.elementCount()) << describe(actual);
    std::array<QPointF, 3> a, e;
    for (int i = 0; i < actual.elementCount(); ++i) {
        const platform::PathElement type = actual.elementAt(i, a);
        ASSERT_EQ(type, expected.elementAt(i, e)) << i << ": " << describe(actual);
        const int points = type == platform::PathElement::CurveTo ? 3 : 1;
        for (int k = 0; k < points; ++k) {
            EXPECT_NEAR(a[k].x(), e[k].x(), tolerance) << i << ": " << describe(actual);
            EXPECT_NEAR(a[k].y(), e[k].y(), tolerance) << i << ": " << describe(actual);
        }
    }
}

inline void expectPathNear(const platform::BezierPath &actual, const std::string &expected, qreal tolerance = 1e-5)
{
    expectPathNear(actual, pathFromDescription(expected), tolerance);
}

// The end points of a path's elements (a close's is its sub-path start).
inline QList<QPointF> endPoints(const platform::BezierPath &path)
{
    QList<QPointF> points;
    std::array<QPointF, 3> p;
    for (int i = 0; i < path.elementCount(); ++i)
        points << (path.elementAt(i, p) == platform::PathElement::CurveTo ? p[2] : p[0]);
    return points;
}

// A case of a table of paths: what makes the path and its elements as
// describe() gives them.
struct PathCase
{
    const char *name;
    std::function<platform::BezierPath()> make;
    const char *expected;
};

// A polyline from a list of points, closed when asked.
inline platform::BezierPath polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    platform::BezierPath path;
    path.appendPoints(points.begin(), static_cast<int>(points.size()));
    if (closed)
        path.closePath();
    return path;
}

} // namespace geometrytest
