#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform {

inline const QString kSecretStoreErrorDomain = QStringLiteral("pixmosa.platform.SecretStore");

enum SecretStoreErrorCode : qint64 {
    kSecretStoreItemNotFound = 1, // no secret for that service and account
    kSecretStoreFailed = 2,       // the store could not be reached or refused the request
    kSecretStoreUnavailable = 3,  // this session has no store (NullSecretStore)
};

// Where a web or proxy password is used: the store finds it by these
// attributes rather than by a name.
struct InternetPasswordKey
{
    QString server;
    int port = 0;
    QString protocol;           // "http", "https", "http-proxy" or "https-proxy"
    QString authenticationType; // "basic", "digest" or "ntlm"; empty finds any
    QString securityDomain;     // the realm a server named; empty for none
    QString path;

    // Whether an item filed under this key answers query: equal attributes,
    // the authentication type only where query names one.
    bool answers(const InternetPasswordKey &query) const;
};

struct InternetPassword
{
    QString account;
    QByteArray password;
};

// The user's store of secrets (passwords, tokens, identifiers), one secret per
// service and account, and the passwords of web sites and proxies, one per
// place they are used (InternetPasswordKey). Secrets are bytes; they are never logged.
//
// Back-ends: SecretServiceStore (the desktop's Secret Service), MemorySecretStore
// (for the life of the process) and NullSecretStore (refuses every call with its
// reason), chosen by platform::loadBackend() under the name "secrets"
// ("secret-service", "memory", "null").
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The secret of service and account, or an error with code kSecretStoreItemNotFound.
    virtual Result<QByteArray> find(const QString &service, const QString &account) = 0;
    // Stores the secret, replacing any secret the pair held; label is what a
    // keyring manager shows for it.
    virtual Error store(const QString &service, const QString &account, const QByteArray &secret,
                        const QString &label)
        = 0;
    // Removes the secret; kSecretStoreItemNotFound when there was none.
    virtual Error remove(const QString &service, const QString &account) = 0;

    // The first web or proxy password the key answers, with its account, or
    // an error with code kSecretStoreItemNotFound.
    virtual Result<InternetPassword> findInternetPassword(const InternetPasswordKey &key) = 0;
    // Files the account and its password under key, in place of what the key
    // held (one item per key, whatever its account). A failed write leaves
    // the earlier item as it was.
    virtual Error storeInternetPassword(const InternetPasswordKey &key, const InternetPassword &password,
                                        const QString &label)
        = 0;

    // Whether the secrets outlive this process (the desktop's keyring); a
    // store in memory keeps them for this session only.
    virtual bool keepsSecretsAfterExit() const { return false; }

    // The store of this process: the desktop's Secret Service when the session bus
    // offers one, else a store in memory that lasts as long as the process.
    // Chosen on first use; the choice and its reason are logged once.
    static SecretStore &shared();
    // Replaces the shared store (tests); nullptr chooses again on next use.
    // References to the previous store must not be used afterwards.
    static void setShared(std::unique_ptr<SecretStore> store);

protected:
    static Error notFoundError();
};

} // namespace platform
