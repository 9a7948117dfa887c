#include "platform/network/QtHttpClient.h"

#include "QtHttpTransfer.h"
#include "SystemProxies.h"

#include "platform/foundation/Clock.h"

#include <QNetworkAccessManager>
#include <QThreadStorage>

namespace platform {

namespace {

// The manager of the calling thread. The storage owns it and deletes it when
// the thread ends (the main thread's with the application object).
QNetworkAccessManager &managerOfThisThread()
{
    static QThreadStorage<QNetworkAccessManager *> managers;
    if (!managers.hasLocalData()) {
        auto manager = std::make_unique<QNetworkAccessManager>();
        manager->setProxyFactory(std::make_unique<SystemProxies>().release()); // the manager owns it
        managers.setLocalData(manager.release());
    }
    return *managers.localData();
}

} // namespace

QtHttpClient::QtHttpClient(Clock &clock) : mClock(clock) {}

QtHttpClient::QtHttpClient() : QtHttpClient(Clock::steady()) {}

HttpTransfer *QtHttpClient::send(HttpClientRequest request, QObject *owner)
{
    return new QtHttpTransfer(std::move(request), mClock, managerOfThisThread(), owner);
}

} // namespace platform
