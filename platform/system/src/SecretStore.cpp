#include "platform/system/SecretStore.h"

#include "platform/system/MemorySecretStore.h"
#include "platform/system/SecretServiceStore.h"

#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcSecretStore, "pixmosa.platform.secrets")

namespace platform {

namespace {

QMutex gSharedMutex;
std::unique_ptr<SecretStore> gShared;

std::unique_ptr<SecretStore> makeDefaultStore()
{
    const QString reason = SecretServiceStore::unavailableReason();
    if (reason.isEmpty()) {
        qCInfo(lcSecretStore) << "secrets are kept by the Secret Service";
        return std::make_unique<SecretServiceStore>();
    }
    qCWarning(lcSecretStore).noquote() << reason + QStringLiteral("; secrets are kept in memory until the program ends");
    return std::make_unique<MemorySecretStore>();
}

} // namespace

SecretStore &SecretStore::shared()
{
    QMutexLocker lock(&gSharedMutex);
    if (!gShared)
        gShared = makeDefaultStore();
    return *gShared;
}

void SecretStore::setShared(std::unique_ptr<SecretStore> store)
{
    QMutexLocker lock(&gSharedMutex);
    gShared = std::move(store);
}

Error SecretStore::notFoundError()
{
    return Error::make(kSecretStoreErrorDomain, kSecretStoreItemNotFound,
                       QStringLiteral("The item could not be found in the secret store."));
}

} // namespace platform
