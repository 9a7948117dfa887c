#pragma once

#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/BezierPath.h"

#include <array>

namespace geometry {

// Walks a path's elements in order, keeping the current point and the start
// of the current sub-path as drawing does: both start at (0, 0), a move sets
// both, a line or curve moves the current point to its end, a close returns
// it to the sub-path start.
class PathWalker
{
public:
    explicit PathWalker(const platform::BezierPath &path);

    // Steps to the next element; false after the last one.
    bool next();

    int index() const { return mIndex; }
    platform::PathElement type() const { return mType; }
    // The element's points: one for a move or line, three for a curve, the
    // sub-path start for a close (as the path reports it).
    const std::array<QPointF, 3> &points() const { return mPoints; }
    // The current point before the element.
    QPointF from() const { return mFrom; }
    // Where the element ends: its point, a curve's end point, the sub-path
    // start for a close.
    QPointF to() const;
    QPointF subpathStart() const { return mSubpathStart; }
    // The curve element as a segment from the current point.
    CubicSegment cubic() const;
    // Its length: a line or close by the single-precision line length, a
    // curve measured to `maximumError`, 0 for a move.
    qreal length(qreal maximumError) const;

private:
    const platform::BezierPath &mPath;
    int mIndex = -1;
    platform::PathElement mType = platform::PathElement::MoveTo;
    std::array<QPointF, 3> mPoints;
    QPointF mFrom;
    QPointF mCurrent;
    QPointF mSubpathStart;
};

} // namespace geometry
