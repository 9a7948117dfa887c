#pragma once

#include "platform/foundation/Clock.h"
#include "platform/network/HttpClient.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <deque>

namespace platform {

// A client for tests of the code that sends requests: it records every
// request (a body file's bytes read in) and answers each with the answer
// scripted for its method and address, in the order they were scripted; a
// request nothing was scripted for fails as a server that cannot be reached
// does, naming the request. Nothing leaves the process.
//
// Answers come from the event loop as the real client's do: the head, the
// body in the scripted number of pieces with their progress, the end. A held
// answer waits until release(), so that a test can cancel, or let a timeout
// strike, in the middle. Timeouts and response files behave as they do with
// the real client.
class FakeHttpClient : public HttpClient
{
public:
    struct Answer
    {
        int status = 200;
        HttpHeaders headers;
        QByteArray body;
        // When set, the exchange fails with it instead (a refused connection, a TLS failure).
        Error error;
        // The body comes in this many pieces, each with its progress report.
        int pieces = 1;
        // Waits for release() before anything of it comes.
        bool held = false;

        static Answer json(int status, const QVariantMap &object);
        static Answer failure(HttpClientErrorCode code, const QString &description);
    };

    explicit FakeHttpClient(Clock &clock = Clock::steady());
    ~FakeHttpClient() override;

    QString name() const override { return QStringLiteral("fake"); }
    HttpTransfer *send(HttpClientRequest request, QObject *owner) override;

    void script(const QByteArray &method, const QUrl &url, Answer answer);
    // Every request sent, in order.
    const QList<HttpClientRequest> &requests() const { return mRequests; }
    // Lets every held answer come.
    void release();
    // Answers scripted and not yet taken.
    qsizetype scriptedCount() const;

private:
    struct Script
    {
        QByteArray method;
        QUrl url;
        Answer answer;
    };

    Answer takeAnswer(const HttpClientRequest &request);

    Clock &mClock;
    std::deque<Script> mScripts;
    QList<HttpClientRequest> mRequests;
    QList<QPointer<HttpTransfer>> mHeld; // FakeHttpTransfers
};

} // namespace platform
