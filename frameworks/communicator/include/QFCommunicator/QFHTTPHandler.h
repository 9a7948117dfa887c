#pragma once

#include "QFCommunicator/QFCommunicatorExport.h"

#include "platform/foundation/Error.h"
#include "platform/network/HttpClientResponse.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace platform {
class HttpTransfer;
}

// One exchange with a service, through the process's network client, on the
// calling thread (whose event loop must turn). Only https addresses are
// reached, and plain http to this machine (servers of tests and tools).
class QFCOMMUNICATOR_EXPORT QFHTTPHandler : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const platform::Result<platform::HttpClientResponse> &)>;

    explicit QFHTTPHandler(const QUrl &url);
    ~QFHTTPHandler() override;

    const QUrl &url() const { return mURL; }
    const QByteArray &mimeType() const { return mMimeType; }
    void setMimeType(QByteArray mimeType) { mMimeType = std::move(mimeType); }
    void setMIMETypeAsUTF8Encoded() { mMimeType = QByteArrayLiteral("application/x-www-form-urlencoded"); }
    void setMIMETypeAsJSON() { mMimeType = QByteArrayLiteral("application/json"); }

    // The path with the pairs as its query ("?k=v&k2=v2"), each word escaped by
    // urlEncode(); null for a null path.
    static QString urlStringFromPath(const QString &path, const QVariantMap &parameters);
    // Whether requests may go to the address: https, or http to this machine.
    static bool isSecureAddress(const QUrl &url);

    // POSTs the body with its Content-Type and Content-Length; completion gets
    // the answer (of any status) or the error, once, on this thread. A timeout
    // of zero waits as long as the exchange moves.
    void postData(const QByteArray &body, Completion completion,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
    // A plain GET of the address.
    void getData(Completion completion);
    // Stops the exchange; it ends with the client's cancellation error.
    void cancel();

private:
    void send(const QByteArray &method, const QByteArray &body, std::chrono::milliseconds timeout,
              Completion completion);
    void finish();

    QUrl mURL;
    QByteArray mMimeType = QByteArrayLiteral("application/octet-stream");
    QPointer<platform::HttpTransfer> mTransfer;
    Completion mCompletion;
};
