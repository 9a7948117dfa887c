#pragma once

#include "platform/system/SecretStore.h"

namespace platform {

// The store of a session that cannot keep secrets: every call answers
// kSecretStoreUnavailable with the reason it was given.
class NullSecretStore : public SecretStore
{
public:
    explicit NullSecretStore(QString reason) : mReason(std::move(reason)) {}

    Result<QByteArray> find(const QString &service, const QString &account) override;
    Error store(const QString &service, const QString &account, const QByteArray &secret,
                const QString &label) override;
    Error remove(const QString &service, const QString &account) override;
    Result<InternetPassword> findInternetPassword(const InternetPasswordKey &key) override;
    Error storeInternetPassword(const InternetPasswordKey &key, const InternetPassword &password,
                                const QString &label) override;

    const QString &reason() const { return mReason; }

private:
    Error unavailableError() const;

    QString mReason;
};

} // namespace platform
