#include "helper/status/StatusSpotlightController.h"

#include "helper/status/StatusSpotlightView.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

StatusSpotlightController::StatusSpotlightController()
    : mWindow(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus))
{
    mWindow->setAttribute(Qt::WA_TranslucentBackground);
    mWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    mWindow->resize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(mWindow.get());
    layout->setContentsMargins(0, 0, 0, 0);
    mView = new StatusSpotlightView(mWindow.get());
    layout->addWidget(mView);
    mWindow->setWindowOpacity(0.0);
    mAutoDisposeTimer.setSingleShot(true);
    mAutoDisposeTimer.setInterval(kAutoDisposeDelay);
    connect(&mAutoDisposeTimer, &QTimer::timeout, this, [this] { closeSpotlight(); });
}

StatusSpotlightController::~StatusSpotlightController()
{
    close();
}

void StatusSpotlightController::widenBy(int points)
{
    mWindow->resize(mWindow->width() + points, mWindow->height());
}

void StatusSpotlightController::showSpotlightAtPoint(const QPoint &point)
{
    if (mShown)
        return;
    QRect frame(QPoint(point.x() - mWindow->width(), point.y() - mWindow->height() / 2), mWindow->size());
    if (const QScreen *screen = QGuiApplication::screenAt(point)) {
        const QRect available = screen->geometry();
        frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() - frame.width()));
        frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - frame.height()));
    }
    mWindow->move(frame.topLeft());
    showWindow();
}

void StatusSpotlightController::showWindow()
{
    mShown = true;
    mWindow->show();
    mWindow->raise();
    fadeTo(1.0, {});
    mAutoDisposeTimer.start();
}

void StatusSpotlightController::closeSpotlight()
{
    mAutoDisposeTimer.stop();
    fadeTo(0.0, [this] { close(); });
}

void StatusSpotlightController::close()
{
    mAutoDisposeTimer.stop();
    if (mFade)
        mFade->stop();
    mWindow->close();
}

void StatusSpotlightController::fadeTo(qreal opacity, std::function<void()> finished)
{
    if (mFade)
        mFade->stop();
    mFade = new QPropertyAnimation(mWindow.get(), "windowOpacity", this);
    mFade->setDuration(int(std::chrono::milliseconds(kFadeDuration).count()));
    mFade->setEndValue(opacity);
    if (finished)
        connect(mFade, &QPropertyAnimation::finished, this, std::move(finished));
    mFade->start(QAbstractAnimation::DeleteWhenStopped);
}
