#pragma once

#include "platform/graphics/BezierPath.h"

namespace geometry {

// Fits a path's runs of lines one by one (curveFitPath), breaking runs at
// corners that turn by more than the corner angle and keeping curves, moves
// and closes as they are.
//
// A run restarts at every move, after every curve (at the curve's end point)
// and at every corner, so each run holds only the points that its fitted
// curves join.
class SmartCurveFitter
{
public:
    SmartCurveFitter(const platform::BezierPath &path, double error, double cornerAngle);

    const platform::BezierPath &result() const { return mResult; }

private:
    void lineTo(int index, const QPointF &point);
    // Fits the run when it holds a segment and appends the fit to the
    // result, then starts the run afresh at `restart`.
    void flush(const QPointF &restart);
    // Where the path goes after element `index`: the next element's first
    // point, or the sub-path start before a close or at the end.
    QPointF nextPoint(int index) const;

    const platform::BezierPath &mPath;
    double mError;
    double mCornerAngle;
    platform::BezierPath mResult;
    platform::BezierPath mRun;
    QPointF mPrevious;
    QPointF mSubpathStart;
};

} // namespace geometry
