#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QObject;

namespace platform {

// An object on a responder chain: views, windows, view and window
// controllers and the application delegate. Each declares the actions it
// performs, by the names menu items and buttons send ("copy:", "delete:",
// "selectAll:", "undo:" …), in its responder table; ResponderChain finds
// the first responder that performs an action and runs it there.
class Responder
{
public:
    // The sender is the menu item, toolbar item or control that sent the
    // action (its tag and represented object ride on it), or nullptr.
    using ActionHandler = std::function<void(QObject *sender)>;

    Responder() = default;
    virtual ~Responder();
    Responder(const Responder &) = delete;
    Responder &operator=(const Responder &) = delete;

    bool respondsToAction(const QString &action) const { return mActions.contains(action); }
    // Runs the action; false when this responder does not perform it.
    bool performAction(const QString &action, QObject *sender);

    // Whether a menu or toolbar item whose action this responder performs
    // is enabled; it may also set the item's title or check mark. Asked only
    // of the responder that would perform the action. Enabled unless
    // overridden.
    virtual bool validateMenuItem(QAction &item);

protected:
    // Declares an action of this responder's table.
    void declareAction(const QString &action, ActionHandler handler);

private:
    QHash<QString, ActionHandler> mActions;
};

} // namespace platform
