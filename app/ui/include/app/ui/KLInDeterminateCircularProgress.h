#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace platform {
class ImageView;
}

// A busy indicator that spins a picture clockwise about its centre, half a
// turn every 0.4 seconds, for as long as it animates. Without a picture view
// it does not start.
class KLInDeterminateCircularProgress : public platform::View
{
    Q_OBJECT
public:
    static constexpr double kHalfTurnSeconds = 0.4;

    explicit KLInDeterminateCircularProgress(platform::Clock &clock = platform::Clock::steady(),
                                             QWidget *parent = nullptr);

    platform::ImageView *progressImageView() const { return mProgressImageView; }
    // Not owned; usually a subview.
    void setProgressImageView(platform::ImageView *view) { mProgressImageView = view; }
    bool isAnimating() const { return mIsAnimating; }

    void startAnimation();
    void stopAnimation();

private:
    QPointer<platform::ImageView> mProgressImageView;
    bool mIsAnimating = false;
    platform::ClockTicker mRotation;
};
