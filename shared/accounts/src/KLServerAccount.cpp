#include "shared/accounts/KLServerAccount.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/system/SecretStore.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KeyChainCreator.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServerAccount, "pixmosa.accounts.server")

QString KLServerAccount::serviceName() const
{
    return getAccountInfo().value(kSiteName).toString();
}

void KLServerAccount::readSecureData()
{
    setSecret({});
    if (getAccountId().isEmpty() || serviceName().isEmpty())
        return;
    const auto found = KeyChainCreator().getFromKeyChainUser(getAccountId(), serviceName());
    if (found)
        setSecret(*found);
    else if (found.error().code() != platform::kSecretStoreItemNotFound)
        qCWarning(lcServerAccount) << "the password of account" << getAccountId() << "could not be read:" << found.error().localizedDescription();
}

platform::Error KLServerAccount::saveSecureData() const
{
    if (getAccountId().isEmpty() || serviceName().isEmpty() || secret().isEmpty())
        return {};
    return KeyChainCreator().addToKeyChainUser(getAccountId(), secret(), serviceName());
}

platform::Error KLServerAccount::deleteSecureData() const
{
    if (getAccountId().isEmpty() || serviceName().isEmpty())
        return {};
    return KeyChainCreator().removeFromKeyChainUser(getAccountId(), serviceName());
}

void KLServerAccount::readOldVersionSecureData()
{
    const QString user = getAccountInfo().value(kUserName).toString();
    if (user.isEmpty()) {
        readSecureData();
        return;
    }
    KeyChainCreator keychain;
    const auto found = keychain.getFromKeyChainUser(user, kFTP);
    if (!found) {
        readSecureData();
        return;
    }
    setSecret(*found);
    if (const platform::Error error = saveSecureData()) {
        qCWarning(lcServerAccount) << "the older password of account" << getAccountId() << "stays where it was:" << error.localizedDescription();
        return;
    }
    if (const platform::Error error = keychain.removeFromKeyChainUser(user, kFTP))
        qCWarning(lcServerAccount) << "the older password of account" << getAccountId() << "could not be removed:" << error.localizedDescription();
}

QVariantList KLServerAccount::getCategories() const
{
    return getAccountInfo().value(kDestinationList).toList();
}

QString KLServerAccount::getCategoryNameAtIndex(qsizetype index) const
{
    return getCategories().value(index).toMap().value(kLocationName).toString();
}

void KLServerAccount::addDestination(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString name = path.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    QVariantList destinations = getCategories();
    destinations.append(QVariantMap { { kFilePath, path }, { kLocationName, name.isEmpty() ? path : name } });
    updateProperty(kDestinationList, destinations);
    platform::NotificationCenter::defaultCenter().post(kFTPLocationAdded, this);
}

QString KLServerAccount::remoteHome() const
{
    return getAccountInfo().value(kHomeDirectory).toString();
}
