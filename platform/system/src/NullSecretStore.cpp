#include "platform/system/NullSecretStore.h"

namespace platform {

Result<QByteArray> NullSecretStore::find(const QString &, const QString &)
{
    return unavailableError();
}

Error NullSecretStore::store(const QString &, const QString &, const QByteArray &, const QString &)
{
    return unavailableError();
}

Error NullSecretStore::remove(const QString &, const QString &)
{
    return unavailableError();
}

Result<InternetPassword> NullSecretStore::findInternetPassword(const InternetPasswordKey &)
{
    return unavailableError();
}

Error NullSecretStore::storeInternetPassword(const InternetPasswordKey &, const InternetPassword &, const QString &)
{
    return unavailableError();
}

Error NullSecretStore::unavailableError() const
{
    return Error::make(kSecretStoreErrorDomain, kSecretStoreUnavailable,
                       QStringLiteral("No secret store is available: %1").arg(mReason));
}

} // namespace platform
