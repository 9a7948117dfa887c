#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PendingFile.h"
#include "platform/network/HttpClientRequest.h"
#include "platform/network/HttpClientResponse.h"

#include <QFile>
#include <QObject>

#include <memory>
#include <optional>

namespace platform {

class Clock;

// One HTTP exchange under way, made by an HttpClient. It lives on the thread
// that sent it, whose event loop must turn (the main thread, or a worker's
// loop), and reports there: progress as bytes move, then finished() exactly
// once, never within the call that caused it (a cancel, the send). After
// finished(), result() holds the answer or the error; nothing more is
// reported. The timeouts of the request and the writing of a response file
// are the same for every back-end: they are done here.
//
// A request that cannot be sent (no http or https address, a header field
// with a line break, a body file that cannot be read) ends at once with its
// error, before anything is sent.
//
// A transfer belongs to the owner it was sent with; it may be let go with
// deleteLater() once finished. One let go before its end stops the exchange
// without a report and removes what it wrote of a response file.
class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    ~HttpTransfer() override;

    const HttpClientRequest &request() const { return mRequest; }
    bool isFinished() const { return mEnded; }

    // Stops the exchange: it ends with kHttpCancelled. Nothing once it has ended.
    void cancel();
    // The answer, or why there is none; kHttpCancelled until finished().
    Result<HttpClientResponse> result() const;

Q_SIGNALS:
    // Bytes of the body sent, and of the answer's body received; a total is
    // -1 while unknown.
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void finished();

protected:
    HttpTransfer(HttpClientRequest request, Clock &clock, QObject *owner);

    // What the back-end feeds in, in this order: the head of the final
    // answer once, its body in pieces (each reported as download progress,
    // of the Content-Length when the body comes as it is), then complete()
    // or fail(). Calls after the end are ignored.
    void receiveHead(int status, const HttpHeaders &headers, const QUrl &url);
    void receiveData(QByteArrayView data);
    void reportSent(qint64 bytesSent, qint64 bytesTotal);
    void complete();
    void fail(Error error);

    bool hasEnded() const { return mEnded; }
    bool hasHead() const { return mHeadReceived; }
    // The request's body file, open for reading; null for a body of bytes.
    QFile *bodyFile() const { return mBodyFile.get(); }
    // Called once when the exchange ends before the back-end has finished
    // it (a cancel, a timeout, a limit, a file that cannot be written): stop
    // moving bytes and feed nothing more.
    virtual void stopTransport() = 0;

private:
    Error openBody();
    void armTimeouts();
    void touch();
    void endEarly(Error error);
    void end(Error error);
    Error openResponseFile();
    Error finishResponseFile();

    const HttpClientRequest mRequest;
    Clock &mClock;
    double mLastActivity = 0;
    bool mEnded = false;
    bool mHeadReceived = false;
    HttpClientResponse mResponse;
    qint64 mReceived = 0;
    qint64 mExpected = -1;
    Error mError;
    std::unique_ptr<QFile> mBodyFile;
    std::optional<PendingFile> mPendingFile;
    std::unique_ptr<QFile> mFile;
};

} // namespace platform
