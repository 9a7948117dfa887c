#pragma once

#include "helper/recording/KLAudioInputRecorder.h"

#include <memory>

// The computer's own sound for the asset-writer recorder: what the virtual
// device's sink plays (the setup's computerAudioDeviceUid), recorded from its
// monitor in the format of the output device (outputDeviceId, else
// computerAudioDeviceId): two channels at most, up to 48 kHz. The hide
// watch listens to the device's visibility ('gaav'): when its sink goes or
// is suspended (hidden) the recording is interrupted with "Driver Error" 1.
class KLComputerAudioInputRecorder : public KLAudioInputRecorder
{
public:
    inline static const QString kRecordingQueueLabel = QStringLiteral("com.quenfield.pixmosa.computerAudioRecordingQueue");
    inline static const QString kWritingQueueLabel = QStringLiteral("com.quenfield.pixmosa.computerAudioRenderingQueue");

    KLComputerAudioInputRecorder();
    ~KLComputerAudioInputRecorder() override;

    // Answers true without recording when the settings do not ask for the computer's sound.
    bool prepareWithSettings(const RecordingSetup &setup) override;
    void cleanup() override;
    bool isRecording() const { return mRequested; }

    static AudioSettings audioSettingsForRecordingDevice(quint32 deviceId);
    void monitorDeviceHiding();
    void stopMonitoringDeviceHide();

protected:
    void streamFailed(const platform::Error &error) override;

private:
    void checkDevice();

    bool mRequested = false;
    int mHideListener = 0; // of the device's visibility; 0: not watched
    bool mInterrupted = false;
    // Lets checks posted to the main thread know that the input is gone.
    std::shared_ptr<KLComputerAudioInputRecorder *> mSelf = std::make_shared<KLComputerAudioInputRecorder *>(this);
};
