// The controller's recordings: the free-space check, the document folder,
// the recording state (status bit, sleep, elapsed time), the stop from the
// screen, from outside and from the computer going to sleep, and the end:
// a movie document, or the folder removed, and the message.
#include "app/devicecapture/KLExternalDeviceCaptureController.h"

#include "app/devicecapture/KLDeviceRecordingEnd.h"
#include "app/devicecapture/KLExternalDeviceCaptureScreen.h"
#include "app/devicecapture/KLMicrophoneMenu.h"

#include "KLDeviceCaptureLogging.h"
#include "KLDeviceCaptureStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/devicecapture/KLExtDeviceSession.h"
#include "shared/documents/KLDocumentInfo.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/utilities/NSStringServices.h"

#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"

#include "platform/foundation/Error.h"
#include "platform/system/SleepWatch.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

namespace {

QString videosFolder()
{
    return KLAppInfo::packageLocation() + u'/' + kVideoFolderName;
}

// The document folder of a movie "<folder>/Original/<name>.mov".
QString documentFolderOfMovie(const QString &moviePath)
{
    if (moviePath.isEmpty())
        return {};
    // The first absolutePath() drops the file name, the second drops "Original":
    // "/v/Clip/Original/a.mov" gives "/v/Clip/Original" and then "/v/Clip".
    return QFileInfo(QFileInfo(moviePath).absolutePath()).absolutePath();
}

// A summary from the start, so that a recording the program did not live
// to finish is still listed, movie and all, when the library next opens.
void writeInterruptedSummary(const QString &documentFolder, qint32 documentType)
{
    KLDocumentInfo info;
    // Only the last suffix is cut off, so a folder "Clip 1.2.ext" is named "Clip 1.2".
    info.setDocumentName(QFileInfo(documentFolder).completeBaseName());
    info.setDocumentCreationDate(QDateTime::currentDateTime());
    info.setDocumentType(documentType);
    info.setDocumentMediaType(kMovieMediaType);
    if (const platform::Error error = info.writeSummaryAtPath(documentFolder); !error.isNull())
        qCWarning(lcDeviceCapture).noquote() << "the recording's summary could not be written:"
                                             << error.localizedDescription();
}

// Whether less than the least space for a recording is free; not when the
// free space cannot be read.
bool isDiskFull(const KLExternalDeviceCaptureController::FreeSpaceProbe &probe)
{
    const std::optional<qint64> free = probe ? probe() : std::nullopt;
    if (!free) {
        qCWarning(lcDeviceCapture).noquote() << "Error while obtaining free space!" << KLAppInfo::packageLocation();
        return false;
    }
    // Exactly the minimum still counts as enough.
    return *free < KLExternalDeviceCaptureController::kMinimumSpaceForRecording;
}

void showRecordingAlert(const QString &informativeKey, const QVariantList &arguments)
{
    // An empty key stands for an end that needs no message.
    if (informativeKey.isEmpty())
        return;
    KLAlertPresenter::show({ localizedDeviceCaptureString(QStringLiteral("Recording_Stopped_title")),
                             formattedDeviceCaptureString(informativeKey, arguments),
                             localizedDeviceCaptureString(QStringLiteral("OK")),
                             {},
                             {} });
}

} // namespace

void KLExternalDeviceCaptureController::recordVideo()
{
    mMenu->close();
    if (mCapturing || !mSession)
        return;
    // After a stop, mRecordingStarted is already false while isRecording() may still be true. A
    // click then goes to stopRecording(), which returns at once, and no second recording is
    // started over the first.
    if (isRecording() || mRecordingStarted)
        stopRecording();
    else
        startRecording();
}

