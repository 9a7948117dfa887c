#pragma once

#include "helper/recording/KLCustomRecorderElementDelegate.h"

#include "platform/av/MediaQueue.h"
#include "platform/av/MovieWriter.h"
#include "platform/capture/ScreenStream.h"

#include <QVariantMap>

#include <atomic>
#include <memory>
#include <optional>

// The screen input of the asset-writer recorder: the screen stream of the
// recorded area, whose frames go through its recording queue
// ("com.quenfield.pixmosa.videoRecordingQueue") into the writer's video
// track, each at the movie's time of the moment it was grabbed. A frame that
// finds kQueuedFrames still waiting (the writer input not ready) is dropped
// and counted: about a sixth of a second at 30 frames a second, which rides
// out the moments a busy machine lets the encoder fall behind, and one fewer
// than the X11 stream's buffers so a grab always finds one free.
class KLScreenInputRecorder
{
public:
    inline static const QString kRecordingQueueLabel = QStringLiteral("com.quenfield.pixmosa.videoRecordingQueue");
    static constexpr int kQueuedFrames = 5;
    // The speed libx264 encodes recordings at: of those measured, the one that
    // keeps most frames of a 1920 × 1080 area at 30 frames a second on two
    // busy cores, at no more CPU than ffmpeg's (bench/ScreenRecordingBench.cpp).
    inline static const QString kRecordingPreset = QStringLiteral("ultrafast");
    // How long the frames wait for an outside start time (a camera's first
    // picture) before the session starts from the screen's own frame.
    static constexpr qint64 kExternalStartWaitNanoseconds = 1'000'000'000;

    explicit KLScreenInputRecorder(std::unique_ptr<platform::ScreenStream> stream = platform::ScreenStream::create());
    ~KLScreenInputRecorder();

    void setDelegate(KLCustomRecorderElementDelegate *delegate) { mDelegate = delegate; }
    // Sets the stream up for the settings' area; false when it cannot record it.
    bool prepareWithSettings(const QVariantMap &settings);
    // The video track of the movie: the output size of the settings.
    const platform::VideoTrackSettings &trackSettings() const { return mTrack; }

    bool startRecording();
    void stopRecording();
    void cancelRecording();
    void pauseRecording() {}
    void resumeRecording() {}
    void cleanup();

    // Frames the stream or the writer input could not take.
    quint64 droppedFrames() const;

    // The video track the settings ask for: their output size and frame
    // rate, their codec, no B-frames, a key frame every second, on the
    // graphics hardware where there is one.
    static platform::VideoTrackSettings videoTrackSettings(const QVariantMap &settings);

private:
    void captureOutput(const platform::ScreenFrame &frame);
    void appendSample(platform::ScreenFrame frame);
    void appendSampleBuffer(platform::VideoFrame frame, qint64 movieTime, bool externalSessionStartState);
    void startSessionWithoutOutsideTime(qint64 pts);

    std::unique_ptr<platform::ScreenStream> mStream;
    KLCustomRecorderElementDelegate *mDelegate = nullptr;
    platform::VideoTrackSettings mTrack;
    qint64 mFrameDuration = 0;
    std::atomic<bool> mIsFirstSample = true;
    // The recording queue's own.
    std::optional<qint64> mFirstFrameTime;
    std::atomic<quint64> mDropped = 0;
    bool mRunning = false;
    // While the stream is prepared (on Wayland the user is asked which screen).
    bool mPreparing = false;
    platform::MediaQueue mRecordingQueue { kRecordingQueueLabel };
};
