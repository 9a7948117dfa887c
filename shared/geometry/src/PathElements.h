#pragma once

#include "platform/graphics/BezierPath.h"

#include <QStringView>

#include <array>
#include <optional>

// Small helpers on single elements as a path reports them (a curve's points
// are control 1, control 2, end; a close's point is its sub-path start).
namespace geometry {

// The integer a stored text starts with: ASCII blanks, an optional sign and
// at least one digit ("2", " -3", "1abc"); nothing when it does not start so.
std::optional<qint64> storedElementType(QStringView text);

// Appends one element; a close's point is ignored.
void appendElement(platform::BezierPath &path, platform::PathElement type, const std::array<QPointF, 3> &points);

// Where the element ends: its point, a curve's end point, the sub-path start
// for a close.
inline QPointF endPointOf(platform::PathElement type, const std::array<QPointF, 3> &points)
{
    return type == platform::PathElement::CurveTo ? points[2] : points[0];
}

// A flattened copy of the path with `flatness` as its flatness; the path
// itself keeps its own.
platform::BezierPath flattenedAt(const platform::BezierPath &path, qreal flatness);

} // namespace geometry