void KLExternalDeviceCaptureController::startRecording()
{
    // The recording state is entered before the checks, so a full disk or a closed library can
    // leave through finishRecording() like a recording that failed later: it restores the screen
    // and shows the message. Both pass an empty path, as no folder has been made yet.
    didStartRecording();
    // Clears a cancel left from before, which would otherwise discard the new movie.
    mDiscardRecording = false;
    if (isDiskFull(mFreeSpace)) {
        finishRecording({}, platform::Error::make(kKLDeviceSessionErrorDomain, KLDeviceRecordingEnd::kDiskFullErrorCode, QStringLiteral("There is not enough free space to record.")));
        return;
    }
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    const QString folder = organizer ? organizer->newDocumentPath(true) : QString();
    if (folder.isEmpty()) {
        finishRecording({}, platform::Error::make(kKLDeviceSessionErrorDomain, kKLDeviceSessionRecordDidNotStartErrorCode, QStringLiteral("The library is not open.")));
        return;
    }
    qCInfo(lcDeviceCapture).noquote() << "the camera records into" << folder;
    mSession->recordVideoToPath(KLOrganizerHandler::movieDocumentPath(folder));
}

void KLExternalDeviceCaptureController::didStartRecording()
{
    mRecordingStarted = true;
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::ExternalDeviceRecording);
    QPointer<KLExternalDeviceCaptureController> self(this);
    mSleepWatch = platform::SleepWatch::start([self](bool sleeping) {
        if (self && sleeping)
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->stopRecording();
            });
    });
    mScreen->setRecordingLook(true);
    mScreen->captureButton()->hide();
    mScreen->snapshotSeparator()->hide();
    mScreen->audioMenuButton()->hide();
    mScreen->videoRecordedTimeLabel()->show();
    // Needed after the buttons are hidden: the panel shrinks to those left and is placed again.
    mScreen->layoutViews();
    updateRecordDuration();
    mSleepActivity = QFAppleDevice::beginSleepDisabledActivity(kSleepActivityReason);
}

void KLExternalDeviceCaptureController::willStopRecording()
{
    // Runs once for each recording. stopRecording() calls it first and finishRecording() calls it
    // again when the session reports the end; the second call finds the flag cleared and returns.
    // If the session ends by itself, the call from finishRecording() does the work.
    if (!std::exchange(mRecordingStarted, false))
        return;
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::ExternalDeviceRecording);
    mSleepWatch.reset();
    // The stored activity is emptied as it is handed over, so it cannot be ended twice.
    if (mSleepActivity)
        QFAppleDevice::endSystemActivity(*std::exchange(mSleepActivity, std::nullopt));
    mScreen->setRecordingLook(false);
    // Without a session the photo button and its separator stay hidden.
    const bool stills = mSession && mSession->enablePhotoCapture();
    mScreen->captureButton()->setVisible(stills);
    mScreen->snapshotSeparator()->setVisible(stills);
    mScreen->audioMenuButton()->show();
    mScreen->videoRecordedTimeLabel()->hide();
    mRecordingTimer.stop();
    mScreen->layoutViews();
}

void KLExternalDeviceCaptureController::stopRecording()
{
    if (!mRecordingStarted)
        return;
    postUsageEvent(QStringLiteral("Recording"), QStringLiteral("External-Device-Record"),
                   QStringLiteral("BuiltIn-Camera-Count"), QStringLiteral("Camera-Count"));
    // The screen and the flag are put back before the session is told to stop, so they do not wait
    // for the movie to be completed. The document itself is made later, in finishRecording().
    willStopRecording();
    if (mSession)
        mSession->stopRecording();
}

void KLExternalDeviceCaptureController::finalizeRecordingWithCompletionHandler(std::function<void(bool)> handler)
{
    // Stored before the stop, so it is in place when the end is reported; finishRecording() is
    // what calls it.
    mRecordingStopped = std::move(handler);
    stopRecording();
}

void KLExternalDeviceCaptureController::canceDeviceRecording()
{
    if (!mRecordingStarted && !isRecording())
        return;
    // Set before the stop, as finishRecording() reads it to decide about the movie. It also takes
    // effect on a recording that is already stopping, where stopRecording() itself does nothing
    // more.
    mDiscardRecording = true;
    stopRecording();
}

