#pragma once

#include <QStringList>

#include <functional>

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
};
