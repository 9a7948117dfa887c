/*
 * Records one sound source into a track of the movie. Each buffer passes from the stream's
 * callback to the recording queue, where check() may drop it, and then to the writing queue, where
 * append() places it on the movie's timeline. The delegate supplies the record state, the timeline
 * and the writer. setDevice() has to come before startRecording(), and stopRecording() empties the
 * path in the order of its flow.
 */
#include "helper/recording/KLAudioInputRecorder.h"

#include "RecordingAudioFormat.h"
#include "RecordingLog.h"
#include "RecordingTime.h"
#include "helper/recording/KLScreenRecorder.h"

#include "platform/av/MovieTimeline.h"
#include "platform/sound/SoundServer.h"

namespace {

} // namespace

KLAudioInputRecorder::KLAudioInputRecorder(const QString &recordingQueueLabel, const QString &writingQueueLabel, std::mutex &kindLock)
    : mKindLock(kindLock), mRecordingQueue(recordingQueueLabel), mWritingQueue(writingQueueLabel)
{
}

KLAudioInputRecorder::~KLAudioInputRecorder()
{
    stopRecording();
}

void KLAudioInputRecorder::setDevice(const QString &uid, bool fromSinkMonitor, const AudioSettings &format, const QString &title)
{
    mUid = uid;
    mFromSinkMonitor = fromSinkMonitor;
    mFormat = format;
    mTitle = title;
}

platform::AudioTrackSettings KLAudioInputRecorder::trackSettings() const
{
    return recordingTrack(mFormat, mTitle);
}

bool KLAudioInputRecorder::startRecording()
{
    if (mStream)
        return true;
    const platform::SoundCaptureSettings settings { mUid, mFromSinkMonitor, mFormat.channels, mFormat.sampleRate, mTitle };
    platform::Result<std::unique_ptr<platform::SoundCaptureStream>> stream = platform::SoundServer::shared().openCaptureStream(
        settings, [this](const platform::SoundBuffer &buffer) { arrived(buffer); },
        [this](const platform::Error &error) { streamFailed(error); });
    if (!stream) {
        qCWarning(lcRecording).noquote() << "cannot record" << mUid << ":" << stream.error().localizedDescription();
        return false;
    }
    mStream = std::move(stream).value();
    return true;
}

void KLAudioInputRecorder::streamFailed(const platform::Error &error)
{
    qCWarning(lcRecording).noquote() << "the recording of" << mUid << "ended:" << error.localizedDescription();
}

void KLAudioInputRecorder::arrived(const platform::SoundBuffer &buffer)
{
    // The samples are copied, so the queued work does not depend on the stream's buffer. The
    // capture time travels with them, so waiting in a queue does not shift the sound in the movie.
    mRecordingQueue.async([this, samples = std::vector<float>(buffer.samples.begin(), buffer.samples.end()),
                           capturedAt = buffer.capturedAtNanoseconds]() mutable { check(std::move(samples), capturedAt); });
}

void KLAudioInputRecorder::check(std::vector<float> samples, qint64 capturedAt)
{
    const quint32 state = mDelegate ? mDelegate->recordState() : quint32(KLScreenRecorder::NotRecording);
    // Without a delegate the state counts as not recording. When kQueuedPieces are already waiting
    // to be written, the new piece is dropped, so a slow writer cannot make the queue grow without
    // end.
    if (state == KLScreenRecorder::NotRecording || state == KLScreenRecorder::Paused || mWritingQueue.pending() >= kQueuedPieces)
        return;
    mWritingQueue.async([this, samples = std::move(samples), capturedAt] { append(samples, capturedAt); });
}

void KLAudioInputRecorder::append(const std::vector<float> &samples, qint64 capturedAt)
{
    // Recorders given the same mutex write one at a time. It is still held during
    // didFailWriting(), so the delegate must not lock it again there.
    const std::lock_guard lock(mKindLock);
    platform::MovieWriter *writer = mDelegate ? mDelegate->writer() : nullptr;
    if (!writer || mTrack < 0 || mFormat.channels <= 0)
        return;
    const qint64 frames = qint64(samples.size()) / mFormat.channels;
    const std::optional<platform::MovieTimeline::Placement> placement = mDelegate->timeline().place(capturedAt, frames, mFormat.sampleRate);
    if (!placement)
        return;
    // Frames are turned back into interleaved samples: 960 samples in 2 channels are 480 frames;
    // if the timeline leaves out 100 and keeps 380, the span starts at sample 200 and holds 760.
    const std::span<const float> kept(samples.data() + placement->framesLeftOut * mFormat.channels,
                                      size_t(placement->framesKept * mFormat.channels));
    if (const platform::Error error = writer->addAudioSamplesAt(mTrack, kept, platform::MediaTime(placement->movieTime, kNanosecondScale)))
        mDelegate->didFailWriting(error);
}

void KLAudioInputRecorder::stopRecording()
{
    // The stream ends first so that nothing new arrives, then the recording queue, which feeds the
    // writing queue, and then that one. Only after both are drained may cleanup() clear the
    // delegate that their work uses.
    mStream.reset();
    mRecordingQueue.drain();
    mWritingQueue.drain();
    cleanup();
}

void KLAudioInputRecorder::cleanup()
{
    mDelegate = nullptr;
}
