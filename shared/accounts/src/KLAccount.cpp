#include "shared/accounts/KLAccount.h"

#include "platform/system/SecretStore.h"
#include "shared/accounts/KLPublishSites.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAccount, "pixmosa.accounts")

namespace {

const QString kSecretService = QStringLiteral("Pixmosa publishing account");

} // namespace

KLAccount::KLAccount(const QVariantMap &info)
    : mAccountInfo(info)
{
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

QVariantMap KLAccount::getUserDefaultsData() const
{
    return mAccountInfo;
}

void KLAccount::readSecureData()
{
    auto found = platform::SecretStore::shared().find(kSecretService, getAccountId());
    if (found) {
        mSecret = *found;
        return;
    }
    mSecret.clear();
    if (found.error().code() != platform::kSecretStoreItemNotFound)
        qCWarning(lcAccount) << "the secret of account" << getAccountId() << "could not be read:" << found.error().localizedDescription();
}

void KLAccount::saveSecureData() const
{
    if (mSecret.isEmpty()) {
        deleteSecureData();
        return;
    }
    const QString label = QStringLiteral("%1 (%2)").arg(mAccountInfo.value(kSiteName).toString(), getAccountId());
    if (const platform::Error error = platform::SecretStore::shared().store(kSecretService, getAccountId(), mSecret, label))
        qCWarning(lcAccount) << "the secret of account" << getAccountId() << "could not be stored:" << error.localizedDescription();
}

void KLAccount::deleteSecureData() const
{
    const platform::Error error = platform::SecretStore::shared().remove(kSecretService, getAccountId());
    if (error && error.code() != platform::kSecretStoreItemNotFound)
        qCWarning(lcAccount) << "the secret of account" << getAccountId() << "could not be removed:" << error.localizedDescription();
}
