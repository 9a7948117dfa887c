/*
 * Keeps one account's information in a map and its secret apart from it. Maps handed to
 * initializeAccountInfo or updateAccountWithInfo lose their token and password to mSecret before
 * they are kept, and getUserDefaultsData gives out just the keys of storedKeys. The secret methods
 * file mSecret under the account's id, so the id must be set before they are called.
 */
#include "shared/accounts/KLAccount.h"

#include "platform/system/SecretStore.h"
#include "shared/accounts/KLPublishSites.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAccount, "pixmosa.accounts")

namespace {

const QString kSecretService = QStringLiteral("Pixmosa publishing account");

} // namespace

KLAccount::KLAccount()
    : KLAccountProtocol(kPerformReport | kErrorReport | kCancelReport)
{
}

KLAccount::~KLAccount() = default;

void KLAccount::initializeAccountInfo(const QVariantMap &info)
{
    mAccountInfo = info;
    takeSecretFrom(mAccountInfo);
    // An entry already present wins, even when it is false; the class's default fills in for an
    // absent one.
    if (!mAccountInfo.contains(kOpenURLAfterPublishing))
        mAccountInfo.insert(kOpenURLAfterPublishing, openURLDefaultValue());
}

void KLAccount::updateAccountWithInfo(const QVariantMap &info)
{
    // An update of an account with no information yet counts as its first information, so the
    // default for opening the page is filled in as well.
    if (mAccountInfo.isEmpty()) {
        initializeAccountInfo(info);
        return;
    }
    QVariantMap added = info;
    takeSecretFrom(added);
    // Entries of the same key are replaced, the others stay.
    mAccountInfo.insert(added);
}

void KLAccount::updateProperty(const QString &key, const QVariant &value)
{
    updateAccountWithInfo({ { key, value } });
}

// Both keys leave the map even when their values are empty, but an empty value does not touch
// mSecret. The password is taken last: a map with token "a" and password "b" leaves "b" as the
// secret.
void KLAccount::takeSecretFrom(QVariantMap &info)
{
    for (const QString &key : { kAuthTokenKey, kUserPassword }) {
        const QVariant secret = info.take(key);
        if (!secret.toString().isEmpty())
            mSecret = secret.toString().toUtf8();
    }
}

// An entry whose key is not listed here is lost at the next save, so a new lasting entry needs its
// key in this list.
QStringList KLAccount::storedKeys() const
{
    static const QStringList keys = {
        kPublishSiteIdKey,
        kAccountIdKey,
        kAccountName,
        kIsValidated,
        kOpenURLAfterPublishing,
        kDestinationList,
        kSiteName,
        kUserName,
        kHomeDirectory,
        KProtocolURL,
        kProtocolPortNumber,
        kWebAddress,
        kAppendPathsToBaseURL,
        kDefaultImageFormat,
        kCopyURLToClipBoard,
        kAccountPrivacy,
        kNotebookList,
        kDropboxFolderList,
        kBlogList,
        kGoogleDriveFolderList,
    };
    return keys;
}

QString KLAccount::siteId() const
{
    return mAccountInfo.value(kPublishSiteIdKey).toString();
}

QString KLAccount::accountName() const
{
    return mAccountInfo.value(kAccountName).toString();
}

void KLAccount::setAccountName(const QString &name)
{
    mAccountInfo.insert(kAccountName, name);
}

QString KLAccount::getAccountId() const
{
    return mAccountInfo.value(kAccountIdKey).toString();
}

void KLAccount::setAccountId(const QString &accountId)
{
    mAccountInfo.insert(kAccountIdKey, accountId);
}

bool KLAccount::isValidated() const
{
    return mAccountInfo.value(kIsValidated).toBool();
}

void KLAccount::setIsValidated(bool validated)
{
    mAccountInfo.insert(kIsValidated, validated);
}

std::optional<QVariantMap> KLAccount::getUserDefaultsData() const
{
    QVariantMap stored;
    for (const QString &key : storedKeys()) {
        // Absent keys stay absent, so the next initializeAccountInfo can still tell a missing
        // entry from a chosen one.
        if (mAccountInfo.contains(key))
            stored.insert(key, mAccountInfo.value(key));
    }
    return stored;
}

void KLAccount::readSecureData()
{
    auto found = platform::SecretStore::shared().find(kSecretService, getAccountId());
    if (found) {
        mSecret = *found;
        return;
    }
    // No earlier secret outlives a lookup that finds nothing. A missing item is ordinary and stays
    // silent; other errors are logged.
    mSecret.clear();
    if (found.error().code() != platform::kSecretStoreItemNotFound)
        qCWarning(lcAccount) << "the secret of account" << getAccountId() << "could not be read:" << found.error().localizedDescription();
}

platform::Error KLAccount::saveSecureData() const
{
    if (mSecret.isEmpty())
        return deleteSecureData();
    // The site name "Blog" with the id "7" gives the label "Blog (7)".
    const QString label = QStringLiteral("%1 (%2)").arg(mAccountInfo.value(kSiteName).toString(), getAccountId());
    return platform::SecretStore::shared().store(kSecretService, getAccountId(), mSecret, label);
}

platform::Error KLAccount::deleteSecureData() const
{
    const platform::Error error = platform::SecretStore::shared().remove(kSecretService, getAccountId());
    // A missing item counts as success, so saving an account that never had a secret reports no
    // error.
    return error.code() == platform::kSecretStoreItemNotFound ? platform::Error() : error;
}
