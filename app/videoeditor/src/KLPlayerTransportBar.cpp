/*
 * Builds a row of playback controls and shows the state it is handed; it asks no player and
 * connects no clicks itself. mPlayPauseTag holds the last playing state, so that setEnabledImage()
 * and setDisabledImage() can redraw the icons without being told it again. The icons and the
 * buttons' enabled state are changed by separate calls, so a caller that wants both makes both.
 */
#include "app/videoeditor/KLPlayerTransportBar.h"

#include "KLVideoEditorStrings.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include "platform/ui/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

const QString kZeroTime = QStringLiteral("00:00:00");

QLabel *makeLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

KLPlayerTransportBar::KLPlayerTransportBar(QWidget *parent) : KLBorderedContainerView({}, parent)
{
    setObjectName(QStringLiteral("playerControls"));
    setShowBorder(false);
    setFixedHeight(40);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    mTime = makeLabel(QStringLiteral("time"), this);
    mBackwardSpeed = makeLabel(QStringLiteral("backwardSpeed"), this);
    mRewind = makeButton(QStringLiteral("rewind"));
    mPlayPause = makeButton(QStringLiteral("playPause"));
    mForward = makeButton(QStringLiteral("forward"));
    mForwardSpeed = makeLabel(QStringLiteral("forwardSpeed"), this);
    mStop = makeButton(QStringLiteral("stop"));
    mDuration = makeLabel(QStringLiteral("duration"), this);
    mFullScreen = makeButton(QStringLiteral("enterFullScreen"));
    mFullScreen->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("EnterFullScreen")));
    mFullScreen->setToolTip(videoEditorString(QStringLiteral("Video_Enter_Full_Screen")));
    for (QLabel *label : { mTime.data(), mDuration.data(), mBackwardSpeed.data(), mForwardSpeed.data() }) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, platform::SystemColors::controlTextColor());
        label->setPalette(palette);
    }
    // The speed labels start hidden, and a hidden widget takes no room in a layout; once shown,
    // the minimum width keeps a short text from making a narrow label.
    for (QLabel *speed : { mBackwardSpeed.data(), mForwardSpeed.data() }) {
        speed->setMinimumWidth(24);
        speed->hide();
    }
    layout->addWidget(mTime);
    // This stretch and the one after the buttons share the spare width, which keeps the buttons
    // apart from the times on both sides.
    layout->addStretch();
    for (QWidget *control : std::initializer_list<QWidget *> { mBackwardSpeed, mRewind, mPlayPause, mForward, mForwardSpeed, mStop })
        layout->addWidget(control);
    layout->addStretch();
    layout->addWidget(mDuration);
    layout->addWidget(mFullScreen);
    // Sets the tag before setEnabledImage() reads it.
    showPlaying(false);
    setEnabledImage();
    setTimes(kZeroTime, kZeroTime);
}

QToolButton *KLPlayerTransportBar::makeButton(const QString &name)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    // A click leaves the keyboard focus where it was, so key presses still reach the widget that
    // had it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void KLPlayerTransportBar::showPlaying(bool playing)
{
    mPlayPauseTag = playing ? 1 : 0;
    mPlayPause->setIcon(KLInterfaceImages::iconNamed(playing ? kPauseImage : kPlayImage));
    mPlayPause->setToolTip(videoEditorString(playing ? QStringLiteral("PauseMovieToolTip") : QStringLiteral("PlayMovieToolTip")));
}

void KLPlayerTransportBar::setSpeedLabels(const QString &forward, const QString &backward)
{
    mForwardSpeed->setText(forward);
    // An empty text hides its label, so a forward speed passed with an empty backward one shows
    // the forward label alone.
    mForwardSpeed->setVisible(!forward.isEmpty());
    mBackwardSpeed->setText(backward);
    mBackwardSpeed->setVisible(!backward.isEmpty());
}

void KLPlayerTransportBar::setTimes(const QString &elapsed, const QString &total)
{
    mTime->setText(elapsed);
    mDuration->setText(total);
}

void KLPlayerTransportBar::validatePlayControls(bool enabled)
{
    // The full-screen button is not in the list and keeps its state.
    for (QToolButton *button : { mRewind.data(), mPlayPause.data(), mForward.data(), mStop.data() })
        button->setEnabled(enabled);
    // Both times go back to zero whether the buttons are being enabled or disabled, so a caller
    // with real times sets them after this call.
    setTimes(kZeroTime, kZeroTime);
}

void KLPlayerTransportBar::setEnabledImage()
{
    showPlaying(mPlayPauseTag != 0);
    mStop->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("Player_stop_up")));
    mForward->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("fwd_up")));
    mRewind->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("rwd_up")));
}

void KLPlayerTransportBar::setDisabledImage()
{
    // Play/pause keeps its normal icon here; the other three get a disabled one. The buttons still
    // take clicks until validatePlayControls(false).
    showPlaying(mPlayPauseTag != 0);
    mRewind->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("FastBackward_Deactive")));
    mForward->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("FastForward_Deactive")));
    mStop->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("Player_stop_disabled")));
}
