#pragma once

#include "shared/appservices/KLService.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One item of the share menu, as the menus that show it build it.
struct KLShareMenuItem
{
    enum Kind {
        kCancel,          // stops the publish that runs
        kAccount,         // publishes to the account (its submenu when it has one)
        kLocation,        // publishes to one of the account's places
        kAddLocation,     // opens the sharing preferences on the account
        kNoLocation,      // says the account has no place yet (disabled)
        kCustomPublisher, // publishes to the account through its publish panel
        kNoAccounts,      // says there is no usable account
        kMail,            // sends the documents by mail
        kPreferences,     // opens the sharing preferences
        kSeparator,
    };
    Kind kind = kSeparator;
    QString title;
    qint64 tag = 0;
    QString accountId;
    bool enabled = true;
    QList<KLShareMenuItem> submenu;
};

// The share menu's items and what choosing one does, for the menus of code
// that cannot link the publishing (the top bar, the editor, the library).
// Registered under "ShareActionService" by the main application. Main thread.
class KLShareService : public KLService
{
public:
    // Menu types: 0 the top bar's share button, 1 the application menu, 2 context menus.
    virtual QList<KLShareMenuItem> quickPublishMenu(int menuType, const QStringList &documentKeys) = 0;
    virtual void chooseItem(const KLShareMenuItem &item, const QStringList &documentKeys) = 0;
    // The running publish's upload progress in percent; 0 when none runs.
    virtual double progress() const = 0;
    // Asks whether to quit while a publish or its export runs; quitting
    // stops the publish first, then calls quit.
    virtual void putConfirmationSheetBeforeQuitting(std::function<void()> quit) = 0;
    // The registered commands; null in programs without them.
    static std::shared_ptr<KLShareService> registered();
};
