#pragma once

#include "helper/recording/KLAudioInputRecorder.h"

// The microphone of the asset-writer recorder ("SelectedAudioDeviceUID"), in
// the format of its device ("RecordAudioDeviceList"): all its channels, at
// its rate up to 48 kHz.
class KLSoundInputAudioInputRecorder : public KLAudioInputRecorder
{
public:
    inline static const QString kRecordingQueueLabel = QStringLiteral("com.quenfield.pixmosa.soundInputAudioRecordingQueue");
    inline static const QString kWritingQueueLabel = QStringLiteral("com.quenfield.pixmosa.soundInputAudioRenderingQueue");

    KLSoundInputAudioInputRecorder();

    // Whether the microphone the settings name is on this machine.
    static bool isPresent(const QVariantMap &settings);

    bool prepareWithSettings(const QVariantMap &settings) override;
    static AudioSettings audioSettingsForRecordingDevice(quint32 deviceId);
};
