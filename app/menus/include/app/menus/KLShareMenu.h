#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

// Fills a share menu from the registered share commands (KLShareService)
// for the documents the owner names when an item is chosen; the sharing
// preferences open on their pane. Menus without share commands stay empty.
class KLShareMenu
{
public:
    using Documents = std::function<QStringList()>;

    // menuType as KLShareService::quickPublishMenu takes it.
    static void fillMenu(QMenu &menu, int menuType, const Documents &documents);
    // Appends the accounts and the preferences to a menu that has its own
    // Mail item (the application menu, the context menus); answers the
    // actions added, for the owner to take out before the next opening.
    static QList<QAction *> appendItems(QMenu &menu, int menuType, const Documents &documents);
};
