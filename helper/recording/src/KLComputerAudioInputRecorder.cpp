/*
 * Records the computer's sound as one track on top of KLAudioInputRecorder, and watches whether
 * the virtual audio device stays visible. prepareWithSettings picks the device and starts the
 * watch. A change of the device's property or a failed stream leads to checkDevice, which tells
 * the delegate of the loss.
 */
#include "helper/recording/KLComputerAudioInputRecorder.h"

#include "RecordingAudioFormat.h"
#include "RecordingLog.h"
#include "helper/recording/KLRecordingErrors.h"
#include "helper/recording/KLRecordingKeys.h"

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "SonvexAudio/QFAudioPlugin.h"
#include "platform/foundation/Dispatch.h"
#include "shared/utilities/KLAudioDriverHandler.h"

namespace {

// A mutex cannot be copied, so the recorders of this type all share this one object through their
// base class.
std::mutex gComputerAudioLock;

} // namespace

KLComputerAudioInputRecorder::KLComputerAudioInputRecorder()
    : KLAudioInputRecorder(kRecordingQueueLabel, kWritingQueueLabel, gComputerAudioLock)
{
}

// Recording and watching end while the object is whole, since the listener calls into it. Clearing
// *mSelf then turns checks still queued by streamFailed into no-ops.
KLComputerAudioInputRecorder::~KLComputerAudioInputRecorder()
{
    stopRecording();
    stopMonitoringDeviceHide();
    *mSelf = nullptr;
}

KLAudioInputRecorder::AudioSettings KLComputerAudioInputRecorder::audioSettingsForRecordingDevice(quint32 deviceId)
{
    return recordingAudioFormat(deviceId, false, 2);
}

bool KLComputerAudioInputRecorder::prepareWithSettings(const RecordingSetup &setup)
{
    // A recording without the computer's sound counts as prepared, with no device set and no watch
    // begun.
    mRequested = setup.recordsComputerAudio;
    if (!mRequested)
        return true;
    // The virtual device is loaded for a recording and unloaded after it:
    // between recordings (when the assistant is shown) it is not there, and
    // the assistant could name it by neither its identifier nor its number.
    if (KLAudioDriverHandler::isDriverHidden() && !KLAudioDriverHandler::prepare())
        qCWarning(lcRecording) << "the virtual audio device could not be offered again";
    const QString &uid = setup.computerAudioDeviceUid;
    const QString recorded = uid.isEmpty() ? kVirtualAudioDeviceName : uid;
    const AudioDeviceID device = AudioDeviceList(false).getDeviceIdForDeviceWithUID(recorded);
    if (device == kAudioDeviceUnknown) {
        qCWarning(lcRecording).noquote() << "no device carries the computer's sound:" << recorded;
        return false;
    }
    // The format may come from another device than the one recorded. A number of 0 falls back to
    // the recorded device: with outputDeviceId unset and computerAudioDeviceId 0, value_or gives 0
    // and the format is that of device.
    const quint32 formatDevice = setup.outputDeviceId.value_or(setup.computerAudioDeviceId);
    setDevice(recorded, true, audioSettingsForRecordingDevice(formatDevice ? formatDevice : device), kComputerAudioTrackTitle);
    monitorDeviceHiding();
    return true;
}

void KLComputerAudioInputRecorder::monitorDeviceHiding()
{
    // Preparing twice would otherwise leave the first listener registered with nobody holding its
    // number.
    stopMonitoringDeviceHide();
    mHideListener = sonvexaudio::QFAudioPlugin::GetInstance().AddPropertyListener(
        sonvexaudio::kDeviceObject, { sonvexaudio::kCustomVisible }, [this](sonvexaudio::AudioObjectID, const sonvexaudio::PropertyChanges &) {
            checkDevice();
        });
}

void KLComputerAudioInputRecorder::stopMonitoringDeviceHide()
{
    if (mHideListener)
        sonvexaudio::QFAudioPlugin::GetInstance().RemovePropertyListener(mHideListener);
    mHideListener = 0;
}

void KLComputerAudioInputRecorder::streamFailed(const platform::Error &error)
{
    KLAudioInputRecorder::streamFailed(error);
    // The recorder may be gone when the main thread gets here, so the task holds only a weak
    // pointer.
    platform::dispatchMain([self = std::weak_ptr(mSelf)] {
        if (const auto alive = self.lock(); alive && *alive)
            (*alive)->checkDevice();
    });
}

// Gone or suspended, the device carries no sound: the recording cannot go on.
void KLComputerAudioInputRecorder::checkDevice()
{
    // Without a listener there is no watch, and mInterrupted limits the message to one.
    if (!mHideListener || mInterrupted || !delegate())
        return;
    sonvexaudio::PropertyData visible;
    const sonvexaudio::Status status = sonvexaudio::QFAudioPlugin::GetInstance().GetPropertyData(
        sonvexaudio::kDeviceObject, { sonvexaudio::kCustomVisible }, {}, sonvexaudio::PropertyData::kValueSize, visible);
    // A failed read does not prove the device hidden; only a value that was read and differs from
    // "1" interrupts.
    if (status != sonvexaudio::kNoError || visible.value() == QStringLiteral("1"))
        return;
    // Set before the delegate is called, because the delegate may stop this recorder from within
    // the call.
    mInterrupted = true;
    delegate()->didInterruptRecording(KLRecordingErrors::driverHidden());
}

void KLComputerAudioInputRecorder::cleanup()
{
    stopMonitoringDeviceHide();
    KLAudioInputRecorder::cleanup();
}
