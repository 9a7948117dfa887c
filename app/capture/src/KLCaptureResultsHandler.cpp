/*
 * Takes what the helper reports at the end of captures and recordings and turns it into library
 * documents, status changes and alerts. Captured images go through captureDidEndWithInfo to
 * keepDocuments, and once they are written confirmKept tells the helper that it can let go of
 * them. Two records keep an image from being stored twice: the identifiers being written now and
 * the kept captures with their document paths. Movies are first checked and, if recorded in a
 * temporary place, moved into the library before a document is made.
 */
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
#include "shared/library/KLFileImportRequest.h"
#include "shared/records/KLCaptureError.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/records/KLRecordError.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/foundation/Bundle.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>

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

// Logs the problem and returns it as an error, so a caller can refuse a result in one statement.
platform::Error refused(const QString &problem)
{
    qCWarning(lcResults).noquote() << problem;
    return malformedRecordError(QStringLiteral("A recording result"), problem);
}

} // namespace

KLCaptureResultsHandler::KLCaptureResultsHandler(KLCaptureAndRecordProcessHandler &process,
                                                 KLCaptureDocumentCreator &documents, KLKeptCaptures kept)
    : mProcess(process), mDocuments(documents), mKept(std::move(kept))
{
}

void KLCaptureResultsHandler::captureWillBegin()
{
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture);
}

void KLCaptureResultsHandler::captureDidEnd()
{
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
}

platform::Error KLCaptureResultsHandler::captureDidEndWithInfo(const QVariant &value)
{
    // Cleared before the result is read, so the same full screen capture can be requested again
    // even if this result turns out malformed.
    mProcess.captures().clearLastCaptureMode();
    const platform::Result<KLCaptureResult> result = KLCaptureResult::fromPropertyList(value);
    if (!result) {
        failCapture();
        return result.error();
    }
    KLCaptureResult kept;
    QStringList handed;
    bool hasImage = false;
    // Sorts the images in one pass. Given A, already in the library, and B, which is new, handed
    // becomes A and B, kept holds only B, and hasImage is true. The helper can then be told about
    // A as well, although nothing is stored for it.
    for (const KLCaptureImage &image : result->images) {
        if (image.captureIdentifier)
            handed.append(*image.captureIdentifier);
        if (!image.capturedImage || image.capturedImage->isEmpty())
            continue;
        hasImage = true;
        if (image.captureIdentifier && isTaken(*image.captureIdentifier))
            qCInfo(lcResults).noquote() << "an image handed over again is in the library already";
        else
            kept.images.append(image);
    }
    // Images already taken count here, so a repeated handover is not reported to the user as a
    // failure. A result without any image data is.
    if (!hasImage) {
        failCapture();
        return {};
    }
    keepDocuments(kept, handed);
    captureDidEnd();
    // The helper sends nothing more for a capture: the windows and the preferences come back here.
    mProcess.updatePreferenceUI();
    mProcess.showAllWindow();
    return {};
}

// An image is taken while its document is being written, or if the recorded path still leads to a
// document in the library. A record whose document is gone does not count, so the image is stored
// again.
bool KLCaptureResultsHandler::isTaken(const QString &identifier) const
{
    if (mWriting.contains(identifier))
        return true;
    const QString bundle = mKept.bundlePath(identifier);
    return !bundle.isEmpty() && mDocuments.holdsDocumentAtPath(bundle);
}

