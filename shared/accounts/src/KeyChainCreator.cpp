/*
 * Keeps passwords in the secret store under a service and user name, and copes with entries filed
 * under a shortened service name. New passwords go under the full name; lookups and removals also
 * consider the short one.
 */
#include "shared/accounts/KeyChainCreator.h"

#include "platform/system/SecretStore.h"

namespace {

constexpr qsizetype kShortServiceBytes = 11;

bool isNotFound(const platform::Error &error)
{
    return error.code() == platform::kSecretStoreItemNotFound;
}

} // namespace

KeyChainCreator::KeyChainCreator(platform::SecretStore *store)
    : mStore(store ? *store : platform::SecretStore::shared())
{
}

QString KeyChainCreator::shortenedService(const QString &service)
{
    // The limit counts UTF-8 bytes: "PhotoService1" has 13 and gives "PhotoServic". A name of 11
    // bytes or fewer gives an empty text, meaning there is no separate short name.
    const QByteArray bytes = service.toUtf8();
    if (bytes.size() <= kShortServiceBytes)
        return {};
    return QString::fromUtf8(bytes.left(kShortServiceBytes));
}

platform::Error KeyChainCreator::addToKeyChainUser(const QString &user, const QByteArray &password, const QString &service)
{
    const QString label = QStringLiteral("%1 (%2)").arg(service, user);
    // Stored before the older entry is removed, so a failed store leaves the old password in
    // place.
    if (platform::Error error = mStore.store(service, user, password, label))
        return error;
    const QString older = shortenedService(service);
    if (older.isEmpty())
        return {};
    const platform::Error error = mStore.remove(older, user);
    return isNotFound(error) ? platform::Error() : error;
}

platform::Result<QByteArray> KeyChainCreator::getFromKeyChainUser(const QString &user, const QString &service)
{
    platform::Result<QByteArray> found = mStore.find(service, user);
    const QString older = shortenedService(service);
    // Only "not found" leads on to the short name; other errors are returned as they are.
    if (found || !isNotFound(found.error()) || older.isEmpty())
        return found;
    return mStore.find(older, user);
}

platform::Error KeyChainCreator::removeFromKeyChainUser(const QString &user, const QString &service)
{
    for (const QString &name : { service, shortenedService(service) }) {
        if (name.isEmpty())
            continue;
        const platform::Error error = mStore.remove(name, user);
        if (error && !isNotFound(error))
            return error;
    }
    return {};
}
