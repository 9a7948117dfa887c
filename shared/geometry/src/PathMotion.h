#pragma once

#include "shared/geometry/PathPlacementFactory.h"

#include "platform/graphics/BezierPath.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace geometry {

// One object moving along a track: a repeating timer, 30 ticks a second,
// that places the object where the elapsed time at the motion's speed puts
// it. It deletes itself when the motion ends (a motion still running when
// the event loop stops for good is not cleaned up).
class PathMotion : public QObject
{
public:
    PathMotion(const platform::BezierPath &path, std::shared_ptr<PathPlacementFactory> target, qreal speed, bool loop,
        const QVariant &userInfo);
    PathMotion(const PathMotion &) = delete;
    PathMotion &operator=(const PathMotion &) = delete;

private:
    void motionCallback();
    void stop();

    const platform::BezierPath mPath;
    const float mSpeed;
    const QVariant mUserInfo;
    const std::shared_ptr<PathPlacementFactory> mTarget;
    const float mPathLength;
    const bool mLoop;
    // Seconds on the steady clock.
    const double mStartTime;
    QTimer mTimer;
};

} // namespace geometry
