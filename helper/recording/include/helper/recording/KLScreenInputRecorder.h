#pragma once

#include "helper/recording/KLCustomRecorderElementDelegate.h"
#include "helper/recording/RecordingSetup.h"

#include "platform/av/MediaQueue.h"
#include "platform/av/MovieWriter.h"
#include "platform/capture/ScreenStream.h"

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
    // How long the frames wait for an outside start time (a camera's first
    // picture) before the session starts from the screen's own frame.
    static constexpr qint64 kExternalStartWaitNanoseconds = 1'000'000'000;

    explicit KLScreenInputRecorder(std::unique_ptr<platform::ScreenStream> stream = platform::ScreenStream::create());
    ~KLScreenInputRecorder();

    void setDelegate(KLCustomRecorderElementDelegate *delegate) { mDelegate = delegate; }
    // Sets the stream up for the setup's area; false when it cannot record it.
    bool prepareWithSettings(const RecordingSetup &setup);
    // The video track of the movie: the output size of the setup.
    const platform::VideoTrackSettings &trackSettings() const { return mTrack; }

    bool startRecording();
    void stopRecording();
    void cancelRecording();
    void pauseRecording() {}
    void resumeRecording() {}
    void cleanup();

    // Frames the stream or the writer input could not take.
    quint64 droppedFrames() const;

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
