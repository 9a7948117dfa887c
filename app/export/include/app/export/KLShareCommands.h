#pragma once

#include "shared/appservices/KLShareService.h"

#include <functional>
#include <memory>

class QWidget;

// The share menu's commands of the main application: the items of
// KLQuickPublishMenu for the accounts of KLAccountsManager, and what each
// does (publish through KLPublishController, cancel it, send by mail).
// Registered under "ShareActionService" for the menus that cannot link the
// export area.
class KLShareCommands : public KLShareService
{
public:
    static std::shared_ptr<KLShareCommands> registerCommands();
    static void unregisterCommands();

    QList<KLShareMenuItem> quickPublishMenu(int menuType, const QStringList &documentKeys) override;
    void chooseItem(const KLShareMenuItem &item, const QStringList &documentKeys) override;
    double progress() const override;
    void putConfirmationSheetBeforeQuitting(std::function<void()> quit) override;
};
