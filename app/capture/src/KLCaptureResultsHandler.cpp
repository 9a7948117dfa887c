#include "app/capture/KLCaptureResultsHandler.h"

#include "KLCaptureStrings.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureDocumentCreator.h"
#include "app/capture/KLCaptureProcessDelegate.h"
#include "app/capture/KLRecordSessionService.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLRecordError.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcResults, "pixmosa.app.capture")

const QString kOriginalFolder = QStringLiteral("Original");
const QString kTemporaryMovieName = QStringLiteral("TEMP.mov");
const QString kWindowLayoutChanged = QStringLiteral("WindowLayoutChanged");
const QString kRefreshBrowser = QStringLiteral("RefreshBrowser");
const QString kCaptureCancelled = QStringLiteral("kCaptureCancelled");
const QString kUpdateStatusIcon = QStringLiteral("UpdateStatusIconNotification");

// The recording session the main application runs, if it started the recording.
std::shared_ptr<KLRecordSessionService> recordSession()
{
    return KLAppServices::appServices().serviceForKey<KLRecordSessionService>(kRecordSessionService);
}

KLAppStatus &status()
{
    return KLAppStatus::appStatus();
}

platform::Error refused(const QString &problem)
{
    qCWarning(lcResults).noquote() << problem;
    return malformedRecordError(QStringLiteral("A recording result"), problem);
}

} // namespace

KLCaptureResultsHandler::KLCaptureResultsHandler(KLCaptureAndRecordProcessHandler &process,
                                                 KLCaptureDocumentCreator &documents)
    : mProcess(process), mDocuments(documents)
{
}

void KLCaptureResultsHandler::captureWillBegin()
{
    status().setAppStatus(KLAppStatus::Capture);
}

void KLCaptureResultsHandler::captureDidEnd()
{
    status().resetAppStatus(KLAppStatus::Capture);
}

platform::Error KLCaptureResultsHandler::captureDidEndWithInfo(const QVariant &value)
{
    mProcess.setLastCaptureMode(-2);
    const platform::Result<KLCaptureResult> result = KLCaptureResult::fromPropertyList(value);
    if (!result) {
        failCapture();
        return result.error();
    }
    KLCaptureResult kept;
    for (const KLCaptureImage &image : result->images) {
        if (image.capturedImage && !image.capturedImage->isEmpty())
            kept.images.append(image);
    }
    if (kept.images.isEmpty()) {
        failCapture();
        return {};
    }
    mDocuments.createDocumentWithInfo(kept, KLCaptureDocumentCreator::kCaptureDocumentType);
    captureDidEnd();
    return {};
}

platform::Error KLCaptureResultsHandler::captureDidEndWithImage(const QVariant &value)
{
    const platform::Result<KLCaptureImage> image = KLCaptureImage::fromPropertyList(value);
    if (!image) {
        failCapture();
        return image.error();
    }
    const platform::Error created = captureDidEndWithInfo(KLCaptureResult { { *image } }.toPropertyList());
    platform::NotificationCenter::defaultCenter().post(
        kWindowLayoutChanged, &mProcess, { { QStringLiteral("WindowLayoutKey"), qint64(2) } });
    return created;
}

void KLCaptureResultsHandler::captureDidCancelled()
{
    platform::NotificationCenter::defaultCenter().post(kCaptureCancelled, &mProcess);
    mProcess.showAllWindow();
    captureDidEnd();
    mProcess.setLastCaptureMode(-2);
}

void KLCaptureResultsHandler::captureDidEndwithError(const QVariant &)
{
    failCapture();
}

void KLCaptureResultsHandler::failCapture()
{
    mProcess.showAllWindow();
    captureDidEnd();
    mProcess.setLastCaptureMode(-2);
    KLAlertPresenter::show(KLAlertRequest { localizedCaptureString(QStringLiteral("Error")),
                                            localizedCaptureString(QStringLiteral("Failed_to_Capture")),
                                            localizedCaptureString(QStringLiteral("OK")),
                                            {},
                                            {},
                                            false });
}

void KLCaptureResultsHandler::recordingDidEnterBlockingMode()
{
    status().setAppStatus(KLAppStatus::PrepareRecording);
}

void KLCaptureResultsHandler::recordingDidBegin()
{
    status().resetAppStatus(KLAppStatus::PrepareRecording);
    status().setAppStatus(KLAppStatus::Recording);
    platform::NotificationCenter::defaultCenter().post(kUpdateStatusIcon, &mProcess);
}

QString KLCaptureResultsHandler::temporaryRecordingFolder()
{
    const QString document = KLUserDefaults::stringForKey(kRecordDocumentPathKey);
    return document.isEmpty() ? QString() : QFileInfo(document).absolutePath();
}

