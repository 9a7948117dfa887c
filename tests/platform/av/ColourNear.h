/*
 * Passes a pixel when its red, green and blue each lie within the tolerance of the colour, limits
 * included and alpha ignored, and otherwise names both colours in the failure.
 */
#pragma once

#include <QColor>
#include <gtest/gtest.h>

#include <cstdlib>

// Within what H.264's rounding of colours leaves of them.
inline ::testing::AssertionResult near(QRgb pixel, const QColor &colour, int tolerance = 24)
{
    const bool close = std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
        && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QColor(pixel).name().toStdString() << " is not near " << colour.name().toStdString();
}
