/*
 * Steps through a path while tracking where each element starts and ends, which elements alone do
 * not tell.
 */
#include "PathWalker.h"

#include "PathElements.h"

#include "shared/geometry/BezierPathLength.h"

namespace geometry {

using platform::PathElement;

PathWalker::PathWalker(const platform::BezierPath &path)
    : mPath(path)
{
}

// After the last element the state stays on that element.
bool PathWalker::next()
{
    if (mIndex + 1 >= mPath.elementCount())
        return false;
    ++mIndex;
    mType = mPath.elementAt(mIndex, mPoints);
    // Must be saved before mCurrent moves on, since lines, curves and closes are measured from
    // here.
    mFrom = mCurrent;
    if (mType == PathElement::MoveTo)
        mSubpathStart = mPoints[0];
    mCurrent = to();
    return true;
}

QPointF PathWalker::to() const
{
    return endPointOf(mType, mPoints);
}

// Meaningful only while the element is a curve; other types do not fill all three points.
CubicSegment PathWalker::cubic() const
{
    return { mFrom, mPoints[0], mPoints[1], mPoints[2] };
}

qreal PathWalker::length(qreal maximumError) const
{
    switch (mType) {
    case PathElement::MoveTo:
        return 0.0;
    case PathElement::CurveTo:
        return lengthOfBezier(cubic(), maximumError);
    case PathElement::LineTo:
    case PathElement::ClosePath:
        break;
    }
    return LineLength(mFrom, to());
}

} // namespace geometry
