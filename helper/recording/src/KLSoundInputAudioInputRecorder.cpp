/*
 * Finds the microphone named by a recording setup through its UID, works out the audio format and
 * hands both to the base recorder.
 */
#include "helper/recording/KLSoundInputAudioInputRecorder.h"

#include "RecordingAudioFormat.h"
#include "RecordingLog.h"
#include "helper/recording/KLRecordingKeys.h"

#include "QFCoreAudioKit/AudioDeviceList.h"

namespace {

// One lock for the whole process, handed to every recorder made here.
std::mutex gMicrophoneLock;

} // namespace

KLSoundInputAudioInputRecorder::KLSoundInputAudioInputRecorder()
    : KLAudioInputRecorder(kRecordingQueueLabel, kWritingQueueLabel, gMicrophoneLock)
{
}

bool KLSoundInputAudioInputRecorder::isPresent(const RecordingSetup &setup)
{
    // The device list is built anew on each call, so the answer holds only for that moment.
    return AudioDeviceList(true).getDeviceIdForDeviceWithUID(setup.microphoneUid)
        != kAudioDeviceUnknown;
}

KLAudioInputRecorder::AudioSettings KLSoundInputAudioInputRecorder::audioSettingsForRecordingDevice(quint32 deviceId)
{
    return recordingAudioFormat(deviceId, true, 0);
}

bool KLSoundInputAudioInputRecorder::prepareWithSettings(const RecordingSetup &setup)
{
    const QString &uid = setup.microphoneUid;
    const AudioDeviceID device = AudioDeviceList(true).getDeviceIdForDeviceWithUID(uid);
    if (device == kAudioDeviceUnknown) {
        qCWarning(lcRecording).noquote() << "no microphone" << uid;
        return false;
    }
    const quint32 formatDevice = setup.microphoneFormatDevice;
    // A nonzero format device supplies the format in place of the microphone, while the UID still
    // names the microphone as the source.
    setDevice(uid, false, audioSettingsForRecordingDevice(formatDevice ? formatDevice : device), kMicrophoneTrackTitle);
    return true;
}
