#pragma once

#include "platform/ui/Responder.h"

#include <QWidget>
#include <memory>

namespace platform {

template<typename Controller>
class OwnedWidget;

// A controller that owns one window (a top-level widget): it builds the
// window when first asked for it and stands in the responder chain after
// the window. loadWindow() builds the window, usually through the builder of
// the controller's interface, and hands it to setWindow(); windowDidLoad()
// runs once after. The controller deletes its window when it goes.
class WindowController : public Responder
{
public:
    WindowController();
    ~WindowController() override;

    // The window, built on first use.
    QWidget *window();
    bool isWindowLoaded() const;
    void setWindow(QWidget *window);

    // Builds the window if needed, shows it and makes it the active window.
    void showWindow();
    void close();

    // The controller that owns the window (or the window of the widget).
    static WindowController *forWindow(const QWidget *window);

protected:
    virtual void loadWindow() {}
    virtual void windowDidLoad() {}

private:
    std::unique_ptr<OwnedWidget<WindowController>> mWindow;
};

} // namespace platform
