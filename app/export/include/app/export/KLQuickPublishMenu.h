#pragma once

#include "shared/appservices/KLShareService.h"

#include <QList>

#include <memory>
#include <vector>

class KLAccount;

// The share menu's items: every usable account, with its places as a
// submenu, then Mail, then the sharing preferences; only Cancel while a
// publish runs in the top bar's menu; nothing while a recording of an
// external device runs or the publish panel waits for the check of its
// site. An account is usable when it was
// validated, the network can be reached, and its site takes the media of
// every document shared.
class KLQuickPublishMenu
{
public:
    struct State
    {
        int menuType = 0;
        qint32 appStatus = 0;        // the application's status bits
        bool exporting = false;      // an export for the publish runs
        bool reachable = true;       // the network can be reached
        QList<qint32> mediaTypes;    // of the documents shared
        bool fetchingPlaces = false; // the publish panel waits for its check
    };

    static QList<KLShareMenuItem> menuItems(const std::vector<std::shared_ptr<KLAccount>> &accounts, const State &state);
    // The title of the account's item: its name, else its site's default one.
    static QString accountTitle(const KLAccount &account);

private:
    static bool isUsable(const KLAccount &account, const State &state);
    static QList<KLShareMenuItem> submenu(const KLAccount &account);
};
