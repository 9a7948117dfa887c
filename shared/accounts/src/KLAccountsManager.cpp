#include "shared/accounts/KLAccountsManager.h"

#include "shared/accounts/KLPublishSites.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QVariantList>
#include <algorithm>

KLAccountsManager &KLAccountsManager::sharedAccountsManager()
{
    static KLAccountsManager *manager = [] {
        auto *created = new KLAccountsManager;
        created->readPublishAccounts();
        return created;
    }();
    return *manager;
}

void KLAccountsManager::readPublishAccounts()
{
    mAccountsInformation.clear();
    const QVariantList stored = KLUserDefaults::objectForKey(KPublishingSiteInfo).toList();
    for (const QVariant &entry : stored) {
        QVariantMap info = entry.toMap();
        if (!KLPublishSites::hasAccounts(info.value(kPublishSiteIdKey).toString()))
            continue;
        if (info.value(kAccountIdKey).toString().isEmpty())
            info.insert(kAccountIdKey, newAccountId());
        auto account = std::make_shared<KLAccount>(info);
        account->readSecureData();
        mAccountsInformation.push_back(std::move(account));
    }
}

std::shared_ptr<KLAccount> KLAccountsManager::addAccountWithInfo(const QVariantMap &info)
{
    if (!KLPublishSites::hasAccounts(info.value(kPublishSiteIdKey).toString()))
        return nullptr;
    auto account = std::make_shared<KLAccount>(info);
    account->setAccountId(newAccountId());
    mAccountsInformation.push_back(account);
    saveAccounts();
    return account;
}

void KLAccountsManager::deleteAccountWithId(const QString &accountId)
{
    const auto found = std::find_if(mAccountsInformation.begin(), mAccountsInformation.end(),
                                    [&](const auto &account) { return account->getAccountId() == accountId; });
    if (found != mAccountsInformation.end()) {
        (*found)->deleteSecureData();
        mAccountsInformation.erase(found);
    }
    saveAccounts();
}

void KLAccountsManager::saveAccounts()
{
    QVariantList stored;
    for (const auto &account : mAccountsInformation) {
        stored.append(account->getUserDefaultsData());
        account->saveSecureData();
    }
    KLUserDefaults::setObject(stored, KPublishingSiteInfo);
    KLUserDefaults::synchronize();
}

QString KLAccountsManager::newAccountId()
{
    const qint64 next = KLUserDefaults::integerForKey(kLastAccountKeyCount) + 1;
    KLUserDefaults::setInteger(next, kLastAccountKeyCount);
    return QString::number(next);
}
