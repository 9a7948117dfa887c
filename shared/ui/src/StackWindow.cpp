/*
 * Provides a frameless pop-up view that runs its resign handler when it is pressed, when it hides
 * and when the main window hides.
 */
#include "shared/ui/StackWindow.h"

#include <QHideEvent>

StackWindow::StackWindow(QWidget *parent) : View(parent)
{
    // The level of pop-up menus: above every window, gone on a click
    // elsewhere.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    mMainWindowHidden = platform::NotificationCenter::defaultCenter().addObserver(
        kMainWindowDidHideNotification, [this](const platform::Notification &) { resignKey(); });
}

// One dismissal can come here more than once, so the handler has to tolerate repeated calls.
void StackWindow::resignKey()
{
    if (mResignHandler)
        mResignHandler();
}

void StackWindow::mouseDown(const platform::Event &)
{
    resignKey();
}

void StackWindow::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    resignKey();
}
