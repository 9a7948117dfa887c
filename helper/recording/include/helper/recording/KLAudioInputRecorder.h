#pragma once

#include "helper/recording/KLCustomRecorderElementDelegate.h"
#include "helper/recording/RecordingSetup.h"

#include "platform/av/MediaQueue.h"
#include "platform/av/MovieWriter.h"
#include "platform/sound/SoundCaptureStream.h"

#include <QVariantMap>

#include <memory>
#include <mutex>

// What the asset-writer recorder's two audio inputs share: a capture stream
// of a device whose sound arrives on the input's recording queue, is checked
// against the record state there and appended on its writing queue, under
// the lock all inputs of its kind share, at the movie's time of the moment it
// was taken. Sound the writing queue has no room for (the writer input not
// ready) is dropped, never queued without end.
class KLAudioInputRecorder
{
public:
    static constexpr int kQueuedPieces = 50;

    // The device's sound as the movie's track takes it.
    struct AudioSettings
    {
        int sampleRate = 0;
        int channels = 0;
    };

    KLAudioInputRecorder(const QString &recordingQueueLabel, const QString &writingQueueLabel, std::mutex &kindLock);
    virtual ~KLAudioInputRecorder();

    void setDelegate(KLCustomRecorderElementDelegate *delegate) { mDelegate = delegate; }
    virtual bool prepareWithSettings(const RecordingSetup &setup) = 0;
    // The movie's track for this input, titled.
    platform::AudioTrackSettings trackSettings() const;
    // The writer's track the sound goes to (prepareForWriting).
    void setTrack(int track) { mTrack = track; }

    bool startRecording();
    void stopRecording();
    void cancelRecording() { stopRecording(); }
    void pauseRecording() {}
    void resumeRecording() {}
    virtual void cleanup();

protected:
    // The device recorded: a source, or a sink's monitor.
    void setDevice(const QString &uid, bool fromSinkMonitor, const AudioSettings &format, const QString &title);
    // The stream ended on the server's side (the device went).
    virtual void streamFailed(const platform::Error &error);
    KLCustomRecorderElementDelegate *delegate() const { return mDelegate; }
    const QString &deviceUid() const { return mUid; }

private:
    void arrived(const platform::SoundBuffer &buffer);
    void check(std::vector<float> samples, qint64 capturedAt);
    void append(const std::vector<float> &samples, qint64 capturedAt);

    KLCustomRecorderElementDelegate *mDelegate = nullptr;
    std::mutex &mKindLock;
    QString mUid;
    bool mFromSinkMonitor = false;
    AudioSettings mFormat;
    QString mTitle;
    int mTrack = -1;
    std::unique_ptr<platform::SoundCaptureStream> mStream;
    platform::MediaQueue mRecordingQueue;
    platform::MediaQueue mWritingQueue;
};
