/*
 * Holds the secret store that the whole program shares, and the parts common to its backends. The
 * first call of shared() makes the store from the backend list, unless setShared() has put one in
 * before; a mutex guards both. When no backend can be used, a null store made with the reason
 * takes the place.
 */
#include "platform/system/SecretStore.h"

#include "platform/system/MemorySecretStore.h"
#include "platform/system/NullSecretStore.h"
#include "platform/system/SecretServiceStore.h"

#include "platform/foundation/BackendLoader.h"

#include <QMutex>

namespace platform {

namespace {

QMutex gSharedMutex;
std::unique_ptr<SecretStore> gShared;

std::unique_ptr<SecretStore> makeDefaultStore()
{
    const QList<Backend<SecretStore>> backends = {
        { { QStringLiteral("secret-service"), &SecretServiceStore::unavailableReason },
          [] { return std::make_unique<SecretServiceStore>(); } },
        // Secrets last as long as the program runs.
        { { QStringLiteral("memory"), [] { return QString(); } }, [] { return std::make_unique<MemorySecretStore>(); } },
    };
    return loadBackend<SecretStore>(QStringLiteral("secrets"), backends,
                                    [](const QString &reason) { return std::make_unique<NullSecretStore>(reason); });
}

} // namespace

SecretStore &SecretStore::shared()
{
    QMutexLocker lock(&gSharedMutex);
    if (!gShared)
        gShared = makeDefaultStore();
    return *gShared;
}

// Destroys the store held before, so references that shared() gave out earlier must no longer be
// in use. Passing null makes the next shared() build the default again.
void SecretStore::setShared(std::unique_ptr<SecretStore> store)
{
    QMutexLocker lock(&gSharedMutex);
    gShared = std::move(store);
}

bool InternetPasswordKey::answers(const InternetPasswordKey &query) const
{
    // Not symmetric: a query without an authentication type is answered by a "basic" item, but a
    // query for "basic" is not answered by an item without a type.
    return server == query.server && port == query.port && protocol == query.protocol
        && securityDomain == query.securityDomain && path == query.path
        && (query.authenticationType.isEmpty() || authenticationType == query.authenticationType);
}

Error SecretStore::notFoundError()
{
    return Error::make(kSecretStoreErrorDomain, kSecretStoreItemNotFound,
                       QStringLiteral("The item could not be found in the secret store."));
}

} // namespace platform
