#include "app/ui/KLImageViewAnimation.h"

#include "app/ui/KLImageViewAnimationDelegate.h"
#include "shared/ui/KLImageView.h"

#include <algorithm>

namespace {
constexpr std::chrono::milliseconds kTickInterval { 10 };
} // namespace

KLImageViewAnimation::KLImageViewAnimation(KLImageView *view, double duration, platform::Clock &clock)
    : mClock(clock), mView(view), mDuration(duration)
{
}

KLImageViewAnimation::~KLImageViewAnimation() = default;

void KLImageViewAnimation::setAnimationProgressMarks(const QList<double> &marks, const QList<KLInterfaceImage> &images)
{
    mImages = images;
    mCounter = 0;
    mMarks = marks;
    std::sort(mMarks.begin(), mMarks.end());
}

void KLImageViewAnimation::startAnimation()
{
    stopAnimation();
    mCounter = 0;
    mNextMark = 0;
    mStart = mClock.now();
    mTimer = new QObject(&mTimerOwner);
    QObject *timer = mTimer;
    mClock.repeat(kTickInterval, timer, [this, timer] {
        if (mTimer != timer)
            return false;
        tick();
        return bool(mTimer);
    });
}

void KLImageViewAnimation::stopAnimation()
{
    if (mTimer)
        mTimer->deleteLater();
    mTimer = nullptr;
}

void KLImageViewAnimation::tick()
{
    const double progress = mDuration > 0 ? std::min(1.0, (mClock.now() - mStart) / mDuration) : 1.0;
    while (mTimer && mNextMark < mMarks.size() && mMarks.at(mNextMark) <= progress)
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
