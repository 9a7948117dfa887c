#pragma once

#include "platform/graphics/BezierPath.h"

#include <QPointF>
#include <QRectF>

#include <gtest/gtest.h>

#include <cctype>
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

} // namespace geometrytest
