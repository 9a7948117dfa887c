/*
 * Downloads one file per request, with the stage number choosing both its address and its target.
 * performRequest() checks the two and downloadURL() starts the downloader, whose callbacks become
 * the base class's reports of progress, success or failure. Those callbacks hold a weak pointer,
 * so the request has to be owned by a shared_ptr or they do nothing.
 */
#include "app/update/KLUpdateRequest.h"

#include "QFAppUpdater/QFAppUpdaterErrors.h"
#include "QFAppUpdater/QFDownloader.h"

#include "platform/foundation/Bundle.h"

#include <QDir>

namespace {

const QString kSoftwareUpdateResource = QStringLiteral("KLSoftwareUpdate.plist");
const QString kUpdateInformationFile = QStringLiteral("KLApplicationUpdate.plist");

} // namespace

// A resource that cannot be read gives an empty map instead of an error.
QVariantMap KLUpdateRequest::bundleAddresses()
{
    const auto addresses = platform::Bundle::mainBundle().propertyListResource(kSoftwareUpdateResource);
    return addresses.valueOr(QVariant()).toMap();
}

KLUpdateRequest::KLUpdateRequest(QString updateFolder, QVariantMap addresses, QFSignatureVerifier verifier)
    : mUpdateFolder(std::move(updateFolder)), mAddresses(std::move(addresses)), mVerifier(std::move(verifier))
{
}

// Defined here because the header only declares QFDownloader, and the unique_ptr needs the
// complete type to delete it.
KLUpdateRequest::~KLUpdateRequest() = default;

QString KLUpdateRequest::archiveName()
{
    return platform::Bundle::mainBundle().infoDictionary().value(QStringLiteral("CFBundleName")).toString()
        + QStringLiteral(".zip");
}

QUrl KLUpdateRequest::stageAddress() const
{
    if (mUpdateStage == 0)
        return QUrl(mAddresses.value(QStringLiteral("UpdateURL")).toString());
    if (mUpdateStage != 1)
        return QUrl();
    QUrl address(mAddresses.value(QStringLiteral("AppUpdateURL")).toString());
    QString path = address.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // The name is encoded first so that a space, "?" or "#" in it stays part of the path. With the
    // path "/files" and the name "My App.zip" the result is "/files/My%20App.zip".
    address.setPath(path + QString::fromLatin1(QUrl::toPercentEncoding(archiveName())), QUrl::TolerantMode);
    return address;
}

QString KLUpdateRequest::stageTarget() const
{
    if (mUpdateStage == 0)
        return QDir(mUpdateFolder).filePath(kUpdateInformationFile);
    if (mUpdateStage == 1)
        return QDir(mUpdateFolder).filePath(archiveName());
    return QString();
}

void KLUpdateRequest::performRequest()
{
    QFBaseRequest::performRequest();
    setShowProgress(true);
    const QUrl address = stageAddress();
    if (address.isEmpty() || stageTarget().isEmpty()) {
        requestFailedWithError(platform::Error(kQFAppUpdaterErrorDomain, kQFAppUpdater_fileError,
                                               { { platform::kLocalizedDescriptionKey,
                                                   QStringLiteral("The update has no address.") } }));
        return;
    }
    downloadURL(address, stageTarget());
}

// The downloader removes an earlier file of the name before it gives the new
// one that name, and only a verified file gets it.
void KLUpdateRequest::downloadURL(const QUrl &address, const QString &target)
{
    mDownload = std::make_unique<QFDownloader>(address, mVerifier);
    std::weak_ptr<QFBaseRequest> weakSelf = weak_from_this();
    mDownload->startDownloadAtPath(
        target,
        [weakSelf](const QFDownloaderResponse &response) {
            const auto self = std::static_pointer_cast<KLUpdateRequest>(weakSelf.lock());
            // A request that has already reported its end, for instance by being cancelled,
            // ignores the downloader's late report.
            if (!self || self->hasReportedEnd())
                return;
            if (response.downloadStatus)
                self->requestCompletedWithInfo({});
            else
                self->requestFailedWithError(response.downloadError);
        },
        [weakSelf](double percent) {
            const auto self = std::static_pointer_cast<KLUpdateRequest>(weakSelf.lock());
            // Only the archive's stage reports progress, and an unknown size is passed over. A
            // value of 25 is reported as 0.25.
            if (!self || self->mUpdateStage != 1 || percent < 0)
                return;
            self->setProgress(percent / 100.0);
            self->didCompleteRequestProgress(percent / 100.0);
        });
}

void KLUpdateRequest::cancelRequest()
{
    if (mDownload && !hasReportedEnd()) {
        QFBaseRequest::cancelRequest();
        // The cancellation is reported before the downloader is stopped, so that an error arising
        // from the stop is not reported as a failure.
        requestCancelled();
        mDownload->cancel();
        return;
    }
    QFBaseRequest::cancelRequest();
}

void KLUpdateRequest::cleanupRequest()
{
    // This may run inside the downloader's own callback, so the object is deleted later, from the
    // event loop.
    if (mDownload)
        mDownload.release()->deleteLater();
    QFBaseRequest::cleanupRequest();
}
