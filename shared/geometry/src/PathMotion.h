#pragma once

#include "shared/geometry/PathPlacementFactory.h"

#include "platform/foundation/Clock.h"
#include "platform/graphics/BezierPath.h"

#include <QObject>

#include <memory>

namespace geometry {

// One object moving along a track: 30 ticks a second on the clock, each
// placing the object where the elapsed time at the motion's speed puts it.
// It deletes itself when the motion ends (a motion still running when the
// event loop stops for good is not cleaned up).
class PathMotion : public QObject
{
public:
    PathMotion(const platform::BezierPath &path, std::shared_ptr<PathPlacementFactory> target, qreal speed, bool loop,
               const QVariant &userInfo, platform::Clock &clock);
    PathMotion(const PathMotion &) = delete;
    PathMotion &operator=(const PathMotion &) = delete;

private:
    // Places the object for the time now; false once the motion has ended.
    bool motionCallback();

    const platform::BezierPath mPath;
    const float mSpeed;
    const QVariant mUserInfo;
    const std::shared_ptr<PathPlacementFactory> mTarget;
    const float mPathLength;
    const bool mLoop;
    platform::Clock &mClock;
    // Seconds on mClock.
    const double mStartTime;
};

} // namespace geometry
