/*
 * Drives a capture from the permission check to the finished movie. A start checks camera and
 * microphone access, then the subclass builds the chain from the protected steps here: create the
 * session, set the devices, start running. Recording attaches a movie writer to the running
 * output, and the writer's reports lead to endRecording, which lets it go and tells the delegate.
 * mRecording turns true only once the writer is prepared, and mRecorder names the one writer whose
 * reports still count.
 */
#include "shared/devicecapture/KLExtDeviceSession.h"

#include "shared/devicecapture/KLExtDeviceList.h"

#include "QFCaptureKit/QFCaptureSession.h"
#include "QFCaptureKit/QFStillImageOutput.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/system/LoginSession.h"

#include <QPointer>
#include <QTimer>

#include <cmath>

using platform::Error;

namespace {

Error sessionError(qint64 code, const QString &description)
{
    return Error::make(kKLDeviceSessionErrorDomain, code, description);
}

// The check's answer: the guide opens for what was refused (3 the
// microphone, 4 the camera, 7 both); a start goes on without the microphone
// only.
void decidePermissions(bool audio, bool video, int triggerMode, const std::function<void(int, int)> &guide,
                       const std::function<void(bool)> &completion)
{
    if (audio && video) {
        completion(true);
    } else if (audio || video) {
        // Just one was refused here, so granted audio means it was the camera: guide 4, and no
        // start. With the camera granted it is guide 3, and the start goes on.
        guide(audio ? 4 : 3, triggerMode);
        completion(video);
    } else {
        guide(7, triggerMode);
        completion(false);
    }
}

// The capture stops while the login session is switched away, and starts
// again (after a new check) when it comes back.
void followLoginSession(KLExtDeviceSession &session, bool active)
{
    if (!active) {
        session.stopRunningCaptureSession();
        if (session.sessionDelegate())
            session.sessionDelegate()->sessionDidPause();
        return;
    }
    // The new check may wait for the user's answer, and the session may be gone by then.
    QPointer<KLExtDeviceSession> self(&session);
    session.startRunningCaptureSession([self](bool granted) {
        if (self && granted && self->sessionDelegate())
            self->sessionDelegate()->sessionDidResume();
    });
}

} // namespace

KLExtDeviceSession::KLExtDeviceSession()
{
    QPointer<KLExtDeviceSession> self(this);
    mLoginSession = platform::LoginSession::forThisProcess([self](bool active) {
        if (self)
            followLoginSession(*self, active);
    });
}

KLExtDeviceSession::~KLExtDeviceSession()
{
    // Subclass parts are already destroyed here, so only the plain takedown is called; stopping a
    // recording is left to the subclass destructors.
    takeCaptureDown();
}

void KLExtDeviceSession::endSession()
{
    // The login watch goes first, so that a switch back to this login session cannot start the
    // capture again.
    mLoginSession.reset();
    if (mStreamingView)
        terminateCaptureSession();
}

void KLExtDeviceSession::startStreamingInView(QFCapturePreviewProtocol *view, const QStringList &inputDeviceList)
{
    mStreamingView = view;
    mInputDeviceList = inputDeviceList;
    startRunningCaptureSession([](bool) {});
}

void KLExtDeviceSession::startTutorialVideoStreaming(QFCapturePreviewProtocol *view)
{
    mStreamingView = view;
    startCaptureSession();
}

void KLExtDeviceSession::startTutorialCaptureSession()
{
    mRecording = false;
    startCaptureSession();
}

void KLExtDeviceSession::startRunningCaptureSession(std::function<void(bool)> completion)
{
    // validateMedia answers only while the session exists, which is why a bare this is enough. If
    // the session goes away during the check, completion is not called.
    validateMedia([this, completion = std::move(completion)](bool granted) {
        if (granted) {
            mRecording = false;
            startCaptureSession();
        }
        completion(granted);
    });
}

void KLExtDeviceSession::stopRunningCaptureSession()
{
    // The recording is told to finish while the output still exists. Its end may be reported after
    // the takedown, which therefore leaves mRecorder alone, and endRecording copes with a missing
    // output.
    if (mRecording)
        stopRecording();
    takeCaptureDown();
}

void KLExtDeviceSession::terminateCaptureSession()
{
    stopRunningCaptureSession();
    // A mere stop keeps the view, so the capture can start again in it after a login switch; here
    // it is dropped for good.
    mStreamingView = nullptr;
}

void KLExtDeviceSession::setVolumeLevel(double level)
{
    // Remembered even without a capture, as each start applies it to the new session.
    mVolumeLevel = level;
    if (mCaptureSession)
        mCaptureSession->setAudioVolume(float(level));
}

