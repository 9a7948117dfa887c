/*
 * Rebuilds a path in the constructor, collecting consecutive lines in a run and replacing each run
 * by fitted curves. The run is flushed before anything else is appended, which keeps the result in
 * the path's order. Previous point, sub-path start and run must move together, since corners are
 * judged from them.
 */
#include "SmartCurveFitter.h"

#include "PathWalker.h"

#include "shared/geometry/BezierPathCurve.h"
#include "shared/geometry/BezierPathLength.h"
#include "shared/geometry/GeometryFunctions.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;

namespace geometry {

namespace {

// The turn folded into −π … π, so that a path heading along the negative x
// axis, whose direction flips between +π and −π, does not turn by 2π.
qreal wrapped(qreal angle)
{
    // Takes off the nearest whole number of turns: a difference of -340° becomes 20°.
    return std::remainder(angle, 2.0 * M_PI);
}

} // namespace

SmartCurveFitter::SmartCurveFitter(const BezierPath &path, double error, double cornerAngle)
    : mPath(path), mError(error), mCornerAngle(cornerAngle)
{
    mResult.setWindingRule(path.windingRule());
    PathWalker walker(path);
    while (walker.next()) {
        switch (walker.type()) {
        case PathElement::MoveTo:
            // Every path starts with a move, so the run always has a start.
            flush(walker.to());
            mResult.moveTo(walker.to());
            mPrevious = mSubpathStart = walker.to();
            break;
        case PathElement::LineTo:
            lineTo(walker.index(), walker.to());
            break;
        case PathElement::CurveTo:
            flush(walker.to());
            mResult.curveTo(walker.points()[2], walker.points()[0], walker.points()[1]);
            mPrevious = walker.to();
            break;
        case PathElement::ClosePath:
            // The closing edge joins the fit when lines are pending. After a curve or a corner the
            // run holds only its move, and the close itself draws the edge straight.
            if (mRun.elementCount() >= 2) {
                mRun.lineTo(mSubpathStart);
                flush(mSubpathStart);
            }
            mResult.closePath();
            mPrevious = mSubpathStart;
            break;
        }
    }
    // Fits the lines still pending when the path ends without a close.
    flush(mPrevious);
}

void SmartCurveFitter::lineTo(int index, const QPointF &point)
{
    mRun.lineTo(point);
    // Needs the point before this one, so mPrevious is updated only afterwards. A turn equal to
    // the corner angle does not break the run.
    const qreal turn = wrapped(AngleBetween(mPrevious, point, nextPoint(index)));
    mPrevious = point;
    if (std::abs(turn) > mCornerAngle && mRun.elementCount() >= 2)
        flush(point);
}

void SmartCurveFitter::flush(const QPointF &restart)
{
    // A run with only its move has nothing to fit. The fit's own move is dropped because the
    // result already ends at the run's start; keeping it would split the sub-path.
    if (mRun.elementCount() >= 2)
        appendBezierPathRemovingInitialMoveToPoint(mResult, curveFitPath(mRun, mError));
    mRun.removeAllPoints();
    mRun.moveTo(restart);
}

QPointF SmartCurveFitter::nextPoint(int index) const
{
    if (index + 1 >= mPath.elementCount())
        return mSubpathStart;
    std::array<QPointF, 3> next;
    // For a curve this is its first control point, the direction in which the curve leaves.
    return mPath.elementAt(index + 1, next) == PathElement::ClosePath ? mSubpathStart : next[0];
}

} // namespace geometry
