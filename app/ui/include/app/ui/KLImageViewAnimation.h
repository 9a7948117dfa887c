#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/graphics/Image.h"

#include <QList>
#include <QPointer>

namespace platform {
class ImageView;
}
class KLImageViewAnimationDelegate;

// Switches the picture of a picture view at the progress marks of a timed,
// linear animation: at each mark the next picture of the list shows and the
// delegate hears of the mark. Marks are fractions of the duration, 0 … 1.
class KLImageViewAnimation
{
public:
    KLImageViewAnimation(platform::ImageView *view, double duration, platform::Clock &clock = platform::Clock::steady());
    ~KLImageViewAnimation();
    KLImageViewAnimation(const KLImageViewAnimation &) = delete;
    KLImageViewAnimation &operator=(const KLImageViewAnimation &) = delete;

    // The pictures for the marks in order; a mark without a picture changes
    // none.
    void setAnimationProgressMarks(const QList<double> &marks, const QList<platform::Image> &images);
    // Not owned.
    void setAnimationDelegate(KLImageViewAnimationDelegate *delegate) { mDelegate = delegate; }
    bool isAnimating() const { return mTimer.isRunning(); }
    quint64 counter() const { return mCounter; }

    void startAnimation();
    void stopAnimation();

private:
    void tick();
    void reachMark(double mark);

    QPointer<platform::ImageView> mView;
    double mDuration;
    QList<double> mMarks;
    QList<platform::Image> mImages;
    quint64 mCounter = 0;
    qsizetype mNextMark = 0;
    double mStart = 0.0;
    KLImageViewAnimationDelegate *mDelegate = nullptr;
    platform::ClockTicker mTimer;
};
