#include "PathMotion.h"

#include "shared/geometry/BezierPathLength.h"

#include <chrono>
#include <cmath>

namespace geometry {

namespace {

constexpr std::chrono::milliseconds kTick { 33 }; // 1/30 s

double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

PathMotion::PathMotion(const platform::BezierPath &path, std::shared_ptr<PathPlacementFactory> target, qreal speed,
    bool loop, const QVariant &userInfo)
    : mPath(path)
    , mSpeed(static_cast<float>(speed))
    , mUserInfo(userInfo)
    , mTarget(std::move(target))
    , mPathLength(static_cast<float>(geometry::length(path)))
    , mLoop(loop)
    , mStartTime(secondsNow())
{
    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(kTick);
    QObject::connect(&mTimer, &QTimer::timeout, this, [this] { motionCallback(); });
    mTimer.start();
}

void PathMotion::motionCallback()
{
    qreal distance = mSpeed * (secondsNow() - mStartTime);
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
    if (!mTarget->moveObjectTo(point, distance, slope, mUserInfo) || finished)
        stop();
}

void PathMotion::stop()
{
    mTimer.stop();
    deleteLater();
}

} // namespace geometry
