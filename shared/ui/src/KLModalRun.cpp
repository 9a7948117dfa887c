#include "shared/ui/KLModalRun.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>

KLModalRun::KLModalRun(QWidget &window) : mWindow(&window)
{
}

qint64 KLModalRun::run()
{
    mCode.reset();
    mWindow->setWindowModality(Qt::ApplicationModal);
    if (QScreen *screen = mWindow->screen() ? mWindow->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = mWindow->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        mWindow->move(frame.topLeft());
    }
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    if (!mCode)
        mLoop.exec(QEventLoop::DialogExec);
    return mCode.value_or(-1);
}

bool KLModalRun::finish(qint64 code)
{
    if (mCode)
        return false;
    mCode = code;
    mLoop.exit();
    return mWindow != nullptr;
}

void KLModalRun::stop(qint64 code)
{
    if (finish(code))
        fadeOut(*mWindow);
}

void KLModalRun::end(qint64 code)
{
    if (!finish(code))
        return;
    mWindow->hide();
    mWindow->setWindowModality(Qt::NonModal);
}

void KLModalRun::fadeOut(QWidget &window)
{
    auto *fade = new QPropertyAnimation(&window, "windowOpacity", &window);
    fade->setDuration(kFadeMilliseconds);
    fade->setStartValue(window.windowOpacity());
    fade->setEndValue(0.0);
    QObject::connect(fade, &QPropertyAnimation::finished, &window, [&window, fade] {
        window.hide();
        window.setWindowModality(Qt::NonModal);
        window.setWindowOpacity(1.0);
        fade->deleteLater();
    });
    fade->start();
}
