#pragma once

#include "platform/system/SecretStore.h"

#include <QHash>
#include <QMutex>

namespace platform {

// Secrets kept in memory for the life of the object: the store of tests and of
// sessions without a Secret Service. Safe to use from any thread.
class MemorySecretStore : public SecretStore
{
public:
    Result<QByteArray> find(const QString &service, const QString &account) override;
    Error store(const QString &service, const QString &account, const QByteArray &secret,
                const QString &label) override;
    Error remove(const QString &service, const QString &account) override;
    Result<InternetPassword> findInternetPassword(const InternetPasswordKey &key) override;
    Error storeInternetPassword(const InternetPasswordKey &key, const InternetPassword &password,
                                const QString &label) override;

    // The label stored with the secret; empty when there is none.
    QString label(const QString &service, const QString &account) const;

private:
    struct Item
    {
        QByteArray secret;
        QString label;
    };
    using Key = std::pair<QString, QString>;

    struct WebItem
    {
        InternetPasswordKey key;
        InternetPassword password;
    };

    mutable QMutex mMutex;
    QHash<Key, Item> mItems;
    QList<WebItem> mWebItems;
};

} // namespace platform