void KLCaptureResultsHandler::keepDocuments(const KLCaptureResult &images, const QStringList &handed)
{
    if (images.images.isEmpty()) {
        // Documents still being written tell the helper when they are.
        const bool writing
            = std::any_of(handed.cbegin(), handed.cend(), [this](const QString &id) { return mWriting.contains(id); });
        // Nothing new to store, so the helper gets its confirmation now. If one of the images is
        // still being written, the callback of that earlier write confirms it, and only if the
        // write succeeds.
        if (!writing)
            confirmKept(handed);
        return;
    }
    QStringList identifiers;
    // An image without an identifier adds an empty string, which keeps this list in step with the
    // images and with the paths returned below.
    for (const KLCaptureImage &image : images.images)
        identifiers.append(image.captureIdentifier.value_or(QString()));
    // The callback may run after this handler is gone. It holds a weak pointer and checks it
    // before touching any member.
    const std::weak_ptr<bool> alive = mAlive;
    const QStringList paths = mDocuments.createDocumentWithInfo(
        images, KLCaptureDocumentCreator::kCaptureDocumentType, [this, alive, identifiers, handed](bool written) {
            if (alive.expired())
                return;
            // Removed whether or not the write succeeded, as the identifiers no longer belong to a
            // running write. After a failure the helper is not told, so it still has the images.
            for (const QString &identifier : identifiers)
                mWriting.remove(identifier);
            if (written)
                confirmKept(handed);
            else
                qCWarning(lcResults).noquote() << "a capture's documents were not all written; the helper keeps it";
        });
    // Runs after createDocumentWithInfo has returned and relies on the callback coming later
    // still: a callback made inside that call would remove the identifiers before they are
    // inserted here, and they would count as being written from then on.
    for (qsizetype index = 0; index < identifiers.size(); ++index) {
        const QString &identifier = identifiers.at(index);
        // value() gives an empty string past the end, so a list with fewer paths than images is
        // tolerated and at() below stays in range.
        if (identifier.isEmpty() || paths.value(index).isEmpty())
            continue;
        // A failure to record is only logged. The image is then recognised as a repetition while
        // it is being written, but not afterwards.
        if (const platform::Error error = mKept.record(identifier, paths.at(index)); !error.isNull())
            qCWarning(lcResults).noquote() << "a kept capture could not be recorded:" << error.localizedDescription();
        mWriting.insert(identifier);
    }
}

void KLCaptureResultsHandler::confirmKept(const QStringList &identifiers)
{
    if (identifiers.isEmpty())
        return;
    // After the helper's call that brought them has its answer.
    const std::weak_ptr<bool> alive = mAlive;
    QTimer::singleShot(0, &mProcess, [this, alive, identifiers] {
        if (alive.expired())
            return;
        // The list is wrapped in one QVariant, so it travels as a single argument and not as one
        // argument for each identifier.
        const platform::Result<QVariant> answer
            = mProcess.callHelper(KLHelperOperations::kCapturesWereKept, { QVariant(identifiers) });
        // The records are dropped only after the helper has answered. If the call fails they stay,
        // and isTaken recognises the same images when they are handed over again.
        if (answer)
            mKept.forget(identifiers);
        else
            qCInfo(lcResults).noquote() << "the helper was not told of kept captures:" << answer.error().localizedDescription();
    });
}

platform::Error KLCaptureResultsHandler::captureDidEndWithImage(const QVariant &value)
{
    const platform::Result<KLCaptureImage> image = KLCaptureImage::fromPropertyList(value);
    // A malformed image never reaches captureDidEndWithInfo, so the failure is dealt with here.
    if (!image) {
        failCapture();
        return image.error();
    }
    // The single image is packed as a result with one entry and takes the same path as a full one,
    // including the check for repetitions.
    const platform::Error created = captureDidEndWithInfo(KLCaptureResult { { *image } }.toPropertyList());
    platform::NotificationCenter::defaultCenter().post(
        kWindowLayoutChanged, &mProcess, { { QStringLiteral("WindowLayoutKey"), qint64(2) } });
    return created;
}

// A cancelled capture ends without an alert; otherwise the windows, the capture bit and the last
// kind are restored as after a failure.
void KLCaptureResultsHandler::captureDidCancelled()
{
    platform::NotificationCenter::defaultCenter().post(kCaptureCancelled, &mProcess);
    mProcess.updatePreferenceUI();
    mProcess.showAllWindow();
    captureDidEnd();
    mProcess.captures().clearLastCaptureMode();
}

