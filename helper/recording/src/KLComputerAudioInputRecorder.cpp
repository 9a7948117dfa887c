#include "helper/recording/KLComputerAudioInputRecorder.h"

#include "RecordingAudioFormat.h"
#include "RecordingLog.h"
#include "helper/recording/KLRecordingErrors.h"
#include "helper/recording/KLRecordingKeys.h"

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "platform/foundation/Dispatch.h"
#include "platform/sound/SoundDeviceDirectory.h"
#include "platform/sound/SoundServer.h"
#include "shared/utilities/KLAudioDriverHandler.h"

#include <algorithm>

namespace {

std::mutex gComputerAudioLock;

} // namespace

KLComputerAudioInputRecorder::KLComputerAudioInputRecorder()
    : KLAudioInputRecorder(kRecordingQueueLabel, kWritingQueueLabel, gComputerAudioLock)
{
}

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

bool KLComputerAudioInputRecorder::prepareWithSettings(const QVariantMap &settings)
{
    mRequested = settings.value(kRecordSystemAudioKey).toLongLong() != 0;
    if (!mRequested)
        return true;
    // The virtual device is loaded for a recording and unloaded after it:
    // between recordings (when the assistant is shown) it is not there, and
    // the assistant could name it by neither its identifier nor its number.
    if (KLAudioDriverHandler::isDriverHidden() && !KLAudioDriverHandler::prepare())
        qCWarning(lcRecording) << "the virtual audio device could not be offered again";
    const QString uid = settings.value(kSystemAudioDeviceUIdKey).toString();
    const QString recorded = uid.isEmpty() ? kVirtualAudioDeviceName : uid;
    const AudioDeviceID device = AudioDeviceList(false).getDeviceIdForDeviceWithUID(recorded);
    if (device == kAudioDeviceUnknown) {
        qCWarning(lcRecording).noquote() << "no device carries the computer's sound:" << recorded;
        return false;
    }
    const QString formatKey = settings.contains(kRecordOutputDeviceIdKey) ? kRecordOutputDeviceIdKey : kSystemAudioDeviceIdKey;
    const quint32 formatDevice = quint32(settings.value(formatKey).toLongLong());
    setDevice(recorded, true, audioSettingsForRecordingDevice(formatDevice ? formatDevice : device), QStringLiteral("Computer Audio"));
    monitorDeviceHiding();
    return true;
}

void KLComputerAudioInputRecorder::monitorDeviceHiding()
{
    stopMonitoringDeviceHide();
    platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> directory = platform::SoundServer::shared().openDeviceDirectory();
    if (!directory) {
        qCWarning(lcRecording).noquote() << "the virtual device is not watched:" << directory.error().localizedDescription();
        return;
    }
    mHideWatch = std::move(directory).value();
    mHideWatch->setEventHandler([this](const platform::SoundDeviceEvent &event) {
        if (event.direction == platform::SoundDirection::Output && event.kind != platform::SoundDeviceEvent::DeviceAdded)
            checkDevice();
    });
}

void KLComputerAudioInputRecorder::stopMonitoringDeviceHide()
{
    mHideWatch.reset();
}

void KLComputerAudioInputRecorder::streamFailed(const platform::Error &error)
{
    KLAudioInputRecorder::streamFailed(error);
    platform::dispatchMain([self = std::weak_ptr(mSelf)] {
        if (const auto alive = self.lock(); alive && *alive)
            (*alive)->checkDevice();
    });
}

// Gone or suspended, the device carries no sound: the recording cannot go on.
void KLComputerAudioInputRecorder::checkDevice()
{
    if (!mHideWatch || mInterrupted || !delegate())
        return;
    const platform::Result<QList<platform::SoundDevice>> outputs = mHideWatch->devices(platform::SoundDirection::Output);
    if (!outputs)
        return;
    const auto device = std::find_if(outputs->begin(), outputs->end(), [this](const platform::SoundDevice &d) { return d.name == deviceUid(); });
    if (device != outputs->end() && !device->suspended)
        return;
    mInterrupted = true;
    delegate()->didInterruptRecording(KLRecordingErrors::driverHidden());
}

void KLComputerAudioInputRecorder::cleanup()
{
    stopMonitoringDeviceHide();
    KLAudioInputRecorder::cleanup();
}
