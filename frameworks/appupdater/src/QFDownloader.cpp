/*
 * Fetches an update in a fixed order: the signature first, then the file under a temporary name,
 * then the check of one against the other on a worker queue. Each step starts the next from its
 * own callback, and an error at any step goes to finish(), which alone renames the file, removes
 * the temporary one and calls the completion. mTransfer holds the request in progress, if there is
 * one, and mCancelled overrides whatever outcome arrives.
 */
#include "QFAppUpdater/QFDownloader.h"

#include "QFAppUpdater/QFAppUpdaterErrors.h"

#include "QFCommunicator/QFHTTPHandler.h"
#include "platform/foundation/Dispatch.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

platform::Error updaterError(qint64 code, const QString &description, const QString &reason = QString())
{
    QVariantMap info { { platform::kLocalizedDescriptionKey, description } };
    if (!reason.isEmpty())
        info.insert(platform::kLocalizedFailureReasonKey, reason);
    return platform::Error(kQFAppUpdaterErrorDomain, code, info);
}

// The answer of a finished transfer as an error: its own, or a status other than 2xx.
platform::Error failureOf(const platform::HttpTransfer &transfer, qint64 statusCode, const QString &description)
{
    const platform::Result<platform::HttpClientResponse> result = transfer.result();
    if (!result)
        return result.error();
    if (!result->isSuccess())
        return updaterError(statusCode, description, QStringLiteral("The server answered with status %1.").arg(result->status));
    return platform::Error();
}

} // namespace

QFDownloader::QFDownloader(QUrl downloadURL, QFSignatureVerifier verifier, QObject *parent)
    : QObject(parent), mURL(std::move(downloadURL)), mVerifier(std::move(verifier)), mVerifyQueue(QStringLiteral("QFDownloader verification"))
{
    mVerifyQueue.setMaxConcurrentOperationCount(1);
}

// The wait lets a running check end before the queue is destroyed. Its result, posted to the main
// thread, finds the QPointer null once the object is gone, so no completion is called.
QFDownloader::~QFDownloader()
{
    if (mTransfer)
        mTransfer->deleteLater();
    mVerifyQueue.waitUntilAllOperationsAreFinished();
}

// Only the path is extended, so a query stays behind it: "/files/app.zip?x=1" gives
// "/files/app.zip.sig?x=1".
QUrl QFDownloader::signatureURL(const QUrl &downloadURL)
{
    QUrl url = downloadURL;
    url.setPath(url.path() + QStringLiteral(".sig"));
    return url;
}

QString QFDownloader::unverifiedPath() const { return mPath + QStringLiteral(".unverified"); }

// The failures found here are reported through queued calls, so the completion does not run before
// this method has returned. mCancelled is cleared first, or an earlier cancel would end the new
// download too.
void QFDownloader::startDownloadAtPath(const QString &path, Completion completion, Progress progress)
{
    mPath = QFileInfo(path).absoluteFilePath();
    mCompletion = std::move(completion);
    mProgress = std::move(progress);
    mCancelled = false;
    if (!QFHTTPHandler::isSecureAddress(mURL)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                finish(updaterError(kQFAppUpdater_insecureAddressError, QStringLiteral("The download could not start."),
                                    QStringLiteral("Updates are downloaded from https addresses only.")));
            },
            Qt::QueuedConnection);
        return;
    }
    if (const platform::Error error = prepareFolder()) {
        QMetaObject::invokeMethod(
            this, [this, error] { finish(error); }, Qt::QueuedConnection);
        return;
    }
    fetchSignature();
}

// Accepts a folder that is already there, and narrows its permissions to the owner as well.
platform::Error QFDownloader::prepareFolder() const
{
    const QString folder = QFileInfo(mPath).absolutePath();
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return updaterError(kQFAppUpdater_fileError, QStringLiteral("The download could not start."),
                            QStringLiteral("The folder %1 could not be made.").arg(folder));
    return platform::Error();
}