void KLCaptureResultsHandler::captureDidEndwithError(const QVariant &error)
{
    failCapture(KLCaptureError::fromPropertyList(error));
}

// The common end of a failed capture: windows and status come back first, then the alert is
// posted. Called without an error, it shows the general message.
void KLCaptureResultsHandler::failCapture(const platform::Error &error)
{
    mProcess.showAllWindow();
    captureDidEnd();
    mProcess.captures().clearLastCaptureMode();
    // Too little room for the capture says so, in the import's words; any
    // other failure the helper told gives its reason.
    QString message = localizedCaptureString(QStringLiteral("Failed_to_Capture"));
    // Tested before the general case, because a full disk is an error too and would otherwise get
    // the wording with a reason.
    if (KLFileImportRequest::isDiskFull(error))
        message = platform::Bundle::mainBundle().localizedString(QStringLiteral("DiskFullErrorMessage"), QString(), QStringLiteral("Import"));
    else if (error)
        message = formattedCaptureString(QStringLiteral("Failed_to_Capture_Because"), { error.localizedDescription() });
    KLAlertPresenter::post(KLAlertRequest { localizedCaptureString(QStringLiteral("Error")),
                                            message,
                                            localizedCaptureString(QStringLiteral("OK")),
                                            {},
                                            {},
                                            false });
}

// The helper's recorder waits for the user: the recording counts as
// preparing from its request, here as in the helper.
void KLCaptureResultsHandler::recordingDidEnterBlockingMode()
{
    // The state is only checked, not changed: a mismatch is logged and the helper goes on.
    if (!mProcess.recording().recording().isPreparing())
        qCWarning(lcResults).noquote() << "the helper prepares a recording this program did not ask for";
}

void KLCaptureResultsHandler::recordingDidBegin()
{
    mProcess.recording().handle(KLRecordingEvent::Begin);
    platform::NotificationCenter::defaultCenter().post(kUpdateStatusIcon, &mProcess);
}

QStringList KLCaptureResultsHandler::temporaryRecordingFolders()
{
    // absolutePath() gives the folder that contains the document, so a path /a/b/Rec yields /a/b.
    // The stored path adds a second place if there is one.
    QStringList folders { QFileInfo(recordDocumentPath()).absolutePath() };
    const QString document = KLUserDefaults::stringForKey(kRecordDocumentPathKey);
    if (!document.isEmpty())
        folders.append(QFileInfo(document).absolutePath());
    return folders;
}

// The flag decides which places count. A recording marked as temporary must lie in one of the
// temporary folders, any other in the library package; lying in the other place is not enough. The
// folder must also exist.
bool KLCaptureResultsHandler::isAcceptedRecordingFolder(const QString &folder, bool savedInTempLocation)
{
    if (!QFileInfo(folder).isDir())
        return false;
    if (!savedInTempLocation)
        return platform::FileUtilities::isInsideFolder(folder, KLAppInfo::packageLocation());
    const QStringList temporary = temporaryRecordingFolders();
    return std::any_of(temporary.cbegin(), temporary.cend(),
                       [&](const QString &place) { return platform::FileUtilities::isInsideFolder(folder, place); });
}

