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

QString MemorySecretStore::label(const QString &service, const QString &account) const
{
    QMutexLocker lock(&mMutex);
    return mItems.value({ service, account }).label;
}

} // namespace platform
