/*
 * Keeps the state of one HTTP exchange, whichever back-end moves the bytes. The back-end reports
 * through receiveHead(), receiveData(), reportSent(), and then complete() or fail(); the first end
 * wins and later reports are ignored. The body gathers in memory or, for a successful answer with
 * a responseFile, in a temporary file that is committed at the end. Timeouts, cancel() and local
 * failures go through endEarly(), which also stops the transport.
 */
#include "platform/network/HttpTransfer.h"

#include "HttpErrors.h"

#include "platform/foundation/Clock.h"

#include <QLocale>

namespace platform {

HttpTransfer::HttpTransfer(HttpClientRequest request, Clock &clock, QObject *owner)
    : QObject(owner), mRequest(std::move(request)), mClock(clock)
{
    // Until the exchange ends, result() gives this error instead of a half-filled response.
    mError = httpError(kHttpCancelled, QStringLiteral("The transfer has not ended."));
    Error refusal = requestRefusal(mRequest);
    if (!refusal)
        refusal = openBody();
    // A refused request ends inside the constructor. Its finished() is queued, so the creator
    // still has time to connect to it.
    if (refusal)
        end(std::move(refusal));
    else
        armTimeouts();
}

Error HttpTransfer::openBody()
{
    if (mRequest.bodyFile.isEmpty())
        return {};
    mBodyFile = std::make_unique<QFile>(mRequest.bodyFile);
    if (mBodyFile->open(QIODevice::ReadOnly))
        return {};
    Error error = bodyFileError(mRequest.bodyFile, mBodyFile->errorString());
    mBodyFile.reset();
    return error;
}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::armTimeouts()
{
    using std::chrono::milliseconds;
    // Zero or less means no limit. A timer that fires after the end does no harm, as endEarly()
    // then returns at once.
    if (mRequest.timeout > milliseconds(0)) {
        mClock.after(mRequest.timeout, this, [this] {
            endEarly(httpError(kHttpTimedOut, QStringLiteral("The server did not answer in time."),
                               QStringLiteral("The exchange took longer than %1 s.").arg(double(mRequest.timeout.count()) / 1000)));
        });
    }
    if (mRequest.stallTimeout > milliseconds(0)) {
        mLastActivity = mClock.now();
        // A quarter of the limit is the step: with 60 s it looks every 15 s, so a stall is noticed
        // between 60 and about 75 s after the last activity. The minimum keeps a limit below 4 ms
        // from giving a step of 0.
        const milliseconds look = std::max(mRequest.stallTimeout / 4, milliseconds(1));
        mClock.repeat(look, this, [this] {
            if (mEnded)
                return false;
            // The clock counts in seconds and the limit in milliseconds, hence the division.
            if (mClock.now() - mLastActivity < double(mRequest.stallTimeout.count()) / 1000)
                return true;
            endEarly(httpError(kHttpTimedOut, QStringLiteral("The server did not answer in time."),
                               QStringLiteral("Nothing came or went for %1 s.").arg(double(mRequest.stallTimeout.count()) / 1000)));
            return false;
        });
    }
}

void HttpTransfer::touch()
{
    mLastActivity = mClock.now();
}

void HttpTransfer::cancel()
{
    endEarly(httpError(kHttpCancelled, QStringLiteral("The transfer was cancelled.")));
}

Result<HttpClientResponse> HttpTransfer::result() const
{
    if (mError)
        return mError;
    return mResponse;
}

void HttpTransfer::receiveHead(int status, const HttpHeaders &headers, const QUrl &url)
{
    if (mEnded || mHeadReceived)
        return;
    touch();
    mHeadReceived = true;
    mResponse.status = status;
    mResponse.headers = headers;
    mResponse.url = url;
    // A body that is decoded on the way is longer than its Content-Length.
    bool known = false;
    const qint64 length = headers.value("Content-Length").toLongLong(&known);
    // -1 tells listeners of downloadProgress() that the total is unknown, as it also is when the
    // length is missing or no number.
    mExpected = known && !headers.contains("Content-Encoding") ? length : -1;
    // An error page is not what the caller wanted saved, so it stays in memory and the target file
    // is left alone.
    if (mResponse.isSuccess() && !mRequest.responseFile.isEmpty()) {
        if (Error error = openResponseFile())
            endEarly(std::move(error));
    }
}

void HttpTransfer::receiveData(QByteArrayView data)
{
    if (mEnded || data.isEmpty())
        return;
    touch();
    if (mFile) {
        if (mFile->write(data.data(), data.size()) != data.size()) {
            endEarly(responseFileError(mRequest.responseFile, mFile->errorString()));
            return;
        }
    } else if (mResponse.body.size() + data.size() > mRequest.maximumBodyBytes) {
        // The limit itself is allowed: with a maximum of 100 and 90 held, 10 more pass and 11
        // fail. It bounds bodies in memory, not those written to a file.
        endEarly(httpError(kHttpResponseTooLarge, QStringLiteral("The server's answer is too large."),
                           QStringLiteral("It is larger than %1.").arg(QLocale().formattedDataSize(mRequest.maximumBodyBytes))));
        return;
    } else {
        mResponse.body.append(data);
    }
    mReceived += data.size();
    Q_EMIT downloadProgress(mReceived, mExpected);
}

void HttpTransfer::reportSent(qint64 bytesSent, qint64 bytesTotal)
{
    if (mEnded)
        return;
    touch();
    Q_EMIT uploadProgress(bytesSent, bytesTotal);
}

void HttpTransfer::complete()
{
    if (mEnded)
        return;
    if (!mHeadReceived) {
        end(httpError(kHttpProtocolError, QStringLiteral("The server's answer could not be read."),
                      QStringLiteral("It ended before its head.")));
        return;
    }
    // A failure to save the file turns the whole exchange into an error, although the server's
    // answer came through.
    end(finishResponseFile());
}

void HttpTransfer::fail(Error error)
{
    if (!mEnded)
        end(std::move(error));
}

void HttpTransfer::endEarly(Error error)
{
    if (mEnded)
        return;
    // The end is recorded before the transport stops, so a fail() or complete() set off by the
    // stop finds mEnded set and changes nothing.
    end(std::move(error));
    stopTransport();
}

void HttpTransfer::end(Error error)
{
    mEnded = true;
    mError = std::move(error);
    if (mError) {
        // The open file goes before the pending file it belongs to. The response is emptied as
        // well, so no partial body outlives an error.
        mFile.reset();
        mPendingFile.reset();
        mResponse = {};
    }
    // Queued, so finished() is emitted from the event loop and never inside the call that ended
    // the transfer. If the transfer is destroyed first, the signal is dropped.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
}

Error HttpTransfer::openResponseFile()
{
    Result<PendingFile> pending = PendingFile::create(mRequest.responseFile);
    if (!pending)
        return responseFileError(mRequest.responseFile, pending.error().userInfo().value(kLocalizedFailureReasonKey).toString());
    mPendingFile.emplace(std::move(pending).value());
    // The bytes go to the temporary path, so the target is not touched while the download can
    // still fail.
    mFile = std::make_unique<QFile>(mPendingFile->temporaryPath());
    if (!mFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return responseFileError(mRequest.responseFile, mFile->errorString());
    return {};
}

Error HttpTransfer::finishResponseFile()
{
    if (!mFile)
        return {};
    // QFile holds bytes back, so a full disk may show only here. The error text is read before the
    // reset destroys the file, and the file is closed before commit().
    const bool flushed = mFile->flush();
    const QString reason = mFile->errorString();
    mFile.reset();
    if (!flushed)
        return responseFileError(mRequest.responseFile, reason);
    if (const Error error = mPendingFile->commit())
        return responseFileError(mRequest.responseFile, error.localizedDescription());
    mPendingFile.reset();
    // Set after the commit, so a response that names a file has it in place.
    mResponse.bodyFile = mRequest.responseFile;
    return {};
}

} // namespace platform
