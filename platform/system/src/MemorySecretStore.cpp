#include "platform/system/MemorySecretStore.h"

namespace platform {

Result<QByteArray> MemorySecretStore::find(const QString &service, const QString &account)
{
    QMutexLocker lock(&mMutex);
    const auto item = mItems.constFind({ service, account });
    if (item == mItems.cend())
        return notFoundError();
    return item->secret;
}

Error MemorySecretStore::store(const QString &service, const QString &account, const QByteArray &secret,
                               const QString &label)
{
    QMutexLocker lock(&mMutex);
    mItems.insert({ service, account }, Item { secret, label });
    return {};
}

Error MemorySecretStore::remove(const QString &service, const QString &account)
{
    QMutexLocker lock(&mMutex);
    return mItems.remove({ service, account }) ? Error() : notFoundError();
}

Result<InternetPassword> MemorySecretStore::findInternetPassword(const InternetPasswordKey &key)
{
    QMutexLocker lock(&mMutex);
    for (const WebItem &item : std::as_const(mWebItems)) {
        if (item.key.answers(key))
            return item.password;
    }
    return notFoundError();
}

Error MemorySecretStore::storeInternetPassword(const InternetPasswordKey &key, const InternetPassword &password,
                                               const QString &)
{
    QMutexLocker lock(&mMutex);
    for (WebItem &item : mWebItems) {
        if (item.key.answers(key) && item.key.authenticationType == key.authenticationType) {
            item.password = password;
            return {};
        }
    }
    mWebItems.append({ key, password });
    return {};
}

QString MemorySecretStore::label(const QString &service, const QString &account) const
{
    QMutexLocker lock(&mMutex);
    return mItems.value({ service, account }).label;
}

} // namespace platform
