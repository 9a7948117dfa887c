/*
 * Answers HTTP requests from a list of scripted answers instead of a network. script adds to the
 * list; send takes the matching answer out of it, records the request and returns a
 * FakeHttpTransfer that plays the answer from the event loop. Held answers wait in mHeld until
 * release.
 */
#include "platform/network/FakeHttpClient.h"

#include "FakeHttpTransfer.h"
#include "HttpErrors.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

FakeHttpClient::Answer FakeHttpClient::Answer::json(int status, const QVariantMap &object)
{
    Answer answer;
    answer.status = status;
    answer.headers.set(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    answer.body = QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Compact);
    return answer;
}

FakeHttpClient::Answer FakeHttpClient::Answer::failure(HttpClientErrorCode code, const QString &description)
{
    Answer answer;
    answer.error = httpError(code, description);
    return answer;
}

FakeHttpClient::FakeHttpClient(Clock &clock) : mClock(clock) {}

FakeHttpClient::~FakeHttpClient() = default;

void FakeHttpClient::script(const QByteArray &method, const QUrl &url, Answer answer)
{
    mScripts.push_back({ method, url, std::move(answer) });
}

qsizetype FakeHttpClient::scriptedCount() const
{
    return qsizetype(mScripts.size());
}

// Method and URL must match exactly, and the oldest match wins, so two answers scripted for one
// URL are given in turn. No match gives a failed connection.
FakeHttpClient::Answer FakeHttpClient::takeAnswer(const HttpClientRequest &request)
{
    const auto script = std::find_if(mScripts.begin(), mScripts.end(), [&request](const Script &candidate) {
        return candidate.method == request.method && candidate.url == request.url;
    });
    if (script == mScripts.end()) {
        return Answer::failure(kHttpConnectionFailed, QStringLiteral("The fake network has no answer for %1 %2.").arg(QString::fromLatin1(request.method), request.url.toString()));
    }
    Answer answer = std::move(script->answer);
    mScripts.erase(script);
    return answer;
}

HttpTransfer *FakeHttpClient::send(HttpClientRequest request, QObject *owner)
{
    Answer answer = takeAnswer(request);
    // Read before the answer is moved into the transfer.
    const bool held = answer.held;
    auto *transfer = new FakeHttpTransfer(request, mClock, std::move(answer), owner);
    // Only the recorded copy gets the file's bytes; the transfer was built from the request before
    // this.
    if (QFile body(request.bodyFile); !request.bodyFile.isEmpty() && body.open(QIODevice::ReadOnly))
        request.body = body.readAll();
    mRequests.append(request);
    if (held)
        mHeld.append(transfer);
    else
        transfer->play();
    return transfer;
}

void FakeHttpClient::release()
{
    // The list is emptied first, so a second release replays nothing; transfers deleted meanwhile
    // are null and skipped.
    for (const QPointer<HttpTransfer> &transfer : std::exchange(mHeld, {})) {
        if (transfer)
            static_cast<FakeHttpTransfer *>(transfer.data())->play();
    }
}

} // namespace platform
