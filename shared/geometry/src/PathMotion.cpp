/*
 * Moves an object along a path by a repeating clock callback that works out the distance from the
 * time elapsed since construction. A late or missed tick therefore makes the object jump, not fall
 * behind. The target is shared, so it lives at least as long as the motion.
 */
#include "PathMotion.h"

#include "shared/geometry/BezierPathLength.h"

#include <chrono>
#include <cmath>

namespace geometry {

namespace {

constexpr std::chrono::milliseconds kTick { 33 }; // 1/30 s

} // namespace

PathMotion::PathMotion(const platform::BezierPath &path, std::shared_ptr<PathPlacementFactory> target, qreal speed,
                       bool loop, const QVariant &userInfo, platform::Clock &clock)
    : mPath(path), mSpeed(static_cast<float>(speed)), mUserInfo(userInfo), mTarget(std::move(target)), mPathLength(static_cast<float>(geometry::length(path))), mLoop(loop), mClock(clock), mStartTime(clock.now())
{
    mClock.repeat(kTick, this, [this] { return motionCallback(); });
}

bool PathMotion::motionCallback()
{
    // At speed 50 on a track of 100, 3 seconds give 150: a loop places the object at 50, a single
    // run stops at 100.
    qreal distance = mSpeed * (mClock.now() - mStartTime);
    bool finished = false;
    if (mLoop) {
        // A track of no length keeps the object at its start.
        distance = mPathLength > 0.0f ? std::fmod(static_cast<float>(distance), mPathLength) : 0.0;
    } else if (distance > mPathLength) {
        distance = mPathLength;
        finished = true;
    }
    qreal slope = 0.0;
    const QPointF point = pointOnPathAtLength(mPath, distance, &slope);
    // The target is called before `finished` is tested, so the object still gets its last
    // placement at the track's end. An answer of false ends a loop too.
    if (mTarget->moveObjectTo(point, distance, slope, mUserInfo) && !finished)
        return true;
    // Deletion is deferred because this runs inside the object's own callback.
    deleteLater();
    return false;
}

} // namespace geometry
