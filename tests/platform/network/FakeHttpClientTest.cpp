// The fake client as the code that sends requests meets it in its tests, seen
// through a small client of the kind the programs have: it posts a JSON
// object and hands on the JSON object of the answer.
#include "HttpTransferRun.h"

#include "platform/network/FakeHttpClient.h"
#include "platform/network/NullHttpClient.h"

#include "testsupport/ManualClock.h"
#include "testsupport/ScopedGlobals.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace platform;
using networktest::TransferRun;

namespace {

// Posts a JSON object and reports the answer's object, or why there is none,
// once, on the main thread; cancel() stops it.
class JsonServiceCall : public QObject
{
public:
    JsonServiceCall(HttpClient &client, const QUrl &url, const QVariantMap &parameters)
    {
        HttpClientRequest request = HttpClientRequest::post(
            url, QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Compact), "application/json");
        request.timeout = std::chrono::seconds(30);
        mTransfer = client.send(request, this);
        // Connecting after send is early enough because the transfer finishes from the event loop
        // and not inside send. Passing this as the context drops the connection if the call object
        // is destroyed first.
        connect(mTransfer, &HttpTransfer::finished, this, [this] { takeAnswer(); });
    }

    void cancel() { mTransfer->cancel(); }

    // A count and not a flag, so that a second report can be noticed.
    int reports = 0;
    QVariantMap answer;
    Error error;

private:
    // Fills either error or answer. A transfer that failed passes on its own error, and a refused
    // status becomes an error in the "service" domain.
    void takeAnswer()
    {
        ++reports;
        const Result<HttpClientResponse> result = mTransfer->result();
        if (!result) {
            error = result.error();
            return;
        }
        // An HTTP error status still arrives as a successful Result. A 500 gets past the check
        // above and becomes an error with code 500 here.
        if (!result->isSuccess()) {
            error = Error::make(QStringLiteral("service"), result->status, QStringLiteral("The service refused."));
            return;
        }
        // A body that is not a JSON object ends as an empty answer with no error set.
        answer = QJsonDocument::fromJson(result->body).object().toVariantMap();
    }

    HttpTransfer *mTransfer = nullptr;
};

const QUrl kService(QStringLiteral("https://services.pixmosa.test/update"));

} // namespace

TEST(FakeHttpClient, RecordsTheRequestsAndAnswersAsScriptedInOrder)
{
    FakeHttpClient fake;
    // Both scripts have the same method and address, so only their order decides that the first
    // call gets 200 and the second 500.
    fake.script("POST", kService, FakeHttpClient::Answer::json(200, { { QStringLiteral("ResponseStatus"), 1 } }));
    fake.script("POST", kService, FakeHttpClient::Answer::json(500, {}));

    JsonServiceCall first(fake, kService, { { QStringLiteral("AppVersion"), QStringLiteral("1.0") } });
    JsonServiceCall second(fake, kService, {});
    // Nothing is scripted for this address. The call has to fail as a connection would, with the
    // method and address in its text, and not use up another request's answer.
    JsonServiceCall unscripted(fake, QUrl(QStringLiteral("https://elsewhere.pixmosa.test/")), {});
    EXPECT_EQ(first.reports + second.reports + unscripted.reports, 0) << "answers come from the event loop";
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return first.reports && second.reports && unscripted.reports; }));

    EXPECT_EQ(first.answer, (QVariantMap { { QStringLiteral("ResponseStatus"), 1 } }));
    EXPECT_TRUE(first.error.isNull());
    EXPECT_EQ(second.error.code(), 500);
    EXPECT_EQ(unscripted.error.code(), kHttpConnectionFailed);
    EXPECT_TRUE(unscripted.error.localizedDescription().contains(QStringLiteral("POST https://elsewhere.pixmosa.test/")));
    ASSERT_EQ(fake.requests().size(), 3);
    EXPECT_EQ(fake.requests().first().method, QByteArray("POST"));
    EXPECT_EQ(fake.requests().first().headers.value("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(fake.requests().first().body, QByteArray("{\"AppVersion\":\"1.0\"}"));
    EXPECT_EQ(fake.scriptedCount(), 0);
    // The wait ended with at least one report from each call, so a sum of 3 means exactly one
    // each.
    EXPECT_EQ(first.reports + second.reports + unscripted.reports, 3);
}

