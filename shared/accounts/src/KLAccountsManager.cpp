/*
 * Keeps the program's list of publishing accounts and its stored copy in the user defaults.
 * Reading rebuilds the list from the stored entries and then takes in the old single server
 * account; adding and deleting change the list and rewrite the stored copy as a whole through
 * saveAccounts. Entries that cannot be read are carried beside the list and written back with it.
 * The shared manager reads first and then starts a repeated update of the accounts.
 */
#include "shared/accounts/KLAccountsManager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ClockTicker.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/accounts/KLAccountClasses.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QLoggingCategory>
#include <QVariantList>
#include <algorithm>

Q_LOGGING_CATEGORY(lcAccounts, "pixmosa.accounts.list")

namespace {

constexpr std::chrono::hours kUpdateInterval { 1 };

// Empty when the entry names no site, which readPublishAccounts takes as unreadable.
QString siteOf(const QVariantMap &info)
{
    return info.value(kPublishSiteIdKey).toString();
}

} // namespace

KLAccountsManager &KLAccountsManager::sharedAccountsManager()
{
    // Nothing called from this initializer may ask for the shared manager, since entering a
    // static's initialization again on the same thread is undefined. The object is never deleted,
    // so it stays valid while the program shuts down.
    static KLAccountsManager *manager = [] {
        auto *created = new KLAccountsManager;
        created->readPublishAccounts();
        created->scheduleUpdates(platform::Clock::steady());
        return created;
    }();
    return *manager;
}

KLAccountsManager::KLAccountsManager() = default;

KLAccountsManager::~KLAccountsManager() = default;

void KLAccountsManager::readPublishAccounts()
{
    // Both lists start empty, so reading again does not double the accounts or the kept entries.
    mAccountsInformation.clear();
    mUnreadableEntries.clear();
    const QVariantList stored = KLUserDefaults::objectForKey(KPublishingSiteInfo).toList();
    bool secretsInTheClear = false;
    for (const QVariant &entry : stored) {
        if (entry.typeId() != QMetaType::QVariantMap || siteOf(entry.toMap()).isEmpty()) {
            qCWarning(lcAccounts) << "a stored publishing account cannot be read and is kept as it is:" << entry;
            mUnreadableEntries.append(entry);
            continue;
        }
        // The presence of the key counts, not its value: an entry with an empty password also
        // leads to the save below.
        secretsInTheClear = secretsInTheClear || entry.toMap().contains(kAuthTokenKey) || entry.toMap().contains(kUserPassword);
        if (auto account = accountFromStoredEntry(entry.toMap())) {
            account->updateAccount();
            mAccountsInformation.push_back(std::move(account));
        }
    }
    // An older version kept some secrets in the list: they move into the
    // secret store at once.
    if (secretsInTheClear)
        saveAccounts();
    // Comes last because it may save the list: run before the loop, that save would overwrite the
    // stored accounts with the old one alone.
    mergeOldFTPAccount();
}

// Takes the entry by value, as it is completed and corrected here before the account is made from
// it.
std::shared_ptr<KLAccount> KLAccountsManager::accountFromStoredEntry(QVariantMap entry)
{
    const QString site = siteOf(entry);
    if (KLAccountClasses::getClassIdentifierForSite(site).isEmpty())
        return nullptr;
    // A video site's account restores its sign-in from the secret store; a
    // token an older version kept in the entry becomes the account's secret.
    if (site == kYouTubeSiteId)
        entry.remove(kAuthTokenKey);
    // Worked out after the token of a video site is dropped, so such a token does not count. A
    // secret the entry does carry must not be followed by readSecureData, which would put the
    // stored secret, or none, in its place.
    const bool carriesSecret = !entry.value(kAuthTokenKey).toString().isEmpty() || !entry.value(kUserPassword).toString().isEmpty();
    // The id has to be there before readSecureData, which looks the secret up by it.
    if (entry.value(kAccountIdKey).toString().isEmpty())
        entry.insert(kAccountIdKey, newAccountId());
    if (!entry.contains(kAccountName) && !getDefaultAccountNameforSite(site).isEmpty())
        entry.insert(kAccountName, getDefaultAccountNameforSite(site));
    // toInt gives 1 for a stored true as well, so both forms become 0.
    if (site == kEverNoteSiteid && entry.value(kOpenURLAfterPublishing).toInt() == 1)
        entry.insert(kOpenURLAfterPublishing, 0);
    auto account = KLAccountClasses::createAccount(site, entry);
    if (account && !carriesSecret)
        account->readSecureData();
    return account;
}

