#include "app/ui/KLImageViewAnimation.h"

#include "app/ui/KLImageViewAnimationDelegate.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

namespace {
constexpr std::chrono::milliseconds kTickInterval { 10 };
} // namespace

KLImageViewAnimation::KLImageViewAnimation(platform::ImageView *view, double duration, platform::Clock &clock)
    : mView(view), mDuration(duration), mTimer(clock)
{
}

KLImageViewAnimation::~KLImageViewAnimation() = default;

void KLImageViewAnimation::setAnimationProgressMarks(const QList<double> &marks, const QList<platform::Image> &images)
{
    mImages = images;
    mCounter = 0;
    mMarks = marks;
    std::sort(mMarks.begin(), mMarks.end());
}

void KLImageViewAnimation::startAnimation()
{
    mCounter = 0;
    mNextMark = 0;
    mStart = mTimer.clock().now();
    mTimer.start(kTickInterval, [this] { tick(); });
}

void KLImageViewAnimation::stopAnimation()
{
    mTimer.stop();
}

void KLImageViewAnimation::tick()
{
    const double progress = mDuration > 0 ? std::min(1.0, (mTimer.clock().now() - mStart) / mDuration) : 1.0;
    while (mTimer.isRunning() && mNextMark < mMarks.size() && mMarks.at(mNextMark) <= progress)
        reachMark(mMarks.at(mNextMark++));
    if (progress >= 1.0)
        stopAnimation();
}

void KLImageViewAnimation::reachMark(double mark)
{
    if (mView && mCounter < quint64(mImages.size()))
        mView->setImage(mImages.at(qsizetype(mCounter)));
    if (mDelegate)
        mDelegate->animationDidReachProgressMark(*this, mark);
    ++mCounter;
}
