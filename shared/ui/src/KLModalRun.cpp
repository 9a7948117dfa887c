/*
 * Shows a window centred on its screen and blocks in a nested event loop until a result code
 * arrives. stop() and end() both deliver the code through finish(), which accepts only the first
 * one; stop() then fades the window out, while end() hides it at once.
 */
#include "shared/ui/KLModalRun.h"

#include "shared/ui/KLWindowFadeUtility.h"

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
    // Showing the window can already deliver a code. Leaving a loop that has not started has no
    // effect, so entering it then would wait for an exit that has already happened.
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
    // True only for the call that set the code while mWindow is not null, so the callers can use
    // the pointer.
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
    // Ten steps over the fade; the window closes at its end.
    QPropertyAnimation *fade = KLWindowFadeUtility::fadeOutWindow(&window, window.windowOpacity(), 0.1,
                                                                  kFadeMilliseconds / 10 / 1000.0);
    // run() may return while the window is still fading, so modality and opacity are reset only at
    // the end, ready for the next showing.
    QObject::connect(fade, &QAbstractAnimation::finished, &window, [&window] {
        window.setWindowModality(Qt::NonModal);
        window.setWindowOpacity(1.0);
    });
}
