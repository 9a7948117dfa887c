#pragma once

#include "shared/accounts/KLAccount.h"

#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

inline const QString KPublishingSiteInfo = QStringLiteral("publishSiteDetails");
inline const QString kLastAccountKeyCount = QStringLiteral("LastAccountKeyCount");

// The publishing accounts in display order, stored in the user defaults under
// "publishSiteDetails" (their information, never their secrets). Account ids
// are decimal numbers counted on from "LastAccountKeyCount", so an id is
// never given twice, also after a deletion. Main thread only.
class KLAccountsManager
{
public:
    static KLAccountsManager &sharedAccountsManager();

    std::vector<std::shared_ptr<KLAccount>> &accountInformation() { return mAccountsInformation; }

    // Builds the list again from the user defaults, with each account's secret.
    // Entries of a site that keeps no accounts are dropped.
    void readPublishAccounts();
    // A new account of the information's site with a new id, appended and
    // saved; none for a site that keeps no accounts.
    std::shared_ptr<KLAccount> addAccountWithInfo(const QVariantMap &info);
    // Removes the first account with that id and its secret; saves either way.
    void deleteAccountWithId(const QString &accountId);
    void saveAccounts();

private:
    QString newAccountId();

    std::vector<std::shared_ptr<KLAccount>> mAccountsInformation;
};