unsigned KLExternalDeviceCaptureController::deviceRecordDuration() const
{
    return mSession ? mSession->recordedDuration() : 0;
}

void KLExternalDeviceCaptureController::updateRecordDuration()
{
    mScreen->videoRecordedTimeLabel()->setText(NSStringServices::timeFormatFromInterval(deviceRecordDuration()));
}

void KLExternalDeviceCaptureController::captureHandlerWillStartRecordingToPath(KLExtDeviceSession *,
                                                                               const QString &path)
{
    const QString folder = documentFolderOfMovie(path);
    // mkpath() makes the "Original" folder and the document folder above it in one go, which has
    // to happen before the summary is written into the latter. A failure is only logged.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        qCWarning(lcDeviceCapture).noquote() << "the recording's folder could not be made:" << folder;
    writeInterruptedSummary(folder, mDeviceTypeMode == kCameraDevice ? kCameraRecording : kDeviceRecording);
}

void KLExternalDeviceCaptureController::captureHandlerDidStartRecordingToPath(KLExtDeviceSession *, const QString &)
{
    QPointer<KLExternalDeviceCaptureController> self(this);
    QTimer::singleShot(250, this, [self] {
        // The recording may have been stopped within these 250 milliseconds; the timer would then
        // run on with nothing to show.
        if (!self || !self->mRecordingStarted)
            return;
        self->updateRecordDuration();
        self->mRecordingTimer.start();
    });
}

void KLExternalDeviceCaptureController::captureHandlerDidFinishRecordingToPath(KLExtDeviceSession *,
                                                                               const QString &path,
                                                                               const platform::Error &error)
{
    QPointer<KLExternalDeviceCaptureController> self(this);
    // Put off to the event loop because finishRecording() may tear down the session, which is
    // still in the middle of this call. Path and error are copied for the same reason: they have
    // to outlast it.
    QTimer::singleShot(0, this, [self, path, error] {
        if (self)
            self->finishRecording(path, error);
    });
}

void KLExternalDeviceCaptureController::finishRecording(const QString &path, const platform::Error &error)
{
    willStopRecording();
    const std::optional<qint64> code = error.isNull() ? std::nullopt : std::optional<qint64>(error.code());
    // The decision rests on four facts: whether the movie file exists, the error code if there is
    // one, whether the device is something other than a camera, and whether the recording was
    // cancelled.
    const KLDeviceRecordingEnd::Outcome outcome = KLDeviceRecordingEnd::outcome(
        !path.isEmpty() && QFileInfo(path).isFile(), code, mDeviceTypeMode != kCameraDevice, mDiscardRecording);
    const QString folder = documentFolderOfMovie(path);
    qCInfo(lcDeviceCapture).noquote() << "the camera recording ended" << (outcome.keepMovie ? "as a movie document:" : "without a document:")
                                      << (error.isNull() ? QStringLiteral("stopped") : error.localizedDescription());
    if (outcome.keepMovie) {
        mIsDirty = true;
        KLEngine::sharedEngine().createMovieDocumentFromPath(folder, mDeviceTypeMode == kCameraDevice ? kCameraRecording : kDeviceRecording);
    } else if (!folder.isEmpty()) {
        KLDeviceRecordingEnd::removeDocumentFolder(folder, videosFolder());
    }
    // Only an end with an error takes the session down; after a normal stop it is kept here for
    // the next recording.
    if (code) {
        tearDownSession();
        showRecordingAlert(outcome.informativeKey, outcome.informativeArguments);
    }
    // The member is emptied before the call, so the handler runs once and may store a new one.
    if (mRecordingStopped)
        std::exchange(mRecordingStopped, {})(true);
    mDiscardRecording = false;
    finalizeCapture();
}
