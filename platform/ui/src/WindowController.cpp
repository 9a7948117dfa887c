/*
 * Makes a controller's window on first need and finds the controller again from a widget. window()
 * and showWindow() may load the window; isWindowLoaded(), close() and forWindow() only look at
 * what is already there.
 */
#include "platform/ui/WindowController.h"

#include "OwnedWidget.h"
#include "ResponderRegistry.h"

namespace platform {

WindowController::WindowController()
    : mWindow(std::make_unique<OwnedWidget<WindowController>>(*this, ResponderRegistry::instance().windowControllers))
{
}

WindowController::~WindowController() = default;

QWidget *WindowController::window()
{
    return mWindow->load([this] { loadWindow(); }, [this] { windowDidLoad(); });
}

bool WindowController::isWindowLoaded() const
{
    return mWindow->get() != nullptr;
}

void WindowController::setWindow(QWidget *window)
{
    mWindow->set(window);
}

void WindowController::showWindow()
{
    // Loads the window if needed; nothing is shown when loading yields none.
    if (QWidget *shown = window()) {
        shown->show();
        shown->raise();
        shown->activateWindow();
    }
}

void WindowController::close()
{
    // Asks get(), not window(), so that closing a window never loaded does not create it.
    if (QWidget *shown = mWindow->get())
        shown->close();
}

WindowController *WindowController::forWindow(const QWidget *window)
{
    if (!window)
        return nullptr;
    // Any widget inside the window will do, since the lookup goes by its top-level widget.
    const QWidget *top = window->window();
    WindowController *controller = ResponderRegistry::instance().windowControllers.value(top);
    return controller && controller->mWindow->get() == top ? controller : nullptr;
}

} // namespace platform
