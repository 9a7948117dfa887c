#pragma once

#include <QtGlobal>

#include <numbers>

// Annotations keep their angles in degrees; drawing turns by radians.
inline qreal radians(qreal degrees)
{
    return degrees * std::numbers::pi / 180.0;
}
