/*
 * Turns the share service's item descriptions into menu actions. The owner's documents callback is
 * asked once while the menu is built, for the service to shape the items, and again when an item
 * is chosen, so the choice acts on the documents of that moment. Without a registered service
 * nothing is added.
 */
#include "app/menus/KLShareMenu.h"

#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLShareService.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr quint64 kSharingPreferencesPane = 5;

void choose(const KLShareMenuItem &item, const KLShareMenu::Documents &documents)
{
    // Handled before the service is looked up, so these two kinds need only a preference session.
    if (item.kind == KLShareMenuItem::kPreferences || item.kind == KLShareMenuItem::kAddLocation) {
        if (const auto session = KLPreferenceSession::registered())
            session->startSessionOnPane(kSharingPreferencesPane);
        return;
    }
    if (const auto service = KLShareService::registered())
        service->chooseItem(item, documents ? documents() : QStringList());
}

QList<QAction *> addItems(QMenu &menu, const QList<KLShareMenuItem> &items, const KLShareMenu::Documents &documents)
{
    QList<QAction *> added;
    for (const KLShareMenuItem &item : items) {
        if (item.kind == KLShareMenuItem::kSeparator) {
            added.append(menu.addSeparator());
            continue;
        }
        if (!item.submenu.isEmpty()) {
            QMenu *submenu = menu.addMenu(item.title);
            submenu->setEnabled(item.enabled);
            // The nested result is dropped: the submenu's own action, added below, stands for the
            // whole branch.
            addItems(*submenu, item.submenu, documents);
            added.append(submenu->menuAction());
            continue;
        }
        QAction *action = menu.addAction(item.title);
        action->setEnabled(item.enabled);
        action->setData(item.tag);
        // Captures copies of the item and the callback, since the list they come from is gone by
        // the time of the click.
        QObject::connect(action, &QAction::triggered, &menu, [item, documents] { choose(item, documents); });
        added.append(action);
    }
    return added;
}

} // namespace

void KLShareMenu::fillMenu(QMenu &menu, int menuType, const Documents &documents)
{
    // Cleared before the service is looked up, so that a missing service leaves no stale items.
    menu.clear();
    const auto service = KLShareService::registered();
    if (!service)
        return;
    addItems(menu, service->quickPublishMenu(menuType, documents ? documents() : QStringList()), documents);
}

QList<QAction *> KLShareMenu::appendItems(QMenu &menu, int menuType, const Documents &documents)
{
    const auto service = KLShareService::registered();
    if (!service)
        return {};
    QList<KLShareMenuItem> items = service->quickPublishMenu(menuType, documents ? documents() : QStringList());
    // The menu's own Mail item stays; a separator left doubled goes with it.
    for (qsizetype index = items.size() - 1; index >= 0; --index) {
        if (items[index].kind != KLShareMenuItem::kMail)
            continue;
        // The backward loop keeps the lower indexes valid. After the removal, index points at what
        // followed Mail: A, separator, Mail, separator, B becomes A, separator, B. When Mail came
        // last, the size check stops the access.
        items.removeAt(index);
        if (index < items.size() && items[index].kind == KLShareMenuItem::kSeparator)
            items.removeAt(index);
    }
    return addItems(menu, items, documents);
}