unsigned KLExtDeviceSession::recordedDuration() const
{
    // Rounded to the nearest second: 12.4 gives 12 and 12.5 gives 13. Once the recording has ended
    // the writer is gone and the answer is 0.
    return mRecorder ? unsigned(std::lround(mRecorder->duration())) : 0;
}

// The latest picture as a photo, answered on the main thread; none without a
// still-image output or when the picture cannot be read.
void KLExtDeviceSession::captureImage(std::function<void(const std::optional<QImage> &)> completion)
{
    if (!mStillImageOutput) {
        completion(std::nullopt);
        return;
    }
    QPointer<KLExtDeviceSession> self(this);
    mStillImageOutput->captureWithCompletionHandler(
        [self, completion = std::move(completion)](const QByteArray &jpeg, const QVariantMap &, const Error &error) {
            // Data that cannot be decoded gives a null image, just as an error does, and both are
            // answered with none.
            QImage image = error ? QImage() : QImage::fromData(jpeg, "jpeg");
            QMetaObject::invokeMethod(
                self,
                [completion, image] {
                    if (image.isNull())
                        completion(std::nullopt);
                    else
                        completion(image);
                },
                Qt::QueuedConnection);
        });
}

// --- The capture chain --------------------------------------------------------------------------

void KLExtDeviceSession::createCaptureSession(const QString &preset)
{
    mCaptureSession = std::make_unique<QFCaptureSession>();
    mCaptureSession->setPreset(preset);
    QPointer<KLExtDeviceSession> self(this);
    // Observes this session object alone, so errors of another capture session do not arrive here.
    // The handler moves to this object's thread before it touches any state.
    mRuntimeErrors = platform::NotificationCenter::defaultCenter().addObserver(
        kQFCaptureSessionRuntimeErrorNotification, mCaptureSession.get(), [self](const platform::Notification &notification) {
            const Error error = notification.userInfo.value(kQFCaptureSessionErrorKey).value<Error>();
            QMetaObject::invokeMethod(self, [self, error] {
                if (self)
                    self->captureSessionRunTimeError(error);
            });
        });
    mOutput = std::make_shared<QFCaptureOutput>();
    mOutput->setDelegate(this);
    mOutput->setShouldEnableFrameDropping(true);
    mOutput->setPreviewOutput(mStreamingView);
    mCaptureSession->setCustomCaptureOutput(mOutput);
    if (mEnablePhotoCapture) {
        mStillImageOutput = std::make_shared<QFStillImageOutput>();
        mCaptureSession->setStillImageOutput(mStillImageOutput);
    }
}

// The chosen device is put into the capture object before the session gets it, so mVideoDevice
// must be set beforehand. Null takes the camera out of the session.
void KLExtDeviceSession::setVideoQFDevice(std::shared_ptr<QFCaptureDevice> device)
{
    mVideoInput = std::move(device);
    if (mVideoInput)
        mVideoInput->setDevice(mVideoDevice);
    if (mCaptureSession)
        mCaptureSession->setVideoCaptureDevice(mVideoInput);
}

void KLExtDeviceSession::setAudioQFDevice(std::shared_ptr<QFCaptureDevice> device)
{
    mAudioInput = std::move(device);
    if (mAudioInput)
        mAudioInput->setDevice(mAudioDevice);
    if (mCaptureSession)
        mCaptureSession->setAudioCaptureDevice(mAudioInput);
}

bool KLExtDeviceSession::usesSeparateMicrophone() const
{
    // A microphone with the same id as the camera is not added a second time. Without permission
    // the capture runs with no separate microphone.
    return mAudioDevice && isAudioPermissionGranted() && (!mVideoDevice || mAudioDevice->uniqueId != mVideoDevice->uniqueId);
}

void KLExtDeviceSession::startCaptureSessionRunning()
{
    mCaptureSession->setAudioVolume(float(mVolumeLevel));
    mCaptureSession->configure();
    mCaptureSession->startRunning();
}

void KLExtDeviceSession::takeCaptureDown()
{
    // The error observer goes first, so that stopping cannot be reported as a run-time error. The
    // preview is detached and the output drained before the objects are released. Each part is
    // checked for null, so a second call does nothing.
    mRuntimeErrors.reset();
    if (mCaptureSession) {
        mCaptureSession->stopRunning();
        mCaptureSession->cleanup();
    }
    if (mOutput) {
        mOutput->setPreviewOutput(nullptr);
        mOutput->drain();
    }
    mCaptureSession.reset();
    mOutput.reset();
    mStillImageOutput.reset();
    mVideoInput.reset();
    mAudioInput.reset();
}

