#pragma once

#include "shared/accounts/KLAccount.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace platform {
class Clock;
class ClockTicker;
} // namespace platform

inline const QString KPublishingSiteInfo = QStringLiteral("publishSiteDetails");
inline const QString kLastAccountKeyCount = QStringLiteral("LastAccountKeyCount");
// Posted with the account as sender as it is removed, before it leaves the
// list: a publish to it stops.
inline const QString kAccountDeletedNotification = QStringLiteral("AccountDeletedNotification");

// The publishing accounts in display order, stored in the user defaults under
// "publishSiteDetails" (what each account's getUserDefaultsData() gives,
// never a secret). Account ids are decimal numbers counted on from
// "LastAccountKeyCount", so an id is never given twice, also after a
// deletion. A stored entry that cannot be read as an account is logged and
// kept as it is in the stored list, for the user to put right. Main thread.
class KLAccountsManager
{
public:
    static KLAccountsManager &sharedAccountsManager();
    KLAccountsManager();
    ~KLAccountsManager();

    std::vector<std::shared_ptr<KLAccount>> &accountInformation() { return mAccountsInformation; }

    // Builds the list again from the user defaults, each account with its
    // secret, then moves an older version's single account in
    // (mergeOldFTPAccount). Entries of sites without accounts are dropped.
    void readPublishAccounts();
    void mergeOldFTPAccount();
    // A new account of the information's site with a new id, appended,
    // updated and saved; none for a site without an account class.
    std::shared_ptr<KLAccount> addAccountWithInfo(const QVariantMap &info);
    // Removes the first account with that id and its secret, telling
    // kAccountDeletedNotification first; saves either way.
    void deleteAccountWithId(const QString &accountId);
    void saveAccounts();
    // The site's default account name, localized; empty for sites without one.
    static QString getDefaultAccountNameforSite(const QString &siteId);
    // updateAccount() of every account, in order: every hour on clock once
    // scheduled (the shared manager schedules itself on the steady clock).
    void updateAccountInfo();
    void scheduleUpdates(platform::Clock &clock);

private:
    QString newAccountId();
    // The account of a stored entry, or nullptr (the entry is dropped or kept).
    std::shared_ptr<KLAccount> accountFromStoredEntry(QVariantMap entry);

    std::vector<std::shared_ptr<KLAccount>> mAccountsInformation;
    // Stored entries that could not be read, written back as they were.
    QVariantList mUnreadableEntries;
    std::unique_ptr<platform::ClockTicker> mUpdateTicker;
};