bool KLCaptureResultsHandler::isAcceptedRecordingFolder(const QString &folder, bool savedInTempLocation)
{
    if (!QFileInfo(folder).isDir())
        return false;
    return platform::FileUtilities::isInsideFolder(
        folder, savedInTempLocation ? temporaryRecordingFolder() : KLAppInfo::packageLocation());
}

platform::Result<QString> KLCaptureResultsHandler::moviePathForRecording(const KLRecordingResult &result)
{
    const QString folder = result.recordDocumentPath;
    if (!isAcceptedRecordingFolder(folder, result.savedInTempLocation))
        return refused(QStringLiteral("a recording folder outside the recording places was refused: %1").arg(folder));
    const QString name = QFileInfo(folder).completeBaseName();
    const QString movieName = name + QStringLiteral(".mov");
    if (!result.savedInTempLocation)
        return QDir(folder).filePath(kOriginalFolder + QLatin1Char('/') + movieName);
    // The movie keeps the folder's name; the folder moves into the library's videos.
    const QDir original(QDir(folder).filePath(kOriginalFolder));
    if (original.exists(kTemporaryMovieName) && !QFile::rename(original.filePath(kTemporaryMovieName), original.filePath(movieName)))
        return refused(QStringLiteral("the recording's movie could not be renamed in %1").arg(folder));
    const QString videos = QDir(KLAppInfo::packageLocation()).filePath(QStringLiteral("Videos"));
    QDir().mkpath(videos);
    const QString destination = QDir(videos).filePath(QFileInfo(folder).fileName());
    if (QFileInfo::exists(destination) || !QDir().rename(folder, destination))
        return refused(QStringLiteral("the recording could not be moved into the library: %1").arg(folder));
    return QDir(destination).filePath(kOriginalFolder + QLatin1Char('/') + movieName);
}

platform::Error KLCaptureResultsHandler::recordingDidEndWithInfo(const QVariant &value)
{
    const platform::Result<KLRecordingResult> result = KLRecordingResult::fromPropertyList(value);
    if (!result)
        return result.error();
    const platform::Result<QString> moviePath = moviePathForRecording(*result);
    status().resetAppStatus(KLAppStatus::Recording);
    status().resetAppStatus(KLAppStatus::PrepareRecording);
    if (const auto session = recordSession())
        session->didEndSession();
    if (!moviePath || !QFileInfo(*moviePath).isFile())
        return moviePath ? refused(QStringLiteral("no movie in the recording")) : moviePath.error();
    if (mProcess.isTerminationInitiated()) {
        mDocuments.createMovieDocumentFromPath(*moviePath, KLCaptureDocumentCreator::kScreenRecordingDocumentType, true);
        return {};
    }
    mDocuments.createMovieDocumentFromPath(*moviePath, KLCaptureDocumentCreator::kScreenRecordingDocumentType, false);
    if (KLUserDefaults::integerForKey(kShowKelvanoAfterCaptureKey) == 1)
        mProcess.showAllWindow();
    platform::NotificationCenter::defaultCenter().post(
        kWindowLayoutChanged, &mProcess, { { QStringLiteral("WindowLayoutKey"), qint64(2) } });
    platform::NotificationCenter::defaultCenter().post(kRefreshBrowser, &mProcess);
    return {};
}

void KLCaptureResultsHandler::recordingDidEndwithError(const QVariant &errorInfo)
{
    // The failed recording is over here too: no bit stays set for it.
    status().resetAppStatus(KLAppStatus::Recording);
    status().resetAppStatus(KLAppStatus::PrepareRecording);
    const qint64 code = errorInfo.toMap().value(QStringLiteral("MovieError")).toLongLong();
    qCWarning(lcResults).noquote() << "the recording failed:" << code;
    if (const auto session = recordSession())
        session->didEndSessionWithError(code);
}

void KLCaptureResultsHandler::recordDidCancelled()
{
    status().resetAppStatus(KLAppStatus::PrepareRecording);
    status().resetAppStatus(KLAppStatus::Recording);
    if (const auto session = recordSession())
        session->didCancelSession();
    if (KLUserDefaults::integerForKey(kShowKelvanoAfterCaptureKey) == 1)
        mProcess.showAllWindow();
}

void KLCaptureResultsHandler::importItems(const QVariant &paths)
{
    QStringList existing;
    const QVariantList list = paths.toList();
    for (const QVariant &path : list) {
        if (QFileInfo::exists(path.toString()))
            existing.append(path.toString());
    }
    mProcess.delegate().showKelvano();
    mProcess.delegate().importPaths(existing);
}