TEST(FakeHttpClient, AHeldAnswerLetsACancelOrATimeoutComeFirst)
{
    // Declared before the client that refers to it, so it is destroyed later.
    testsupport::ManualClock clock;
    FakeHttpClient fake(clock);
    FakeHttpClient::Answer held = FakeHttpClient::Answer::json(200, {});
    held.held = true;
    fake.script("POST", kService, held);
    fake.script("POST", kService, held);

    JsonServiceCall cancelled(fake, kService, {});
    JsonServiceCall timedOut(fake, kService, {});
    // Ends the first call before the clock moves, which leaves only the second to run into its
    // timeout.
    cancelled.cancel();
    // Exactly the 30 seconds that JsonServiceCall sets as its timeout, passed without real
    // waiting.
    clock.advance(std::chrono::seconds(30));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return cancelled.reports && timedOut.reports; }));
    // The held answers are let go only after both calls have ended. Running the events once more
    // gives a late answer the chance to arrive, and the counts below show that it is dropped.
    fake.release();
    QCoreApplication::processEvents();

    EXPECT_EQ(cancelled.error.code(), kHttpCancelled);
    EXPECT_EQ(timedOut.error.code(), kHttpTimedOut);
    EXPECT_EQ(cancelled.reports, 1) << "nothing after the end";
    EXPECT_EQ(timedOut.reports, 1);
}

TEST(FakeHttpClient, ABodyInPiecesReportsItsProgressAndFillsTheResponseFile)
{
    FakeHttpClient fake;
    QTemporaryDir folder;
    const QUrl package(QStringLiteral("https://downloads.pixmosa.test/Pixmosa.zip"));
    FakeHttpClient::Answer answer;
    answer.body = QByteArray(1000, 'z');
    // 1000 bytes in 4 pieces make 250 each, hence the running totals of 250, 500, 750 and 1000
    // expected below.
    answer.pieces = 4;
    fake.script("GET", package, answer);
    fake.script("GET", package, FakeHttpClient::Answer::json(503, {}));
    HttpClientRequest download = HttpClientRequest::get(package);
    download.responseFile = folder.filePath(QStringLiteral("Pixmosa.zip"));

    TransferRun whole(fake, download);
    ASSERT_TRUE(whole.result());
    EXPECT_EQ(whole.downloads, (QList<std::pair<qint64, qint64>> { { 250, 1000 }, { 500, 1000 }, { 750, 1000 }, { 1000, 1000 } }));
    QFile file(download.responseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), answer.body);
    // Closed so that the same QFile can be opened again below; opening one that is already open
    // fails.
    file.close();

    TransferRun refused(fake, download);
    ASSERT_TRUE(refused.result());
    EXPECT_EQ(refused.result()->status, 503);
    // Hidden files are listed too, so a temporary file left behind by the refused download would
    // show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("Pixmosa.zip") });
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), answer.body) << "the error's body never replaces the file";
}

TEST(NullHttpClient, RefusesEveryRequestWithItsReason)
{
    testsupport::ScopedGlobals globals;
    globals.setEnvironment("PIXMOSA_BACKEND_NETWORK", "null");
    // Drops any client made earlier, so that shared() has to choose again and sees the variable
    // set above.
    HttpClient::setShared(nullptr);
    HttpClient &client = HttpClient::shared();
    EXPECT_EQ(client.name(), QStringLiteral("null"));

    JsonServiceCall call(client, kService, {});
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return call.reports > 0; }));
    EXPECT_EQ(call.error.code(), kHttpNetworkUnavailable);
    EXPECT_TRUE(call.error.userInfo().value(kLocalizedFailureReasonKey).toString().contains(QStringLiteral("PIXMOSA_BACKEND_NETWORK")))
        << call.error.userInfo().value(kLocalizedFailureReasonKey).toString().toStdString();
    // Keeps the null client from being handed to tests that run later in this process.
    HttpClient::setShared(nullptr);
}