// Reads the first old entry, turns it into an account of the present form and removes the old
// record. Without an old record it neither saves nor changes anything.
void KLAccountsManager::mergeOldFTPAccount()
{
    const QVariantList old = KLUserDefaults::objectForKey(kUploadProtocolDetails).toList();
    if (old.isEmpty())
        return;
    const QVariantMap entry = old.first().toMap();
    QVariantMap info;
    const QString identifier = entry.value(kSiteIdentifier).toString();
    // The old record names either the word for FTP, which is translated to the site identifier, or
    // a site identifier, which is taken as it is.
    if (identifier == kFTP) {
        info.insert(kPublishSiteIdKey, kFTPSiteId);
        info.insert(kSiteName, kFTP);
    } else {
        info.insert(kPublishSiteIdKey, identifier);
    }
    const QString oldId = entry.value(kAccountIdKey).toString();
    info.insert(kAccountIdKey, oldId.isEmpty() ? newAccountId() : oldId);
    const QString oldName = entry.value(kOldAccountNameKey).toString();
    info.insert(kAccountName, oldName.isEmpty() ? getDefaultAccountNameforSite(siteOf(info)) : oldName);
    if (entry.contains(KProtocolURL))
        info.insert(KProtocolURL, entry.value(KProtocolURL));
    if (entry.contains(kOldProtocolUserName))
        info.insert(kUserName, entry.value(kOldProtocolUserName));
    if (auto account = KLAccountClasses::createAccount(siteOf(info), info)) {
        // Needs the user name already in the information, because the server accounts' old
        // password was filed under it.
        account->readOldVersionSecureData();
        mAccountsInformation.push_back(std::move(account));
    }
    // The new list is written before the old record goes, so a stop between the two steps leaves
    // the old record to be read again.
    saveAccounts();
    KLUserDefaults::removeObjectForKey(kUploadProtocolDetails);
    KLUserDefaults::synchronize();
}

std::shared_ptr<KLAccount> KLAccountsManager::addAccountWithInfo(const QVariantMap &info)
{
    auto account = KLAccountClasses::createAccount(siteOf(info), info);
    if (!account)
        return nullptr;
    // Replaces any id that info brought, and comes before the save, which files the secret under
    // it. The null return above it keeps a site without a factory from using up a number.
    account->setAccountId(newAccountId());
    mAccountsInformation.push_back(account);
    account->updateAccount();
    saveAccounts();
    return account;
}

void KLAccountsManager::deleteAccountWithId(const QString &accountId)
{
    const auto hasId = [&](const auto &account) { return account->getAccountId() == accountId; };
    auto found = std::find_if(mAccountsInformation.begin(), mAccountsInformation.end(), hasId);
    if (found != mAccountsInformation.end()) {
        // This own reference keeps the account alive through the notification and the erase, even
        // if an observer drops it from the list.
        const std::shared_ptr<KLAccount> account = *found;
        // Observers hear of the deletion while the account is still listed and its secret not yet
        // removed.
        platform::NotificationCenter::defaultCenter().post(kAccountDeletedNotification, account.get());
        if (const platform::Error error = account->deleteSecureData())
            qCWarning(lcAccounts) << "the secret of account" << accountId << "could not be removed:" << error.localizedDescription();
        // An observer may have changed the list.
        found = std::find(mAccountsInformation.begin(), mAccountsInformation.end(), account);
        // A secret that could not be removed is logged and does not keep the account in the list.
        if (found != mAccountsInformation.end())
            mAccountsInformation.erase(found);
    }
    saveAccounts();
}

// An account that gives no data is left out along with its secret. A secret that cannot be stored
// is logged, and the account's entry is written all the same.
void KLAccountsManager::saveAccounts()
{
    QVariantList stored;
    for (const auto &account : mAccountsInformation) {
        if (const std::optional<QVariantMap> data = account->getUserDefaultsData()) {
            stored.append(*data);
            if (const platform::Error error = account->saveSecureData())
                qCWarning(lcAccounts) << "the secret of account" << account->getAccountId() << "could not be stored:" << error.localizedDescription();
        }
    }
    // Unreadable entries move to the end: a stored A, bad, B is written back as A, B, bad.
    stored.append(mUnreadableEntries);
    KLUserDefaults::setObject(stored, KPublishingSiteInfo);
    KLUserDefaults::synchronize();
}

QString KLAccountsManager::getDefaultAccountNameforSite(const QString &siteId)
{
    static const QHash<QString, QString> names = {
        { kFlickrSiteId, kDefaultFlickrAccountName },
        { kYouTubeSiteId, kDefaultYouTubeAcccountName },
        { kFTPSiteId, kDefaultFTPAccountName },
        { kSFTPSiteId, kDefaultSFTPAccountName },
    };
    const QString key = names.value(siteId);
    // Sites outside the table get an empty name, which accountFromStoredEntry does not insert.
    return key.isEmpty() ? QString() : platform::Bundle::mainBundle().localizedString(key);
}

void KLAccountsManager::updateAccountInfo()
{
    // updateAccount must not add or remove accounts, as that would break this walk over the list.
    for (const auto &account : mAccountsInformation)
        account->updateAccount();
}

void KLAccountsManager::scheduleUpdates(platform::Clock &clock)
{
    mUpdateTicker = std::make_unique<platform::ClockTicker>(clock);
    // The callback holds a bare pointer to the manager, so the manager must outlive the ticking.
    // Another call replaces the ticker.
    mUpdateTicker->start(kUpdateInterval, [this] { updateAccountInfo(); });
}

QString KLAccountsManager::newAccountId()
{
    // The last number given is itself stored, so the id of a deleted account is not handed out
    // again: with 7 stored, 8 is stored and "8" returned.
    const qint64 next = KLUserDefaults::integerForKey(kLastAccountKeyCount) + 1;
    KLUserDefaults::setInteger(next, kLastAccountKeyCount);
    return QString::number(next);
}
