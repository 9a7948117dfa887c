#pragma once

#include "platform/system/SecretStore.h"

namespace platform {

// Secrets in the desktop's Secret Service (the "org.freedesktop.secrets" service
// of the session bus) through libsecret: items of the schema "org.pixmosa.Secret"
// with the attributes "service" and "account", and web and proxy passwords of
// the schema "org.pixmosa.InternetPassword" ("server", "port", "protocol",
// "authtype", "domain", "path" and the account as "user"), in the default
// collection. Calls
// block until the service answers, which may include the user unlocking the
// collection.
class SecretServiceStore : public SecretStore
{
public:
    inline static const QString kServiceName = QStringLiteral("org.freedesktop.secrets");

    Result<QByteArray> find(const QString &service, const QString &account) override;
    Error store(const QString &service, const QString &account, const QByteArray &secret,
                const QString &label) override;
    Error remove(const QString &service, const QString &account) override;
    Result<InternetPassword> findInternetPassword(const InternetPasswordKey &key) override;
    Error storeInternetPassword(const InternetPasswordKey &key, const InternetPassword &password,
                                const QString &label) override;
    bool keepsSecretsAfterExit() const override { return true; }

    // Why the session bus cannot serve secrets; empty when it offers the service
    // (running or activatable).
    static QString unavailableReason();
};

} // namespace platform