// While recording, the error ends the recording and is its error; else the
// capture was interrupted.
void KLExtDeviceSession::captureSessionRunTimeError(const Error &error)
{
    if (mKeepsRunTimeError || mRecording)
        mRunTimeError = error;
    if (mRecording) {
        // The error reaches the delegate later, when the writer reports its termination:
        // endRecording then sends did-finish with mRunTimeError, followed by the interruption.
        terminateRecording();
        return;
    }
    if (mDelegate)
        mDelegate->sessionDidInterrupt();
}

// --- Recording ----------------------------------------------------------------------------------

void KLExtDeviceSession::startRecordingToPath(const QString &path, const std::function<void(PXCustomMovieFileOutput &)> &configure)
{
    // The writer needs the format of real pictures, so recording cannot start before the first one
    // has come. A refusal sends only did-finish with an error; a missing permission is named ahead
    // of a missing picture.
    const std::optional<QFFormatDescription> videoFormat = mOutput ? mOutput->videoFormatDescription() : std::nullopt;
    if (!isVideoPermissionGranted() || !videoFormat) {
        mRecording = false;
        const bool permission = !isVideoPermissionGranted();
        reportRecordingEnd(path,
                           sessionError(permission ? kKLDevicePermissionErrorCode : kKLDeviceSessionRecordDidNotStartErrorCode,
                                        permission ? QStringLiteral("The camera may not be used.")
                                                   : QStringLiteral("No picture has come from the camera yet.")),
                           false);
        return;
    }
    // Left over from the recording before, these would mark the new one as interrupted or stop it
    // at once.
    mIsTerminatedRecording = false;
    mStopWhenPrepared = false;
    if (mDelegate)
        mDelegate->captureHandlerWillStartRecordingToPath(this, path);
    mRecorder = PXCustomMovieFileOutput::create(path);
    // The subclass sets up the writer before the tracks are added, and the tracks come before
    // prepareToRecord.
    configure(*mRecorder);
    mRecorder->addVideoTrack(videoFormat).ignore("the format is the output's own");
    // The sound track depends on sound having arrived by now; otherwise the movie is made without
    // one.
    if (const std::optional<QFFormatDescription> audio = mOutput->audioFormatDescription())
        mRecorder->addAudioTrack(audio).ignore("the format is the output's own");
    mRecorder->setMetaData({});
    mRecorder->setDelegate(this, this).ignore("a context is given");
    // Recording has not begun yet: the writer answers through movieRecorderDidFinishPreparing or
    // movieRecorderDidFailWithError.
    mRecorder->prepareToRecord().ignore("a new recorder is idle");
}

void KLExtDeviceSession::movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder)
{
    // Drops the report of a writer already replaced, or of one whose capture was taken down while
    // it prepared.
    if (!mRecorder || recorder != mRecorder.get() || !mOutput)
        return;
    mRecording = true;
    mRecorder->setMinFreeDiskSpace(kKLDeviceRecordingMinimumFreeDiskSpace);
    // From here on the output has the writer to feed.
    mOutput->setCustomMovieFileOutput(mRecorder);
    if (mDelegate)
        mDelegate->captureHandlerDidStartRecordingToPath(this, mRecorder->outputFilePath());
    // A stop asked for during preparation is carried out only now, after did-start, so the
    // delegate sees a start before the end.
    if (mStopWhenPrepared)
        stopRecording();
}

void KLExtDeviceSession::stopRecording()
{
    if (!mRecorder)
        return;
    // A recording already ending (a second stop, the session going) ends
    // once; one still preparing ends as soon as it has begun.
    if (mRecorder->status() == PXCustomMovieFileOutput::Recording)
        mRecorder->finishRecording().ignore("a recorder that failed has said so");
    else if (mRecorder->status() == PXCustomMovieFileOutput::Preparing)
        mStopWhenPrepared = true;
}

void KLExtDeviceSession::terminateRecording()
{
    // Set even when the writer is already finishing, so that its normal end is then reported as an
    // interruption too.
    mIsTerminatedRecording = true;
    if (mRecorder && mRecorder->status() == PXCustomMovieFileOutput::Recording)
        mRecorder->terminateRecording().ignore("a recorder that failed has said so");
}

void KLExtDeviceSession::movieRecorderDidFinishRecording(PXCustomMovieFileOutput *recorder)
{
    endRecording(recorder, mRunTimeError, mIsTerminatedRecording);
}

