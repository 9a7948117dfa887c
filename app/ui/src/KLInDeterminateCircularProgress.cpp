#include "app/ui/KLInDeterminateCircularProgress.h"

#include "platform/ui/ImageView.h"

namespace {
constexpr std::chrono::milliseconds kRotationStepInterval { 16 };
} // namespace

KLInDeterminateCircularProgress::KLInDeterminateCircularProgress(platform::Clock &clock, QWidget *parent)
    : View(parent), mRotation(clock)
{
}

void KLInDeterminateCircularProgress::startAnimation()
{
    stopAnimation();
    if (!mProgressImageView)
        return;
    mIsAnimating = true;
    const double start = mRotation.clock().now();
    const double startAngle = mProgressImageView->frameCenterRotation();
    mRotation.start(kRotationStepInterval, [this, start, startAngle] {
        // Counter-clockwise degrees grow, so a clockwise turn goes negative.
        if (mProgressImageView)
            mProgressImageView->setFrameCenterRotation(startAngle
                                                       - 180.0 * (mRotation.clock().now() - start) / kHalfTurnSeconds);
    });
}

void KLInDeterminateCircularProgress::stopAnimation()
{
    mIsAnimating = false;
    mRotation.stop();
    if (mProgressImageView)
        mProgressImageView->setFrameCenterRotation(0.0);
}
