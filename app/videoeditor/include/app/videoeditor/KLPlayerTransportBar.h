#pragma once

#include "shared/ui/KLBorderedContainerView.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

// The player's transport bar at the bottom of its content view: rewind,
// play/pause, forward and stop, the elapsed and total time, the play-rate
// labels beside rewind and forward, and the button that enters full screen.
// The play/pause button's tag is 0 while it offers Play, 1 while it offers
// Pause. The bar draws no border.
class KLPlayerTransportBar : public KLBorderedContainerView
{
    Q_OBJECT
public:
    static inline const QString kPlayImage = QStringLiteral("Play");
    static inline const QString kPauseImage = QStringLiteral("Pause");

    explicit KLPlayerTransportBar(QWidget *parent = nullptr);

    QToolButton *rewindButton() const { return mRewind; }
    QToolButton *playPauseButton() const { return mPlayPause; }
    QToolButton *forwardButton() const { return mForward; }
    QToolButton *stopButton() const { return mStop; }
    QToolButton *fullScreenButton() const { return mFullScreen; }
    QLabel *timeLabel() const { return mTime; }
    QLabel *durationLabel() const { return mDuration; }
    QLabel *forwardSpeedLabel() const { return mForwardSpeed; }
    QLabel *backwardSpeedLabel() const { return mBackwardSpeed; }

    int playPauseTag() const { return mPlayPauseTag; }
    // Offers Pause while playing, Play otherwise, with the tooltip that says so.
    void showPlaying(bool playing);
    void setSpeedLabels(const QString &forward, const QString &backward);
    void setTimes(const QString &elapsed, const QString &total);
    // All buttons on or off; the times read zero.
    void validatePlayControls(bool enabled);
    // The enabled images ("rwd_up", "fwd_up", "Player_stop_up") or the disabled ones.
    void setEnabledImage();
    void setDisabledImage();

private:
    QToolButton *makeButton(const QString &name);

    QPointer<QToolButton> mRewind;
    QPointer<QToolButton> mPlayPause;
    QPointer<QToolButton> mForward;
    QPointer<QToolButton> mStop;
    QPointer<QToolButton> mFullScreen;
    QPointer<QLabel> mTime;
    QPointer<QLabel> mDuration;
    QPointer<QLabel> mForwardSpeed;
    QPointer<QLabel> mBackwardSpeed;
    int mPlayPauseTag = 0;
};
