/*
 * Takes a window out of full screen and runs a callback once an event filter sees the state
 * change.
 */
#include "app/capture/KLFullScreenExit.h"

#include <QEvent>
#include <QGuiApplication>

bool KLFullScreenExit::isOptionClick()
{
    constexpr Qt::KeyboardModifiers kModifierKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // An exact match: Option together with Shift gives false.
    return (QGuiApplication::queryKeyboardModifiers() & kModifierKeys) == Qt::AltModifier;
}

void KLFullScreenExit::exitFullScreen(QWidget *window, std::function<void()> didExit)
{
    if (mWindow)
        mWindow->removeEventFilter(this);
    mWindow = window;
    mDidExit = std::move(didExit);
    // Installed before the state is changed, so that the change event cannot be missed.
    window->installEventFilter(this);
    window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
}

bool KLFullScreenExit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mWindow && event->type() == QEvent::WindowStateChange && !mWindow->isFullScreen()) {
        mWindow->removeEventFilter(this);
        mWindow = nullptr;
        // Emptied before the call, so the callback may start another exit.
        if (std::function<void()> didExit = std::exchange(mDidExit, nullptr))
            didExit();
    }
    return QObject::eventFilter(watched, event);
}
