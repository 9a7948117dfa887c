#include "platform/network/QtHttpClient.h"

#include "CurlHttpTransfer.h"
#include "QtHttpTransfer.h"
#include "SystemProxies.h"

#include "platform/foundation/Clock.h"

#include <QFileInfo>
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

// Qt Network hands a body to its connection thread 16 KiB at a time, each
// piece a round trip between threads: a large body goes through libcurl,
// which reads it on the thread that sends it, where that sends it as Qt would.
bool sendsThroughCurl(const HttpClientRequest &request)
{
    const qint64 bodySize = request.bodyFile.isEmpty() ? request.body.size() : QFileInfo(request.bodyFile).size();
    return bodySize >= QtHttpClient::kLargeBodyBytes && CurlHttpTransfer::takes(request);
}

} // namespace

QtHttpClient::QtHttpClient(Clock &clock) : mClock(clock) {}

QtHttpClient::QtHttpClient() : QtHttpClient(Clock::steady()) {}

HttpTransfer *QtHttpClient::send(HttpClientRequest request, QObject *owner)
{
    if (sendsThroughCurl(request))
        return new CurlHttpTransfer(std::move(request), mClock, owner);
    return new QtHttpTransfer(std::move(request), mClock, managerOfThisThread(), owner);
}

} // namespace platform
