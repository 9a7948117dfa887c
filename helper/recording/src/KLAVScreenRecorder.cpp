/*
 * Chooses between two screen recorders, one based on a capture session and one on an asset writer,
 * and stands in front of the chosen one. prepareWithSettings() makes the choice and must come
 * first: until then recorder() is null and the control calls do nothing. Afterwards the calls are
 * passed to the chosen recorder, whose delegate is this object, and its finish is reported on to
 * mDelegate with this object as the sender.
 */
#include "helper/recording/KLAVScreenRecorder.h"

#include "RecordingLog.h"
#include "helper/recording/KLCustomScreenRecorder.h"
#include "helper/recording/KLDefaultScreenRecorder.h"
#include "helper/recording/KLRecordingKeys.h"
#include "helper/recording/KLSoundInputAudioInputRecorder.h"

#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

namespace {

constexpr qint64 kHighFrameRate = 60;
constexpr int kCameraFrameRate = 30;

} // namespace

KLAVScreenRecorder::KLAVScreenRecorder() = default;

KLAVScreenRecorder::~KLAVScreenRecorder() = default;

// All three conditions must hold. Sizes are compared by area, not side by side: against a
// threshold of 3840 × 2160, an output of 2560 × 3240 has the same 8,294,400 pixels and passes,
// though it is narrower. At 59 frames a second no size passes.
bool KLAVScreenRecorder::choosesCaptureSession(qint64 framesPerSecond, const QSizeF &outputSize, const QSizeF &threshold, bool is4KSystem)
{
    const double area = double(outputSize.width()) * double(outputSize.height());
    const double thresholdArea = double(threshold.width()) * double(threshold.height());
    return framesPerSecond >= kHighFrameRate && area >= thresholdArea && is4KSystem;
}

RecordingSetup KLAVScreenRecorder::captureSessionSettings(const RecordingSetup &setup)
{
    RecordingSetup copy = setup;
    // Beside a camera the screen is held to the camera's rate: a setup of 60 frames a second is
    // recorded at 30. The caller's setup stays unchanged.
    if (setup.withCamera)
        copy.framesPerSecond = kCameraFrameRate;
    return copy;
}

bool KLAVScreenRecorder::prepareWithSettings(const RecordingSetup &setup, bool screenRecorderAudio)
{
    // A microphone this machine does not have (none at all, or the one chosen
    // has gone) leaves the screen and the computer's sound to be recorded.
    if (screenRecorderAudio && !KLSoundInputAudioInputRecorder::isPresent(setup)) {
        qCInfo(lcRecording).noquote() << "no microphone" << setup.microphoneUid
                                      << "here; the recording goes on without one";
        screenRecorderAudio = false;
    }
    // Decided on the setup's own rate, before captureSessionSettings() lowers it. A 60 frame
    // recording with a camera can therefore qualify here; judged by its lowered rate of 30 it
    // never would.
    const bool captureSession = choosesCaptureSession(setup.framesPerSecond, setup.outputSize, KLUserDefaults::highResRecordDimensionThreshold(), QFAppleDevice::is4KSystem());
    if (KLValue::shouldEnableLogs())
        qCInfo(lcRecording, "customRecording: %d", captureSession ? 0 : 1);
    if (captureSession) {
        // Reported with the finished movie under kToggleSupportKey; set only on this path.
        mRequiresToggle = true;
        mDefaultScreenRecorder = std::make_unique<KLDefaultScreenRecorder>();
        mDefaultScreenRecorder->setDelegate(this);
        return mDefaultScreenRecorder->prepareWithSettings(captureSessionSettings(setup), screenRecorderAudio);
    }
    mCustomScreenRecorder = std::make_unique<KLCustomScreenRecorder>();
    mCustomScreenRecorder->setDelegate(this);
    // Handed over before the preparation, and only to this recorder; the value has to be chosen
    // before prepareWithSettings() is called.
    mCustomScreenRecorder->setUseExternalTimeline(mUseExternalTimeline);
    return mCustomScreenRecorder->prepareWithSettings(setup, screenRecorderAudio);
}

// A borrowed pointer, null before the preparation; ownership stays with the two members.
KLScreenRecorder *KLAVScreenRecorder::recorder() const
{
    if (mDefaultScreenRecorder)
        return mDefaultScreenRecorder.get();
    return mCustomScreenRecorder.get();
}

void KLAVScreenRecorder::recordVideoToPath(const QString &path)
{
    if (KLScreenRecorder *chosen = recorder())
        chosen->recordVideoToPath(path);
}

void KLAVScreenRecorder::stopRecording()
{
    if (KLScreenRecorder *chosen = recorder())
        chosen->stopRecording();
}

void KLAVScreenRecorder::cancel()
{
    if (KLScreenRecorder *chosen = recorder())
        chosen->cancel();
}

void KLAVScreenRecorder::pauseRecording()
{
    if (KLScreenRecorder *chosen = recorder())
        chosen->pauseRecording();
}

void KLAVScreenRecorder::resumeRecording()
{
    if (KLScreenRecorder *chosen = recorder())
        chosen->resumeRecording();
}

void KLAVScreenRecorder::setStartTime(qint64 time)
{
    // The asset-writer recorder first, as its session starts from outside.
    if (mCustomScreenRecorder)
        mCustomScreenRecorder->setStartTime(time);
    else if (mDefaultScreenRecorder)
        mDefaultScreenRecorder->setStartTime(time);
}

void KLAVScreenRecorder::captureHandlerDidStartSessionWithoutOutsideTime(qint64 time)
{
    if (mStartedWithoutOutsideTime)
        mStartedWithoutOutsideTime(time);
}

// The two start notices end here; mDelegate is not told of them.
void KLAVScreenRecorder::captureHandlerWillStartRecordingToPath(KLScreenRecorder &, const QString &)
{
}

void KLAVScreenRecorder::captureHandlerDidStartRecordingToPath(KLScreenRecorder &, const QString &)
{
}

void KLAVScreenRecorder::captureHandlerDidFinishRecordingToPath(KLScreenRecorder &, const QString &path, const QVariantMap &info,
                                                                const platform::Error &error, const platform::Error &interruptionError)
{
    QVariantMap decorated = info;
    // Added to a copy of the recorder's info, replacing a value already under that key. Both
    // errors pass through unchanged.
    decorated.insert(kToggleSupportKey, mRequiresToggle);
    if (mDelegate)
        mDelegate->captureHandlerDidFinishRecordingToPath(*this, path, decorated, error, interruptionError);
}
