/*
 * Finds who handles an action. chain lists the responders from the focused widget outward,
 * targetForAction picks the first that responds, and sendAction and validateItem use that search
 * when there is no explicit target. The application delegate and the field editors live in the
 * shared ResponderRegistry.
 */
#include "platform/ui/ResponderChain.h"

#include "ResponderRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowController.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace platform {

namespace {

const QWidget *chainWindow(const QWidget *window)
{
    // Any widget may be passed, as its window is taken. Null means the active window, and the
    // result is null when there is none.
    return window ? window->window() : QApplication::activeWindow();
}

} // namespace

void ResponderChain::setApplicationDelegate(Responder *delegate)
{
    ResponderRegistry::instance().applicationDelegate = delegate;
}

Responder *ResponderChain::applicationDelegate()
{
    return ResponderRegistry::instance().applicationDelegate;
}

void ResponderChain::setFieldEditor(QWidget *window, Responder *editor)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    QHash<const QWidget *, Responder *> &editors = ResponderRegistry::instance().fieldEditors;
    if (!editor) {
        editors.remove(window);
        return;
    }
    // Connected only while the window has no entry, so replacing an editor adds no second
    // connection.
    if (!editors.contains(window))
        QObject::connect(window, &QObject::destroyed, [window] {
            // A stale entry could otherwise be found by a later window at the same address.
            ResponderRegistry::instance().fieldEditors.remove(window);
        });
    editors.insert(window, editor);
}

Responder *ResponderChain::fieldEditor(const QWidget *window)
{
    return window ? ResponderRegistry::instance().fieldEditors.value(window->window()) : nullptr;
}

QWidget *ResponderChain::firstResponder(const QWidget *window)
{
    QWidget *top = const_cast<QWidget *>(chainWindow(window));
    if (!top)
        return nullptr;
    QWidget *focus = top->focusWidget();
    // With nothing focused the window itself is the first responder, so the chain still starts
    // somewhere.
    return focus ? focus : top;
}

bool ResponderChain::makeFirstResponder(QWidget *widget)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // Only a View can refuse here; other widgets go straight to setFocus.
    if (const auto *view = qobject_cast<const View *>(widget); view && !view->acceptsFirstResponder())
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    // Qt keeps a focus widget for each window, so this can succeed while the window is inactive.
    return widget->window()->focusWidget() == widget;
}

QList<Responder *> ResponderChain::chain(const QWidget *window)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    QList<Responder *> responders;
    const QWidget *top = chainWindow(window);
    // The editor comes ahead of the line edit it serves, and takes part only while a line edit has
    // the focus.
    if (Responder *editor = fieldEditor(top); editor && qobject_cast<const QLineEdit *>(firstResponder(top)))
        responders.append(editor);
    // A controller directly follows its view. For a focused view V with a controller in a window
    // with one, the order is V, V's controller, the responders around V, the window's controller,
    // the delegate.
    for (const QWidget *widget = firstResponder(top); widget; widget = widget->parentWidget()) {
        if (auto *responder = dynamic_cast<Responder *>(const_cast<QWidget *>(widget)))
            responders.append(responder);
        if (ViewController *controller = ViewController::forView(widget))
            responders.append(controller);
        // A dialog can have a parent widget; going on would draw the window behind it into the
        // chain.
        if (widget == top)
            break;
    }
    if (WindowController *controller = WindowController::forWindow(top))
        responders.append(controller);
    // The delegate may already be listed, for instance as a window's controller, and must not
    // appear twice.
    if (Responder *delegate = applicationDelegate(); delegate && !responders.contains(delegate))
        responders.append(delegate);
    return responders;
}

Responder *ResponderChain::targetForAction(const QString &action, const QWidget *window)
{
    for (Responder *responder : chain(window))
        if (responder->respondsToAction(action))
            return responder;
    return nullptr;
}

bool ResponderChain::sendAction(const QString &action, QObject *sender, const QWidget *window, Responder *target)
{
    // An explicit target is final: if it does not know the action, the chain is not searched.
    if (target)
        return target->performAction(action, sender);
    Responder *responder = targetForAction(action, window);
    return responder && responder->performAction(action, sender);
}

bool ResponderChain::validateItem(QAction &item, const QWidget *window)
{
    const QString action = ActionItem::action(&item);
    Responder *target = ActionItem::target(&item);
    if (!target)
        target = targetForAction(action, window ? window : ActionItem::windowOf(&item));
    // An item without a target is disabled. validateMenuItem has the last word but is asked only
    // once the target is known to respond to the action.
    const bool enabled = target && target->respondsToAction(action) && target->validateMenuItem(item);
    item.setEnabled(enabled);
    return enabled;
}

} // namespace platform
