/*
 * Ties a QAction to a named action and an optional target, and sends that action through
 * ResponderChain when the item is triggered. The name and the tag live in dynamic properties of
 * the item, the target in ResponderRegistry under the item's pointer. A list of guarded pointers
 * remembers the bound items so that items() can enumerate them.
 */
#include "platform/ui/ActionItem.h"

#include "ResponderRegistry.h"
#include "ShortcutValidation.h"
#include "platform/ui/ResponderChain.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

const char *const kActionProperty = "pixmosaAction";
const char *const kTagProperty = "pixmosaTag";

// The window a widget belongs to; a menu is a window of its own, so the
// window it opens from counts.
QWidget *owningWindow(QWidget *owner)
{
    // Submenus nest, so this climbs to the first widget that is no menu; a menu without a parent
    // widget yields nullptr.
    while (auto *menu = qobject_cast<QMenu *>(owner))
        owner = menu->parentWidget();
    return owner ? owner->window() : nullptr;
}

QList<QPointer<QAction>> &boundItems()
{
    static QList<QPointer<QAction>> items;
    return items;
}

} // namespace

void ActionItem::setAction(QAction *item, const QString &action, Responder *target)
{
    const bool bound = !ActionItem::action(item).isEmpty();
    item->setProperty(kActionProperty, action);
    if (target)
        ResponderRegistry::instance().targets.insert(item, target);
    else
        ResponderRegistry::instance().targets.remove(item);
    // The connections made below read name and target at trigger time, so a rebound item needs no
    // new ones.
    if (bound)
        return;
    boundItems().append(item);
    // The key is a raw pointer: an entry left behind could be taken for a new item at the same
    // address.
    QObject::connect(item, &QObject::destroyed, [item] { ResponderRegistry::instance().targets.remove(item); });
    QObject::connect(item, &QAction::triggered, item, [item] {
        ResponderChain::sendAction(ActionItem::action(item), item, windowOf(item), ActionItem::target(item));
    });
    ShortcutValidation::install();
}

QString ActionItem::action(const QObject *item)
{
    return item ? item->property(kActionProperty).toString() : QString();
}

Responder *ActionItem::target(const QAction *item)
{
    return ResponderRegistry::instance().targets.value(item);
}

void ActionItem::setTag(QObject *item, qint64 tag)
{
    item->setProperty(kTagProperty, tag);
}

qint64 ActionItem::tag(const QObject *item)
{
    return item ? item->property(kTagProperty).toLongLong() : 0;
}

QWidget *ActionItem::windowOf(const QAction *item)
{
    for (QObject *object : item->associatedObjects())
        if (QWidget *window = owningWindow(qobject_cast<QWidget *>(object)))
            return window;
    return owningWindow(qobject_cast<QWidget *>(item->parent()));
}

QList<QAction *> ActionItem::items()
{
    QList<QPointer<QAction>> &all = boundItems();
    // Entries of deleted items have turned null and are dropped before plain pointers are handed
    // out.
    all.removeAll(nullptr);
    QList<QAction *> items;
    items.reserve(all.size());
    for (const QPointer<QAction> &item : all)
        items.append(item);
    return items;
}

} // namespace platform
