/*
 * Enables or disables menu items through the responder chain, just before a menu opens or for one
 * window's items on request. Items without an action keep their state.
 */
#include "platform/ui/MenuValidator.h"

#include "platform/ui/ActionItem.h"
#include "platform/ui/ResponderChain.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace platform {

void MenuValidator::attach(QMenu *menu)
{
    // The menu is also the connection's context, so the lambda cannot outlive it.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { validate(menu->actions()); });
}

void MenuValidator::validate(const QList<QAction *> &items, const QWidget *window)
{
    // Held weakly, since validating one item may delete another.
    for (const QPointer<QAction> item : items)
        if (item && !ActionItem::action(item).isEmpty())
            ResponderChain::validateItem(*item, window);
}

void MenuValidator::validateWindow(const QWidget *window)
{
    const QWidget *top = window ? window->window() : nullptr;
    QList<QAction *> items;
    for (QAction *item : ActionItem::items())
        if (ActionItem::windowOf(item) == top)
            items.append(item);
    validate(items, top);
}

} // namespace platform
