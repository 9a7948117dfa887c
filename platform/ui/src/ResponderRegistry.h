#pragma once

#include <QHash>
#include <QPointer>

class QAction;
class QWidget;

namespace platform {

class Responder;
class ViewController;
class WindowController;

// What the responder chain knows beyond the widget tree: the application
// delegate, the controller of each view and window, and the explicit target
// of each menu item. A responder that goes away is forgotten everywhere.
// Main thread only.
class ResponderRegistry
{
public:
    static ResponderRegistry &instance();

    Responder *applicationDelegate = nullptr;
    QHash<const QWidget *, ViewController *> viewControllers;
    QHash<const QWidget *, WindowController *> windowControllers;
    QHash<const QAction *, Responder *> targets;
    // The editor of each window's single-line fields.
    QHash<const QWidget *, Responder *> fieldEditors;

    void forget(const Responder *responder);
};

} // namespace platform
