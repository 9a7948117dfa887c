#pragma once

#include "platform/graphics/BezierPath.h"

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

// Test names made of a case's `name`, letters and digits only.
template<typename Case> std::string caseName(const testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char *c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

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

inline void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << c.name;
}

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
