#include "helper/recording/KLSoundInputAudioInputRecorder.h"

#include "RecordingAudioFormat.h"
#include "RecordingLog.h"
#include "helper/recording/KLRecordingKeys.h"

#include "QFCoreAudioKit/AudioDeviceList.h"

namespace {

std::mutex gMicrophoneLock;

} // namespace

KLSoundInputAudioInputRecorder::KLSoundInputAudioInputRecorder()
    : KLAudioInputRecorder(kRecordingQueueLabel, kWritingQueueLabel, gMicrophoneLock)
{
}

bool KLSoundInputAudioInputRecorder::isPresent(const QVariantMap &settings)
{
    return AudioDeviceList(true).getDeviceIdForDeviceWithUID(settings.value(kSelectedAudioDeviceUIDKey).toString())
        != kAudioDeviceUnknown;
}

KLAudioInputRecorder::AudioSettings KLSoundInputAudioInputRecorder::audioSettingsForRecordingDevice(quint32 deviceId)
{
    return recordingAudioFormat(deviceId, true, 0);
}

bool KLSoundInputAudioInputRecorder::prepareWithSettings(const QVariantMap &settings)
{
    const QString uid = settings.value(kSelectedAudioDeviceUIDKey).toString();
    const AudioDeviceID device = AudioDeviceList(true).getDeviceIdForDeviceWithUID(uid);
    if (device == kAudioDeviceUnknown) {
        qCWarning(lcRecording).noquote() << "no microphone" << uid;
        return false;
    }
    const quint32 formatDevice = quint32(settings.value(kRecordAudioDeviceListKey).toLongLong());
    setDevice(uid, false, audioSettingsForRecordingDevice(formatDevice ? formatDevice : device), QStringLiteral("Microphone"));
    return true;
}
