/*
 * Takes captured pictures and sound and writes them to a movie in the background. Pictures go
 * through one queue and each sound track through its own, where mTimeline turns capture times into
 * movie times before mWriter gets the data. The first failure is kept, and work that starts after
 * it returns without writing. stop() hands the ending to a further queue, which lets the others
 * run dry, finishes the file and reports to mFinished.
 */
#include "platform/av/MovieFileOutput.h"

#include "platform/av/MediaEngine.h"

namespace platform {

namespace {

constexpr qint32 kNanosecondScale = 1'000'000'000;

} // namespace

MovieFileOutput::MovieFileOutput(std::unique_ptr<MovieWriter> writer, const MovieSettings &settings, Finished finished)
    : mWriter(std::move(writer)), mSettings(settings), mFinished(std::move(finished))
{
    const qsizetype tracks = (settings.audio ? 1 : 0) + settings.moreAudio.size();
    for (qsizetype i = 0; i < tracks; ++i)
        mAudioQueues.push_back(std::make_unique<MediaQueue>(QStringLiteral("movie sound %1").arg(i)));
}

Result<std::unique_ptr<MovieFileOutput>> MovieFileOutput::create(const QString &path, const MovieSettings &settings, Finished finished)
{
    Result<std::unique_ptr<MovieWriter>> writer = MediaEngine::shared().createMovie(path, settings);
    if (!writer)
        return writer.error();
    return std::unique_ptr<MovieFileOutput>(new MovieFileOutput(std::move(writer).value(), settings, std::move(finished)));
}

MovieFileOutput::~MovieFileOutput()
{
    stop();
    // finishMovie() uses the writer and the queues, so they must not go before it has run.
    mFinishing.drain();
}

void MovieFileOutput::appendVideo(const VideoFrame &frame, qint64 capturedAt)
{
    if (mStopping || mFailed)
        return;
    // A full queue drops the new picture instead of holding up the caller; sound has no such
    // limit.
    if (mVideoQueue.pending() >= kQueuedFrames) {
        ++mDropped;
        return;
    }
    mVideoQueue.async([this, frame, capturedAt] { writeFrame(frame, capturedAt); });
}

void MovieFileOutput::appendAudio(int track, std::span<const float> interleaved, int sampleRate, qint64 capturedAt)
{
    if (mStopping || mFailed || track < 0 || size_t(track) >= mAudioQueues.size())
        return;
    // With the main sound set, track 0 is that one and track 2 is moreAudio[1]; without it, track
    // 2 is moreAudio[2].
    const AudioTrackSettings &settings = track == 0 && mSettings.audio ? *mSettings.audio : mSettings.moreAudio[track - (mSettings.audio ? 1 : 0)];
    // The samples are copied because the span's memory belongs to the caller, and the work runs
    // later.
    mAudioQueues[size_t(track)]->async([this, track, samples = std::vector<float>(interleaved.begin(), interleaved.end()),
                                        channels = settings.channels, sampleRate, capturedAt]() mutable {
        writeSound(track, std::move(samples), channels, sampleRate, capturedAt);
    });
}

void MovieFileOutput::writeFrame(VideoFrame frame, qint64 capturedAt)
{
    // The first picture starts the movie.
    mTimeline.start(capturedAt);
    mTimeline.note(capturedAt);
    const std::optional<qint64> time = mTimeline.movieTime(capturedAt);
    if (!time || mFailed)
        return;
    frame.setTimes(MediaTime(*time, kNanosecondScale), MediaTime(kNanosecondScale / mSettings.video.framesPerSecond, kNanosecondScale));
    if (Error error = mWriter->addVideoFrame(frame))
        noteFailure(error);
}

void MovieFileOutput::writeSound(int track, std::vector<float> samples, int channels, int sampleRate, qint64 capturedAt)
{
    if (channels <= 0 || mFailed)
        return;
    const qint64 frames = qint64(samples.size()) / channels;
    const std::optional<MovieTimeline::Placement> placement = mTimeline.place(capturedAt, frames, sampleRate);
    if (!placement)
        return;
    // The placement counts frames, the span single samples: with 2 channels, 100 frames left out
    // skip 200 samples.
    const std::span<const float> kept(samples.data() + placement->framesLeftOut * channels, size_t(placement->framesKept * channels));
    if (Error error = mWriter->addAudioSamplesAt(track, kept, MediaTime(placement->movieTime, kNanosecondScale)))
        noteFailure(error);
}

void MovieFileOutput::noteFailure(const Error &error)
{
    const std::lock_guard lock(mFailureMutex);
    if (!mFailure)
        mFailure = error;
    mFailed = true;
}

void MovieFileOutput::pause()
{
    mTimeline.pause();
}

void MovieFileOutput::resume()
{
    mTimeline.resume();
}

void MovieFileOutput::stop()
{
    // The exchange lets one call through, so the movie is finished once however often stop() is
    // called.
    if (mStopping.exchange(true))
        return;
    mFinishing.async([this] { finishMovie(); });
}

void MovieFileOutput::finishMovie()
{
    // Queued pictures and sound must reach the writer before finish() ends the file.
    mVideoQueue.drain();
    for (const std::unique_ptr<MediaQueue> &queue : mAudioQueues)
        queue->drain();
    mTimeline.finish();
    Error error = mWriter->finish();
    {
        const std::lock_guard lock(mFailureMutex);
        // The first failure met while writing is reported in place of what finish() returned.
        if (mFailure)
            error = mFailure;
    }
    // Runs on the thread of mFinishing. The callback must not destroy this object, as the
    // destructor waits for this very work to end.
    if (mFinished)
        mFinished(mWriter->path(), error);
}

} // namespace platform
