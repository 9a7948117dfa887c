#pragma once

#include <QList>
#include <QString>

class QAction;
class QObject;
class QWidget;

namespace platform {

class Responder;

// The chain along which actions travel: from a window's first responder
// (its focus widget) through the widgets that enclose it up to the window,
// each responder widget followed by the view controller that owns it, then
// the window's window controller, then the application delegate. While a
// single-line field (a QLineEdit) of a window that has a field editor has
// the focus, the field editor stands first.
//
// A null window stands for the active window; without one the chain is the
// application delegate alone. Main thread only.
class ResponderChain
{
public:
    ResponderChain() = delete;

    static void setApplicationDelegate(Responder *delegate);
    // The responder that edits the window's single-line fields; nullptr for
    // none. Forgotten when the window goes.
    static void setFieldEditor(QWidget *window, Responder *editor);
    static Responder *fieldEditor(const QWidget *window);
    static Responder *applicationDelegate();

    // The window's focus widget, or the window itself when none has focus.
    static QWidget *firstResponder(const QWidget *window);
    // Gives the widget the focus of its window. A view that does not accept
    // first responder is refused.
    static bool makeFirstResponder(QWidget *widget);

    static QList<Responder *> chain(const QWidget *window);
    // The first responder of the chain that performs the action.
    static Responder *targetForAction(const QString &action, const QWidget *window);
    // Runs the action on `target` when given, else on the first responder
    // of the chain that performs it; false when nobody did.
    static bool sendAction(const QString &action, QObject *sender, const QWidget *window,
                           Responder *target = nullptr);
    // Enables or disables the item: enabled when its target, or the first
    // responder of the chain that performs its action, answers yes to
    // validateMenuItem(); disabled when nobody performs it. Returns the
    // answer. `window` null means the item's own window.
    static bool validateItem(QAction &item, const QWidget *window = nullptr);
};

} // namespace platform