void QFDownloader::send(platform::HttpClientRequest request, qint64 statusCode, const QString &description,
                        std::function<void(const platform::HttpClientResponse &)> next)
{
    mTransfer = platform::HttpClient::shared().send(std::move(request), this);
    // mTransfer is cleared before next() runs, because the step after the signature calls send()
    // again and stores a new transfer there. deleteLater() frees the old one only once control is
    // back in the event loop, so its result can still be read below.
    connect(mTransfer, &platform::HttpTransfer::finished, this, [this, statusCode, description, next] {
        platform::HttpTransfer *transfer = mTransfer;
        mTransfer.clear();
        transfer->deleteLater();
        if (const platform::Error error = failureOf(*transfer, statusCode, description))
            finish(error);
        else
            next(*transfer->result());
    });
}

// Coming first, a missing signature ends the update before the file is fetched. A status such as
// 404 gives kQFAppUpdater_notVerifiedError here, while a transfer's own error is passed on as it
// is.
void QFDownloader::fetchSignature()
{
    platform::HttpClientRequest request = platform::HttpClientRequest::get(signatureURL(mURL));
    request.maximumBodyBytes = kMaximumSignatureBytes;
    send(std::move(request), kQFAppUpdater_notVerifiedError, QStringLiteral("The download could not be verified."),
         [this](const platform::HttpClientResponse &response) {
             mSignature = response.body;
             fetchFile();
         });
}

void QFDownloader::fetchFile()
{
    platform::HttpClientRequest request = platform::HttpClientRequest::get(mURL);
    request.responseFile = unverifiedPath();
    send(std::move(request), kQFAppUpdater_serverStatusError, QStringLiteral("The update could not be downloaded."),
         [this](const platform::HttpClientResponse &) { verify(); });
    // send() has just put the new transfer in mTransfer. 50 of 200 bytes give 25.0; a total of
    // zero or less gives -1.0.
    connect(mTransfer, &platform::HttpTransfer::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (mProgress)
            mProgress(total > 0 ? 100.0 * double(received) / double(total) : -1.0);
    });
}

void QFDownloader::verify()
{
    QPointer<QFDownloader> self(this);
    // The worker gets copies and touches no member of the downloader; self is looked at only on
    // the main thread.
    mVerifyQueue.addOperation([self, verifier = mVerifier, path = unverifiedPath(), signature = mSignature] {
        const platform::Error error = verifier.verifyFile(path, signature);
        platform::dispatchMain([self, error] {
            if (self)
                self->finish(error);
        });
    });
}

// Without a transfer, as during the signature check, only the flag is set, and finish() reports
// the cancel when the check's result comes.
void QFDownloader::cancel()
{
    mCancelled = true;
    if (mTransfer)
        mTransfer->cancel();
}

void QFDownloader::finish(const platform::Error &error)
{
    // A cancel ends the transfer with the network client's own error; the
    // caller is told of the cancel, which it does not report as a failure.
    platform::Error outcome = error;
    if (mCancelled)
        outcome = updaterError(kQFAppUpdater_cancelledError, QStringLiteral("The download was cancelled."));
    if (!outcome) {
        // QFile::rename() does not overwrite, so an earlier file has to go first. It is removed
        // only here, once the new one is verified; a failed or cancelled download leaves it in
        // place.
        QFile::remove(mPath);
        if (!QFile::rename(unverifiedPath(), mPath))
            outcome = updaterError(kQFAppUpdater_fileError, QStringLiteral("The update could not be downloaded."),
                                   QStringLiteral("The file could not be given its name."));
    }
    QFile::remove(unverifiedPath());
    QFDownloaderResponse response;
    response.downloadStatus = outcome.isNull();
    response.downloadError = outcome;
    response.filePath = outcome ? QString() : mPath;
    if (mCompletion)
        mCompletion(response);
}
