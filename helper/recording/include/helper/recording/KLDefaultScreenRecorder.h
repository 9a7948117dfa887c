#pragma once

#include "helper/recording/KLScreenRecorder.h"

#include "platform/av/MovieFileOutput.h"
#include "platform/capture/ScreenStream.h"
#include "platform/sound/SoundCaptureStream.h"

#include <QMutex>

#include <atomic>
#include <memory>
#include <vector>

// The capture-session recorder, for high frame rates of large areas: the
// screen stream and each audio device go straight into a movie file output
// (platform/av's MovieFileOutput), which times, pauses and writes everything
// itself, every audio device in a track of its own. The information handed
// back names the tracks: "Microphone" and "Computer Audio", each with its
// index among the audio tracks, in the order the devices were added.
class KLDefaultScreenRecorder : public KLScreenRecorder
{
public:
    KLDefaultScreenRecorder();
    ~KLDefaultScreenRecorder() override;

    bool prepareWithSettings(const RecordingSetup &setup, bool screenRecorderAudio) override;
    void recordVideoToPath(const QString &path) override;
    void stopRecording() override;
    void cancel() override;
    void pauseRecording() override;
    void resumeRecording() override;
    void setStartTime(qint64 time) override { startSessionAttime(time); }
    quint32 recordState() const override { return mRecordState; }

    void startSessionAttime(qint64 time);
    qint64 recordSessionStartTime() const { return mRecordStartTime; }
    // "Computer Audio" for the virtual device, "Microphone" for the
    // microphone; null for any other device.
    QString trackTitleForDeviceId(const QString &uid) const;
    QVariantMap audioTrackInfo() const;

    // Tests: the stream the screen input records.
    void setScreenStreamForTesting(std::unique_ptr<platform::ScreenStream> stream) { mStream = std::move(stream); }

private:
    struct AudioDevice
    {
        QString uid;
        bool fromSinkMonitor = false;
        platform::AudioTrackSettings track;
    };

    bool addAudioDevice(const QString &uid, bool fromSinkMonitor, quint32 formatDevice);
    void finished(const QString &path, const platform::Error &error);
    void stopStreams();

    std::unique_ptr<platform::ScreenStream> mStream;
    platform::MovieSettings mMovie;
    std::vector<AudioDevice> mDevices;
    std::vector<std::unique_ptr<platform::SoundCaptureStream>> mSoundStreams;
    std::unique_ptr<platform::MovieFileOutput> mOutput;
    bool mRunning = false;
    QString mSystemSoundOutputId; // the microphone's UID
    QString mPixmosaDeviceId;     // the virtual device's UID
    QVariantMap mAudioTrackInfo;
    int mActiveAudioTrackIndex = 0;
    std::atomic<quint32> mRecordState = NotRecording;
    std::atomic<qint64> mRecordStartTime = 0;
    QMutex mStartLock;
};
