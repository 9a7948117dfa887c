#pragma once

#include "helper/recording/KLAudioInputRecorder.h"

// The microphone of the asset-writer recorder (the setup's microphoneUid), in
// the format of its device (microphoneFormatDevice): all its channels, at
// its rate up to 48 kHz.
class KLSoundInputAudioInputRecorder : public KLAudioInputRecorder
{
public:
    inline static const QString kRecordingQueueLabel = QStringLiteral("com.quenfield.pixmosa.soundInputAudioRecordingQueue");
    inline static const QString kWritingQueueLabel = QStringLiteral("com.quenfield.pixmosa.soundInputAudioRenderingQueue");

    KLSoundInputAudioInputRecorder();

    // Whether the microphone the setup names is on this machine.
    static bool isPresent(const RecordingSetup &setup);

    bool prepareWithSettings(const RecordingSetup &setup) override;
    static AudioSettings audioSettingsForRecordingDevice(quint32 deviceId);
};
