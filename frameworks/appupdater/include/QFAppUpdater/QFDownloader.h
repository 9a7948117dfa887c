#pragma once

#include "QFAppUpdater/QFAppUpdaterExport.h"
#include "QFAppUpdater/QFDownloaderResponse.h"
#include "QFAppUpdater/QFSignatureVerifier.h"

#include "platform/foundation/OperationQueue.h"
#include "platform/network/HttpClientRequest.h"
#include "platform/network/HttpClientResponse.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

namespace platform {
class HttpTransfer;
}

// Downloads a new version into a private folder and verifies it before
// anything else sees it: first the detached signature at the address with
// ".sig" appended, then the file, written under a temporary name, checked
// against the signature, and only then given its name. A download that fails
// anywhere (an answer other than 2xx, a connection that drops, a full disk, a
// missing or wrong signature, a cancel) leaves no file behind. Runs on the
// calling thread's event loop (the main thread); the signature check runs on
// a worker thread.
class QFAPPUPDATER_EXPORT QFDownloader : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QFDownloaderResponse &)>;
    // The percentage received, negative while the size is not known.
    using Progress = std::function<void(double percent)>;

    static constexpr qint64 kMaximumSignatureBytes = 4096;

    explicit QFDownloader(QUrl downloadURL, QFSignatureVerifier verifier = QFSignatureVerifier(),
                          QObject *parent = nullptr);
    ~QFDownloader() override;

    const QUrl &downloadURL() const { return mURL; }
    static QUrl signatureURL(const QUrl &downloadURL);

    // Downloads to path; its folder is made (readable by the user alone) when
    // missing. Completion runs once, on this thread.
    void startDownloadAtPath(const QString &path, Completion completion, Progress progress = Progress());
    // Stops the download; it completes with kQFAppUpdater_cancelledError.
    void cancel();

private:
    platform::Error prepareFolder() const;
    // Sends the request; a failure or an answer other than 2xx finishes the
    // download, a success goes on with next.
    void send(platform::HttpClientRequest request, qint64 statusCode, const QString &description,
              std::function<void(const platform::HttpClientResponse &)> next);
    void fetchSignature();
    void fetchFile();
    void verify();
    void finish(const platform::Error &error);
    QString unverifiedPath() const;

    QUrl mURL;
    QFSignatureVerifier mVerifier;
    QString mPath;
    QByteArray mSignature;
    Completion mCompletion;
    Progress mProgress;
    QPointer<platform::HttpTransfer> mTransfer;
    bool mCancelled = false;
    platform::OperationQueue mVerifyQueue;
};
