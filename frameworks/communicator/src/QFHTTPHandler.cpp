/*
 * Sends a request through the shared network client and reports through a stored completion.
 * postData() and getData() both lead to send(), which either refuses the address or starts a
 * transfer whose finished signal calls finish(). The transfer and the completion are single
 * members, so a handler carries one exchange at a time. The answer and the refusal both arrive
 * through the event loop of the handler's thread.
 */
#include "QFCommunicator/QFHTTPHandler.h"

#include "QFCommunicator/QFCommunicationRequest.h"
#include "QFCommunicator/QFCommunicatorErrors.h"

#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QStringList>

namespace {

Q_LOGGING_CATEGORY(lcCommunicator, "pixmosa.communicator")

// What the log says of an address: never its query or user name.
QString loggedAddress(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

} // namespace

std::atomic<bool> kShouldEnableLogs { false };

// Dot segments are resolved once, here: "/a/../b" is requested, and returned by url(), as "/b".
QFHTTPHandler::QFHTTPHandler(const QUrl &url) : mURL(url.adjusted(QUrl::NormalizePathSegments)) {}

QFHTTPHandler::~QFHTTPHandler()
{
    // A handler destroyed during an exchange takes the transfer with it, and its completion is not
    // called.
    if (mTransfer)
        mTransfer->deleteLater();
}

QString QFHTTPHandler::urlStringFromPath(const QString &path, const QVariantMap &parameters)
{
    // Only a null path gives null; an empty one still gets its query, such as "?k=v".
    if (path.isNull())
        return QString();
    QStringList pairs;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        pairs.append(urlEncode(it.key()) + u'=' + urlEncode(it.value()));
    return pairs.isEmpty() ? path : path + u'?' + pairs.join(u'&');
}

bool QFHTTPHandler::isSecureAddress(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

void QFHTTPHandler::postData(const QByteArray &body, Completion completion, std::chrono::milliseconds timeout)
{
    send(QByteArrayLiteral("POST"), body, timeout, std::move(completion));
}

void QFHTTPHandler::getData(Completion completion)
{
    send(QByteArrayLiteral("GET"), QByteArray(), std::chrono::milliseconds(0), std::move(completion));
}

void QFHTTPHandler::send(const QByteArray &method, const QByteArray &body, std::chrono::milliseconds timeout,
                         Completion completion)
{
    mCompletion = std::move(completion);
    if (!isSecureAddress(mURL)) {
        const platform::Error refusal = platform::Error::make(
            kQFCommunicatorErrorDomain, kQFCommunicator_insecureAddressError,
            QStringLiteral("Requests go to https addresses only; %1 is not one.").arg(loggedAddress(mURL)));
        // Queued, so that the completion runs after send() has returned, and is dropped if the
        // handler is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, refusal] { mCompletion(refusal); }, Qt::QueuedConnection);
        return;
    }
    platform::HttpClientRequest request;
    request.method = method;
    request.url = mURL;
    request.timeout = timeout;
    // A GET carries neither a body nor the content headers, whatever MIME type is set.
    if (method == "POST") {
        request.body = body;
        request.headers.set(QByteArrayLiteral("Content-Type"), mMimeType);
        request.headers.set(QByteArrayLiteral("Content-Length"), QByteArray::number(body.size()));
    }
    if (kShouldEnableLogs)
        qCInfo(lcCommunicator).noquote() << method << loggedAddress(mURL);
    mTransfer = platform::HttpClient::shared().send(std::move(request), this);
    connect(mTransfer, &platform::HttpTransfer::finished, this, &QFHTTPHandler::finish);
}

void QFHTTPHandler::cancel()
{
    // The pointer is null before a transfer starts, after a refusal and once finish() has run;
    // cancelling then does nothing.
    if (mTransfer)
        mTransfer->cancel();
}

void QFHTTPHandler::finish()
{
    // The result is taken out before the transfer is given up, since the log and the completion
    // still need it.
    const platform::Result<platform::HttpClientResponse> result = mTransfer->result();
    if (kShouldEnableLogs) {
        if (result)
            qCInfo(lcCommunicator).noquote() << "status" << result->status << loggedAddress(mURL);
        else
            qCInfo(lcCommunicator).noquote() << "failed" << result.error().code() << loggedAddress(mURL);
    }
    // Deleted later because this runs inside the transfer's own signal.
    mTransfer->deleteLater();
    // Cleared before the completion runs, so a cancel() called from there finds no transfer.
    mTransfer.clear();
    mCompletion(result);
}