void KLExtDeviceSession::movieRecorderDidFailWithError(PXCustomMovieFileOutput *recorder, const Error &error)
{
    if (!mRecording && mRecorder && recorder == mRecorder.get()) {
        // The movie could not even be begun (its file not made): the recording did not start.
        std::shared_ptr<PXCustomMovieFileOutput> failed = std::move(mRecorder);
        // The writer is still inside its own report, so the timer's lambda holds the last
        // reference until the next turn of the event loop.
        QTimer::singleShot(0, this, [failed] {});
        reportRecordingEnd(failed->outputFilePath(), error, false);
        return;
    }
    // A run-time error of the capture came first and is the likelier cause, so it takes precedence
    // over the writer's own.
    endRecording(recorder, mRunTimeError ? mRunTimeError : error, mIsTerminatedRecording);
}

void KLExtDeviceSession::movieRecorderDidTerminate(PXCustomMovieFileOutput *recorder)
{
    endRecording(recorder,
                 mRunTimeError ? mRunTimeError
                               : sessionError(kKLDeviceSessionFrameChangeErrorCode, QStringLiteral("The recording was ended.")),
                 true);
}

// Each recording ends once, and only a recording that had begun: a report of
// a writer still preparing, or of one already let go, is dropped.
void KLExtDeviceSession::endRecording(PXCustomMovieFileOutput *recorder, const Error &error, bool interrupted)
{
    if (!mRecording || !mRecorder || recorder != mRecorder.get())
        return;
    // Cleared before the delegate is told, so that a second report of the same writer is dropped
    // and the delegate finds the session no longer recording.
    mRecording = false;
    if (mOutput)
        mOutput->setCustomMovieFileOutput(nullptr);
    const QString path = mRecorder->outputFilePath();
    // This runs inside the writer's own report: it goes on the next turn.
    std::shared_ptr<PXCustomMovieFileOutput> ended = std::move(mRecorder);
    QTimer::singleShot(0, this, [ended] {});
    // The error may be the kept run-time error itself, which is let go here.
    const Error ending = error;
    // A session that keeps its run-time error still has it after the recording; otherwise it is
    // cleared so the next recording does not end with it.
    if (!mKeepsRunTimeError)
        mRunTimeError = {};
    reportRecordingEnd(path, ending, interrupted);
}

void KLExtDeviceSession::reportRecordingEnd(const QString &path, const Error &error, bool interrupted)
{
    if (mDelegate)
        mDelegate->captureHandlerDidFinishRecordingToPath(this, path, error);
    // The delegate is checked again because its finish handler may have removed itself.
    if (interrupted && mDelegate)
        mDelegate->sessionDidInterrupt();
}

bool KLExtDeviceSession::isAudioPermissionGranted() const
{
    return mPermissions->audioStatus() == KLMediaPermissions::Authorized;
}

bool KLExtDeviceSession::isVideoPermissionGranted() const
{
    return mPermissions->videoStatus() == KLMediaPermissions::Authorized;
}

// Asks for the camera first and the microphone second, so two requests never overlap. The
// microphone matters only if the selected one is in the session's input list; if not, it counts as
// granted. The trigger mode is 0 when the user had not decided before this check and 1 otherwise:
// with the camera authorized and the microphone denied earlier, the guide gets media 3 and mode 1.
void KLExtDeviceSession::validateMedia(std::function<void(bool)> completion)
{
    QPointer<KLExtDeviceSession> self(this);
    auto afterCamera = [self, completion](bool video, int triggerMode) {
        if (!self)
            return;
        const QString microphone = platform::UserDefaults::standardUserDefaults().stringForKey(kSelectedMicrophoneDeviceId);
        const bool needed = self->mInputDeviceList.contains(microphone);
        const KLMediaPermissions::Status audio = self->mPermissions->audioStatus();
        if (!needed || audio == KLMediaPermissions::Authorized) {
            decidePermissions(true, video, triggerMode, self->guide(), completion);
            return;
        }
        const int mode = audio == KLMediaPermissions::NotDetermined ? 0 : triggerMode;
        self->mPermissions->requestAudio([self, video, mode, completion](bool granted) {
            if (self)
                decidePermissions(granted, video, mode, self->guide(), completion);
        });
    };
    const KLMediaPermissions::Status video = mPermissions->videoStatus();
    if (video == KLMediaPermissions::Authorized) {
        afterCamera(true, 1);
        return;
    }
    const int triggerMode = video == KLMediaPermissions::NotDetermined ? 0 : 1;
    mPermissions->requestVideo([afterCamera, triggerMode](bool granted) { afterCamera(granted, triggerMode); });
}

// The permission guide for this session's kind: 1 webcam recording, 2 phone.
std::function<void(int, int)> KLExtDeviceSession::guide() const
{
    // The guide is captured by value, so the returned function does not depend on the session, and
    // it does nothing if no guide was set.
    return [guide = mPermissionGuide, sessionType = deviceType() == 2 ? 1 : 2](int media, int triggerMode) {
        if (guide)
            guide(sessionType, media, triggerMode);
    };
}