// Returns where the movie is once the recording has its final place. For a temporary folder
// /tmp/Rec 1.x the movie is named Rec 1.mov, the folder moves to Videos/Rec 1.x in the package,
// and the result is Original/Rec 1.mov inside it. A recording already in the library is not moved,
// and only its path is put together.
platform::Result<QString> KLCaptureResultsHandler::moviePathForRecording(const KLRecordingResult &result)
{
    const QString folder = result.recordDocumentPath;
    if (!isAcceptedRecordingFolder(folder, result.savedInTempLocation))
        return refused(QStringLiteral("a recording folder outside the recording places was refused: %1").arg(folder));
    // Only the last suffix is removed, so a folder Rec.2.x gives the name Rec.2.
    const QString name = QFileInfo(folder).completeBaseName();
    const QString movieName = name + QStringLiteral(".mov");
    if (!result.savedInTempLocation)
        return QDir(folder).filePath(kOriginalFolder + QLatin1Char('/') + movieName);
    // The movie keeps the folder's name; the folder moves into the library's videos.
    const QDir original(QDir(folder).filePath(kOriginalFolder));
    // Without a TEMP.mov the rename is skipped, so a movie that already has its name is no error.
    // QFile::rename does not overwrite, so an existing file of the new name makes the recording be
    // refused.
    if (movieName != kTemporaryMovieName && original.exists(kTemporaryMovieName)
        && !QFile::rename(original.filePath(kTemporaryMovieName), original.filePath(movieName)))
        return refused(QStringLiteral("the recording's movie could not be renamed in %1").arg(folder));
    const QString videos = QDir(KLAppInfo::packageLocation()).filePath(QStringLiteral("Videos"));
    // The result is not looked at, because a missing Videos folder makes the move below fail and
    // be reported there.
    QDir().mkpath(videos);
    const QString destination = QDir(videos).filePath(QFileInfo(folder).fileName());
    // A folder of the same name in the library is neither replaced nor merged; the recording is
    // refused and stays where it was.
    if (QFileInfo::exists(destination) || !QDir().rename(folder, destination))
        return refused(QStringLiteral("the recording could not be moved into the library: %1").arg(folder));
    return QDir(destination).filePath(kOriginalFolder + QLatin1Char('/') + movieName);
}

platform::Error KLCaptureResultsHandler::recordingDidEndWithInfo(const QVariant &value)
{
    const platform::Result<KLRecordingResult> result = KLRecordingResult::fromPropertyList(value);
    if (!result)
        return result.error();
    // The folder is moved here, but an error is not returned until the recording state has been
    // finished below.
    const platform::Result<QString> moviePath = moviePathForRecording(*result);
    // What was recorded is kept, even when its end comes unexpected.
    mProcess.recording().handle(KLRecordingEvent::Finish);
    // Two failures meet here: a path that could not be determined returns its own error, and a
    // path without a file behind it is refused. moviePathForRecording does not check that the
    // movie exists.
    if (!moviePath || !QFileInfo(*moviePath).isFile())
        return moviePath ? refused(QStringLiteral("no movie in the recording")) : moviePath.error();
    // While the program is quitting, the document is created with the last argument true, and no
    // window or browser is updated.
    if (mProcess.isTerminationInitiated()) {
        mDocuments.createMovieDocumentFromPath(*moviePath, KLCaptureDocumentCreator::kScreenRecordingDocumentType, true);
        return {};
    }
    mDocuments.createMovieDocumentFromPath(*moviePath, KLCaptureDocumentCreator::kScreenRecordingDocumentType, false);
    // showAllWindow checks the setting itself but posts its notification regardless. The test here
    // prevents that too.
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
    mProcess.recording().handle(KLRecordingEvent::Fail);
    // A value that is no map, or a map without MovieError, gives 0, which is then logged and
    // passed to the session as the code.
    const qint64 code = errorInfo.toMap().value(QStringLiteral("MovieError")).toLongLong();
    qCWarning(lcResults).noquote() << "the recording failed:" << code;
    if (const auto session = recordSession())
        session->didEndSessionWithError(code);
}

void KLCaptureResultsHandler::recordDidCancelled()
{
    mProcess.recording().handle(KLRecordingEvent::Cancel);
    if (KLUserDefaults::integerForKey(kShowKelvanoAfterCaptureKey) == 1)
        mProcess.showAllWindow();
}

void KLCaptureResultsHandler::importItems(const QVariant &paths)
{
    QStringList existing;
    const QVariantList list = paths.toList();
    for (const QVariant &path : list) {
        // Paths that no longer exist are left out without a message.
        if (QFileInfo::exists(path.toString()))
            existing.append(path.toString());
    }
    mProcess.delegate().showKelvano();
    // Called even if no path is left, so importPaths has to accept an empty list.
    mProcess.delegate().importPaths(existing);
}
