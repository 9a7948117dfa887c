/*
 * Drives the hint's window by its opacity. Showing starts the fade in and the stay timer together;
 * the timer starts the fade out, whose end closes the window. The fades go through fadeTo, which
 * stops the running one first, so two never work on the window at once.
 */
#include "helper/status/KLFadingHint.h"

#include <QPropertyAnimation>

KLFadingHint::KLFadingHint(std::chrono::milliseconds stay)
    : mWindow(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus))
{
    mWindow->setAttribute(Qt::WA_TranslucentBackground);
    mWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    mWindow->setWindowOpacity(0.0);
    mAutoDisposeTimer.setSingleShot(true);
    mAutoDisposeTimer.setInterval(stay);
    connect(&mAutoDisposeTimer, &QTimer::timeout, this, [this] { closeSpotlight(); });
}

KLFadingHint::~KLFadingHint()
{
    close();
}

bool KLFadingHint::showAt(const QPoint &topLeft)
{
    if (mShown)
        return false;
    mShown = true;
    mWindow->move(topLeft);
    mWindow->show();
    mWindow->raise();
    fadeTo(1.0, {});
    // The stay counts from here, fade in included: with 6 s the window is opaque from 1 s to 6 s
    // and gone at 7 s.
    mAutoDisposeTimer.start();
    return true;
}

void KLFadingHint::closeSpotlight()
{
    mAutoDisposeTimer.stop();
    fadeTo(0.0, [this] { close(); });
}

void KLFadingHint::close()
{
    mAutoDisposeTimer.stop();
    if (mFade)
        mFade->stop();
    mWindow->close();
}

void KLFadingHint::fadeTo(qreal opacity, std::function<void()> finished)
{
    // An animation stopped before its end emits no finished signal, so a replaced fade out does
    // not close the window.
    if (mFade)
        mFade->stop();
    mFade = new QPropertyAnimation(mWindow.get(), "windowOpacity", this);
    mFade->setDuration(int(std::chrono::milliseconds(kFadeDuration).count()));
    // Without a start value the fade begins at the current opacity, so a hint closed halfway in
    // does not jump.
    mFade->setEndValue(opacity);
    if (finished)
        connect(mFade, &QPropertyAnimation::finished, this, std::move(finished));
    mFade->start(QAbstractAnimation::DeleteWhenStopped);
}
