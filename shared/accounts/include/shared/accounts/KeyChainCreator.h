#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

namespace platform {
class SecretStore;
}

// The passwords of the user's own servers in the secret store: one item per
// service (the account's site name) and user (the account's id). An item an
// older version filed under the first 11 bytes of a longer service is found
// through the full name, and goes when the item is stored or removed.
class KeyChainCreator
{
public:
    // Works on store; the shared one unless told.
    explicit KeyChainCreator(platform::SecretStore *store = nullptr);

    // Stores the password in place of the one the pair held: a failed write
    // leaves the earlier password where it was.
    platform::Error addToKeyChainUser(const QString &user, const QByteArray &password, const QString &service);
    // The password, or an error (platform::kSecretStoreItemNotFound when there is none).
    platform::Result<QByteArray> getFromKeyChainUser(const QString &user, const QString &service);
    // Removes the pair's item; none is no error.
    platform::Error removeFromKeyChainUser(const QString &user, const QString &service);

private:
    // The service name an older version filed the item under; empty when it
    // is the name itself.
    static QString shortenedService(const QString &service);

    platform::SecretStore &mStore;
};
