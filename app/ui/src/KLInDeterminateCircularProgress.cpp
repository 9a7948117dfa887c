#include "app/ui/KLInDeterminateCircularProgress.h"

#include "shared/ui/KLImageView.h"

namespace {
constexpr std::chrono::milliseconds kFrameInterval { 16 };
} // namespace

KLInDeterminateCircularProgress::KLInDeterminateCircularProgress(platform::Clock &clock, QWidget *parent)
    : View(parent), mClock(clock)
{
}

void KLInDeterminateCircularProgress::startAnimation()
{
    stopAnimation();
    if (!mProgressImageView)
        return;
    mIsAnimating = true;
    mRotation = new QObject(this);
    QObject *rotation = mRotation;
    const double start = mClock.now();
    const double startAngle = mProgressImageView->frameCenterRotation();
    mClock.repeat(kFrameInterval, rotation, [this, rotation, start, startAngle] {
        if (mRotation != rotation || !mProgressImageView)
            return false;
        // Counter-clockwise degrees grow, so a clockwise turn goes negative.
        mProgressImageView->setFrameCenterRotation(startAngle - 180.0 * (mClock.now() - start) / kHalfTurnSeconds);
        return true;
    });
}

void KLInDeterminateCircularProgress::stopAnimation()
{
    mIsAnimating = false;
    if (mRotation)
        mRotation->deleteLater();
    mRotation = nullptr;
    if (mProgressImageView)
        mProgressImageView->setFrameCenterRotation(0.0);
}
