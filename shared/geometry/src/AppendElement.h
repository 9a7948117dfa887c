#pragma once

#include "platform/graphics/BezierPath.h"

#include <array>

namespace geometry {

// Appends one element given as the path reports it (a curve's points are
// control 1, control 2, end; a close's point is ignored).
void appendElement(platform::BezierPath &path, platform::PathElement type, const std::array<QPointF, 3> &points);

} // namespace geometry
