#include "platform/network/QtHttpClient.h"

#include "QtHttpTransfer.h"

#include "platform/foundation/Clock.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QThreadStorage>

namespace platform {

namespace {

// The proxies of the environment and the desktop, asked afresh for every
// request, so that a change of the settings holds from the next request on.
class SystemProxies final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override { return systemProxyForQuery(query); }
};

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
