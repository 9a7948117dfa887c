#include "platform/ui/WindowController.h"

#include "ResponderRegistry.h"

namespace platform {

WindowController::~WindowController()
{
    ResponderRegistry::instance().windowControllers.remove(mWindow);
    delete mWindow.data();
}

QWidget *WindowController::window()
{
    if (!mWindow && !mLoading) {
        mLoading = true;
        loadWindow();
        mLoading = false;
        if (mWindow)
            windowDidLoad();
    }
    return mWindow;
}

void WindowController::setWindow(QWidget *window)
{
    if (window == mWindow)
        return;
    if (mWindow) {
        ResponderRegistry::instance().windowControllers.remove(mWindow);
        delete mWindow.data();
    }
    mWindow = window;
    if (window)
        ResponderRegistry::instance().windowControllers.insert(window, this);
}

void WindowController::showWindow()
{
    if (QWidget *shown = window()) {
        shown->show();
        shown->raise();
        shown->activateWindow();
    }
}

void WindowController::close()
{
    if (mWindow)
        mWindow->close();
}

WindowController *WindowController::forWindow(const QWidget *window)
{
    if (!window)
        return nullptr;
    const QWidget *top = window->window();
    WindowController *controller = ResponderRegistry::instance().windowControllers.value(top);
    return controller && controller->mWindow == top ? controller : nullptr;
}

} // namespace platform
