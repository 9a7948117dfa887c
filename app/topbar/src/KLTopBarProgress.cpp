/*
 * Drives the bar's value and visibility. Showing starts a ticker that polls the progress source;
 * hiding stops it, jumps to the end value and clears the visible flag on a later event-loop turn.
 */
#include "app/topbar/KLTopBarProgress.h"

#include <QTimer>

KLTopBarProgress::KLTopBarProgress(platform::Clock &clock, ProgressSource progress, std::function<void()> changed)
    : mTicker(clock), mProgress(std::move(progress)), mChanged(std::move(changed))
{
}

void KLTopBarProgress::show()
{
    ++mShowCount;
    mVisible = true;
    setValue(kStartValue);
    mTicker.start(kInterval, [this] { updateShareProgress(); });
}

void KLTopBarProgress::hide(std::function<void()> hidden)
{
    mTicker.stop();
    setValue(kEndValue);
    // A bar shown again before the hiding runs stays.
    const quint64 shown = mShowCount;
    QTimer::singleShot(0, &mContext, [this, shown, hidden = std::move(hidden)] {
        // A newer show() raised the count, so this hiding lapses whole and its hidden callback
        // isn't called either.
        if (shown != mShowCount)
            return;
        mVisible = false;
        if (mChanged)
            mChanged();
        if (hidden)
            hidden();
    });
}

void KLTopBarProgress::updateShareProgress()
{
    const double progress = mProgress ? mProgress() : 0.0;
    // Polling only moves the value forward: with 0.5 held, a reading of 0.4 is ignored.
    if (progress <= kEndValue && progress > mValue)
        setValue(progress);
}

void KLTopBarProgress::setValue(double value)
{
    mValue = value;
    if (mChanged)
        mChanged();
}
