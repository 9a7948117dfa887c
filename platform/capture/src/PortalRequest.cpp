/*
 * Turns a portal call with a delayed answer into something that can be waited for. The constructor
 * subscribes to the Response signal on a predicted path; the caller passes token() in its call,
 * gives the returned handle to follow(), and then blocks in wait() or leaves it to a handler. A
 * signal or close() fills mResponse and quits the nested loop. mPath names the object listened to
 * and is empty once listening has stopped.
 */
#include "PortalRequest.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QTimer>

namespace platform {

namespace {

const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");

QAtomicInt gNextToken;

// "/org/freedesktop/portal/desktop/request/SENDER/TOKEN", SENDER being the
// caller's unique name without its ':' and with '_' for each '.'.
QString requestPath(const QDBusConnection &bus, const QString &token)
{
    // A unique name such as ":1.42" becomes "1_42".
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

} // namespace

PortalRequest::PortalRequest(QDBusConnection bus, const QString &service)
    : mBus(std::move(bus)), mService(service), mToken(QStringLiteral("pixmosa%1_%2").arg(QCoreApplication::applicationPid()).arg(gNextToken.fetchAndAddRelaxed(1)))
{
    listen(requestPath(mBus, mToken));
}

PortalRequest::~PortalRequest()
{
    stopListening();
}

bool PortalRequest::listen(const QString &path)
{
    mPath = path;
    return mBus.connect(mService, mPath, kRequestInterface, kResponse, this, SLOT(handleResponse(uint, QVariantMap)));
}

void PortalRequest::stopListening()
{
    if (!mPath.isEmpty())
        mBus.disconnect(mService, mPath, kRequestInterface, kResponse, this, SLOT(handleResponse(uint, QVariantMap)));
    mPath.clear();
}

void PortalRequest::follow(const QString &handlePath)
{
    if (handlePath == mPath || handlePath.isEmpty())
        return;
    stopListening();
    listen(handlePath);
}

std::optional<PortalRequest::Response> PortalRequest::wait(std::chrono::milliseconds timeout)
{
    // The response may have come before the wait. Its quit() had no effect on a loop not yet
    // running, so exec() would last until the timeout.
    if (mResponse)
        return mResponse;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &mLoop, &QEventLoop::quit);
    timer.start(timeout);
    mLoop.exec(QEventLoop::ExcludeUserInputEvents);
    return mResponse;
}

void PortalRequest::close()
{
    if (mPath.isEmpty() || mResponse)
        return;
    mBus.send(QDBusMessage::createMethodCall(mService, mPath, kRequestInterface, QStringLiteral("Close")));
    stopListening();
    // Set here rather than awaited, so that wait() returns at once; the response handler is not
    // told on this path.
    mResponse = Response { kCancelled, {} };
    mLoop.quit();
}

void PortalRequest::handleResponse(uint code, const QVariantMap &results)
{
    mResponse = Response { code, results };
    mLoop.quit();
    if (mResponseHandler)
        mResponseHandler(*mResponse);
}

} // namespace platform
