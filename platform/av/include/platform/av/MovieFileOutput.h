#pragma once

#include "platform/av/MediaQueue.h"
#include "platform/av/MovieTimeline.h"
#include "platform/av/MovieWriter.h"

#include <atomic>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// A movie file written from live pictures and sound, the whole of a capture
// session's recording: the movie starts with the first picture, a pause
// leaves out what came meanwhile in every track alike, and stop() finishes
// the file. Pictures are encoded on a queue of the output's own and each
// audio track's sound on one of its own, so that the threads that hand them
// over never wait; a picture the queue cannot take in time is dropped and
// counted. The first failure to write (a full disk) ends the writing; the
// movie written so far stays.
//
// Pictures and sound come stamped on the steady clock (nanoseconds), from any
// thread; the other calls come from one thread.
class MovieFileOutput
{
public:
    // The path written and the first error, null when all went well; on the
    // output's own thread, once.
    using Finished = std::function<void(const QString &path, const Error &error)>;

    static constexpr int kQueuedFrames = 3;

    // The movie's tracks: the video, then the audio tracks in the order given.
    static Result<std::unique_ptr<MovieFileOutput>> create(const QString &path, const MovieSettings &settings, Finished finished);
    // Ends as stop() does, and waits until the movie is finished.
    ~MovieFileOutput();
    MovieFileOutput(const MovieFileOutput &) = delete;
    MovieFileOutput &operator=(const MovieFileOutput &) = delete;

    void appendVideo(const VideoFrame &frame, qint64 capturedAt);
    void appendAudio(int track, std::span<const float> interleaved, int sampleRate, qint64 capturedAt);
    void pause();
    void resume();
    // Writes what is queued, finishes the file and reports, on the output's
    // thread; returns at once.
    void stop();

    const MovieTimeline &timeline() const { return mTimeline; }
    quint64 droppedFrames() const { return mDropped; }
    int audioTrackCount() const { return int(mAudioQueues.size()); }

private:
    MovieFileOutput(std::unique_ptr<MovieWriter> writer, const MovieSettings &settings, Finished finished);
    void writeFrame(VideoFrame frame, qint64 capturedAt);
    void writeSound(int track, std::vector<float> samples, int channels, int sampleRate, qint64 capturedAt);
    void noteFailure(const Error &error);
    void finishMovie();

    std::unique_ptr<MovieWriter> mWriter;
    const MovieSettings mSettings;
    Finished mFinished;
    MovieTimeline mTimeline;
    std::atomic<quint64> mDropped = 0;
    std::atomic<bool> mFailed = false;
    std::atomic<bool> mStopping = false;
    std::mutex mFailureMutex;
    Error mFailure;
    MediaQueue mVideoQueue { QStringLiteral("movie pictures") };
    std::vector<std::unique_ptr<MediaQueue>> mAudioQueues;
    MediaQueue mFinishing { QStringLiteral("movie finishing") };
};

} // namespace platform
