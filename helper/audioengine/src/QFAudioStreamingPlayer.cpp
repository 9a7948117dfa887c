/*
 * Plays an audio stream from a URL through a small audio graph. The stream's thread hands
 * downloaded bytes to a reader, the reader's thread writes the decoded frames into the playback
 * ring mPlayback, and the render callback copies them out. The counters mReceivedBytes and
 * mUsedBytes, together with the ring's fill, steer when playback starts, when the download pauses
 * and when output is suspended to buffer. Worker threads post such changes to the main thread. A
 * URL has to be prepared before play() does anything, and a seek empties the pipeline and refills
 * it from a new byte offset.
 */
#include "helper/audioengine/QFAudioStreamingPlayer.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFStreamingBufferRules.h"
#include "platform/audio/FormatConverterUnit.h"
#include "platform/audio/HalOutputUnit.h"
#include "platform/audio/MixerUnit.h"

#include <QTimer>

#include <algorithm>

namespace rules = QFStreamingBufferRules;
using platform::AudioBuffers;
using platform::AudioStatus;

namespace {

// storeFrames builds its pointer array from exactly two channels, so another count needs a change
// there too.
constexpr int kStreamChannels = 2;
// Seeks that arrive within this wait are merged into one, see seekToTime.
constexpr int kSeekDelayMs = 1000;
// What the reader keeps of the download before it decodes it.
constexpr qsizetype kReaderRingBytes = 256 * 1024;

} // namespace

QFAudioStreamingPlayer::QFAudioStreamingPlayer() = default;

QFAudioStreamingPlayer::QFAudioStreamingPlayer(QFAudioStreamingFilterProcessor *processor) : mFilterProcessor(processor) {}

// The output stops before the processor takes down what it put between.
QFAudioStreamingPlayer::~QFAudioStreamingPlayer()
{
    destroy();
    if (mFilterProcessor)
        mFilterProcessor->destroyProcessor();
}

// Queued even when the caller is already on that thread, so the work runs after the current call
// has returned. Work still waiting when mContext is destroyed is dropped.
void QFAudioStreamingPlayer::onMainThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(mContext.get(), std::move(work), Qt::QueuedConnection);
}

// From any thread; the delegate hears it on the main thread.
void QFAudioStreamingPlayer::updateStatus(Status status)
{
    // The new status holds at once, while the delegate hears later of the value captured here, not
    // of whatever mStatus is by then.
    mStatus = status;
    onMainThread([this, status] {
        if (mDelegate)
            mDelegate->playerStateDidChanged(status);
    });
}

void QFAudioStreamingPlayer::handleError(ErrorCode code)
{
    // The first error wins: stop() and the error code of a later one are skipped while the player
    // is failed.
    if (mStatus == kFailed)
        return;
    mErrorCode = code;
    // Called directly because stop() goes through pauseDownload, which does nothing when
    // mDownloadPaused is already set.
    if (mStream)
        mStream->pauseStreaming();
    stop();
    // Must follow stop(), which sets the status to kStopped and would overwrite the failure.
    updateStatus(kFailed);
}

// Replaces whatever was prepared before; the graph is kept from one URL to the next. Nothing is
// downloaded yet: mDownloadPaused is left true so that play() starts the stream.
void QFAudioStreamingPlayer::preparePlayerWithURL(const QUrl &url)
{
    destroy();
    mURL = url;
    if (!buildGraph() || url.isEmpty()) {
        handleError(kGeneralError);
        return;
    }
    // The ring is sized in frames, seconds times rate. It may be allocated here because destroy()
    // has already dropped the reader that writes it and stopped the output that reads it.
    mPlayback.allocate(kStreamChannels, qsizetype(rules::kBufferCachingSeconds * kPlaybackRate));
    mPreCacheBytes = rules::bytesForSeconds(mPreBufferingSeconds);
    mStream = std::make_unique<QFAudioStream>(url, static_cast<QFAudioStreamDelegate *>(this));
    mStream->setCaCertificates(mCaCertificates);
    makeReader();
    mDownloadPaused = true;
    mFramesPlayed = 0;
    mSeekTime = 0;
    mSeekRequested = false;
    mReceivedBytes = 0;
    mUsedBytes = 0;
    updateStatus(kPrepared);
}

bool QFAudioStreamingPlayer::buildGraph()
{
    if (mGraph)
        return true;
    auto graph = std::make_unique<platform::AudioGraph>();
    auto converter = std::make_unique<platform::FormatConverterUnit>();
    // The converter is the head of the graph and pulls its input from render().
    converter->setInputCallback(0, [this](AudioBuffers &buffers, qint64) { return render(buffers); });
    std::unique_ptr<platform::HalOutputUnit> output = platform::HalOutputUnit::defaultOutput();
    // Taken before the unit moves into the graph, because the graph owns it and mOutput only
    // borrows it.
    mOutput = output.get();
    const platform::AudioFormat format { kPlaybackRate, kStreamChannels };
    converter->setInputFormat(0, format);
    converter->setOutputFormat(0, format);
    std::unique_ptr<platform::MixerUnit> mixer = platform::MixerUnit::multiChannel(1);
    mixer->setInputFormat(0, format);
    mixer->setOutputFormat(0, format);
    output->setInputFormat(0, format);
    output->setLatencyMilliseconds(100);
    const platform::AudioGraph::Node converterNode = graph->addNode(std::move(converter));
    const platform::AudioGraph::Node mixerNode = graph->addNode(std::move(mixer));
    const platform::AudioGraph::Node outputNode = graph->addNode(std::move(output));
    if (mFilterProcessor) {
        // The processor links converter and output itself, so the mixer node is not connected
        // here. Its result comes through the callback, and a failure reaches handleError later,
        // even if this method has returned true.
        mFilterProcessor->connectNode(converterNode, format, 0, outputNode, format, 0, *graph, [this](bool connected) {
            if (!connected)
                onMainThread([this] { handleError(kGeneralError); });
        });
    } else {
        graph->connect(converterNode, 0, mixerNode, 0);
        const AudioStatus connected = graph->connect(mixerNode, 0, outputNode, 0);
        qCDebug(lcAudioEngine) << "Status:" << connected;
        if (connected)
            return false;
    }
    if (graph->initialize())
        return false;
    // Stored only after a successful initialize, so a build that failed is tried again by the next
    // prepare.
    mGraph = std::move(graph);
    return true;
}

void QFAudioStreamingPlayer::makeReader()
{
    // Both flags are cleared before the reader exists: with mReaderStopping still set, incoming
    // bytes would be dropped and storeFrames would give up at its first wait.
    mReaderStopping = false;
    mDecodingEnded = false;
    mReader = std::make_unique<platform::AudioStreamReader>(
        kPlaybackRate, kStreamChannels, kReaderRingBytes,
        [this](const float *const *channels, qsizetype frames) { return storeFrames(channels, frames); },
        [this](const platform::Error &error) { readerEnded(error); },
        [this](const platform::AudioStreamReader::Description &description) {
            // Duration and seek offsets are worked out from these three values, which are 0 until
            // the reader has described the stream.
            mBitRate = description.bitRate;
            mDataOffset = description.dataOffset;
            mBlockAlign = description.blockAlign;
        });
}

// Ends every wait of the download's and the reader's threads.
void QFAudioStreamingPlayer::stopReading()
{
    {
        // The flag is set under the lock so that a thread which has just tested it cannot go to
        // sleep and miss the notification.
        const std::lock_guard lock(mRoomLock);
        mReaderStopping = true;
    }
    mRoom.notify_all();
}

void QFAudioStreamingPlayer::dropReader()
{
    // Lets a reader thread that waits for room in storeFrames return before the reader is
    // destroyed.
    stopReading();
    mReader.reset();
}

// Does nothing on a stopped player, which has to be prepared again. A failed one is restarted by a
// seek to its present position, which also refills the buffers.
void QFAudioStreamingPlayer::play()
{
    const int status = mStatus;
    if (status == kPlaying || status == kStopped)
        return;
    if (status == kFailed) {
        seekToTime(currentPlaybackTime());
        return;
    }
    resumeDownloadIfRequired();
    // A stream shorter than the pre-buffering amount would never reach the threshold, so the end
    // of decoding counts as ready too.
    if (hasDataForPlayback() || mDecodingEnded)
        resumeAudioPlayback();
    else
        updateStatus(kBuffering);
}

void QFAudioStreamingPlayer::pause()
{
    if (mStatus != kBuffering && mStatus != kPlaying)
        return;
    pauseDownload();
    pauseAudioPlayback();
    updateStatus(kPaused);
}

void QFAudioStreamingPlayer::stop()
{
    pauseDownload();
    if (mGraph && mOutput->isRunning())
        mOutput->stop();
    // Set directly, so the delegate is not told of a stop.
    mStatus = kStopped;
}

// The download's thread goes before the reader it hands bytes to.
void QFAudioStreamingPlayer::destroy()
{
    // Comes first because the stream's thread may be waiting in didReceiveDataBytes for room in
    // the reader, and has to leave that loop before the stream is cancelled.
    stopReading();
    if (mStream) {
        mStream->cancelStreaming();
        mStream.reset();
    }
    dropReader();
    if (mOutput && mOutput->isRunning())
        mOutput->stop();
    mReceivedBytes = 0;
    mUsedBytes = 0;
    mBitRate = 0;
    mDataOffset = 0;
    mBlockAlign = 0;
    mStatus = kStopped;
}

bool QFAudioStreamingPlayer::hasDataForPlayback() const
{
    return rules::hasDataForPlayback(mReceivedBytes, mUsedBytes, mPreCacheBytes);
}

bool QFAudioStreamingPlayer::isAudioPlaying() const
{
    return mOutput && mOutput->isRunning();
}

void QFAudioStreamingPlayer::resumeAudioPlayback()
{
    // Lets render() post requests again; a flag left true would hold back its next call for a
    // download or a suspension.
    mRenderAsked = false;
    if (!mOutput->isRunning()) {
        if (platform::Error error = mOutput->start()) {
            qCWarning(lcAudioEngine) << "The stream cannot be played:" << error.localizedDescription();
            handleError(kGeneralError);
            return;
        }
    }
    updateStatus(kPlaying);
}

void QFAudioStreamingPlayer::pauseAudioPlayback()
{
    if (mOutput && mOutput->isRunning())
        mOutput->stop();
}

void QFAudioStreamingPlayer::resumeDownloadIfRequired()
{
    if (!mDownloadPaused || !mStream)
        return;
    if (mDelegate)
        mDelegate->networkActivityDidBegin();
    mStream->startStreaming();
    mDownloadPaused = false;
}

void QFAudioStreamingPlayer::pauseDownload()
{
    if (mDownloadPaused || !mStream)
        return;
    mStream->pauseStreaming();
    if (mDelegate)
        mDelegate->networkActivityDidEnd();
    mDownloadPaused = true;
}

// On the stream's reading thread: every byte goes to the reader, which
// takes what its ring has room for; a seek drops what is still on its way.
void QFAudioStreamingPlayer::didReceiveDataBytes(const char *bytes, quint64 length)
{
    // The reader may take less than offered. If it takes 262144 of 300000 bytes, the next round
    // offers the remaining 37856 from there on.
    for (quint64 at = 0; at < length && mReader && !mReaderStopping && !mDiscarding;) {
        const qsizetype taken = mReader->append(bytes + at, qsizetype(length - at));
        at += quint64(taken);
        if (taken == 0) {
            std::unique_lock lock(mRoomLock);
            // The predicate covers stopping and discarding only, so room is looked for again when
            // the 20 ms are over.
            mRoom.wait_for(lock, std::chrono::milliseconds(20), [this] { return mReaderStopping || mDiscarding; });
        }
    }
}

// On the reader's thread: waits for room in the playback ring, on a
// condition the render thread signals without taking its lock. The ring is
// written under the lock, so that a seek can empty it.
bool QFAudioStreamingPlayer::storeFrames(const float *const *channels, qsizetype frames)
{
    // Counted in decoded bytes, not downloaded ones, so that mReceivedBytes and mUsedBytes can be
    // compared.
    const quint64 bytes = quint64(frames) * rules::kBytesPerFrame;
    // Measured before writing, since the pause rule weighs this block against the room it found.
    const quint64 freeBefore = quint64(mPlayback.space()) * rules::kBytesPerFrame;
    for (qsizetype written = 0; written < frames;) {
        std::unique_lock lock(mRoomLock);
        // Frames dropped for a seek count as stored, so the reader goes on; false is kept for
        // stopping, an ended and a failed player.
        if (mDiscarding)
            return true;
        const float *from[kStreamChannels] = { channels[0] + written, channels[1] + written };
        // The ring may take a part. Of 1000 frames with room for 600, written becomes 600 and the
        // next round offers 400 from frame 600.
        written += mPlayback.write(from, frames - written);
        if (written == frames)
            break;
        mRoom.wait_for(lock, std::chrono::milliseconds(20), [this] { return mReaderStopping || mDiscarding; });
        if (mReaderStopping || mStatus == kEnded || mStatus == kFailed)
            return false;
    }
    mReceivedBytes += bytes;
    if (rules::shouldPauseDownload(freeBefore, bytes))
        onMainThread([this] { pauseDownload(); });
    if (mStatus == kBuffering)
        onMainThread([this] { checkIfReadyForPlayback(); });
    return true;
}

void QFAudioStreamingPlayer::checkIfReadyForPlayback()
{
    // The status is tested again because a pause or stop may have come in while this call was
    // queued.
    if (mStatus == kBuffering && (hasDataForPlayback() || mDecodingEnded))
        resumeAudioPlayback();
}

// On the reader's thread.
void QFAudioStreamingPlayer::readerEnded(const platform::Error &error)
{
    if (error) {
        qCWarning(lcAudioEngine) << "The stream cannot be decoded:" << error.localizedDescription();
        onMainThread([this] { handleError(kParserError); });
        return;
    }
    // Set before the check is posted, which relies on it to start a stream that is still below the
    // threshold.
    mDecodingEnded = true;
    // What was buffered is played out, also when the stream ended while buffering.
    onMainThread([this] { checkIfReadyForPlayback(); });
}

// On the render thread: copies only, and asks the main thread to stop.
AudioStatus QFAudioStreamingPlayer::render(AudioBuffers &buffers)
{
    // Done first so that every early return, and the rest of a short read, gives silence.
    buffers.silence();
    if (mStatus != kPlaying)
        return platform::audiostatus::kNoError;
    const quint64 available = quint64(mPlayback.available()) * rules::kBytesPerFrame;
    const rules::PlayingSlice slice = rules::playingSlice(available, mPreCacheBytes);
    // After the last frame is decoded no refill can come, so what is left is played even where the
    // slice rule would hold it back.
    const bool drain = mDecodingEnded && available > 0;
    if (slice.play || drain) {
        const qsizetype read = mPlayback.read(buffers.channelPointers(), buffers.frames());
        mFramesPlayed += read;
        mUsedBytes += quint64(read) * rules::kBytesPerFrame;
        mRoom.notify_all();
        // The exchange lets one request through until the main thread has dealt with it; otherwise
        // each slice rendered in the meantime would post another.
        if (slice.resumeDownload && mDownloadPaused && !mRenderAsked.exchange(true))
            onMainThread([this] {
                mRenderAsked = false;
                resumeDownloadIfRequired();
            });
    } else if (slice.suspend && !mRenderAsked.exchange(true)) {
        onMainThread([this] { suspendForBuffering(); });
    }
    return platform::audiostatus::kNoError;
}

void QFAudioStreamingPlayer::suspendForBuffering()
{
    mRenderAsked = false;
    if (mStatus != kPlaying)
        return;
    pauseAudioPlayback();
    // An empty ring means the end only once decoding has ended; before that it is a shortage, and
    // the player buffers.
    if (mDecodingEnded && mPlayback.available() == 0) {
        updateStatus(kEnded);
        return;
    }
    updateStatus(kBuffering);
    // Forced to true so that resumeDownloadIfRequired starts the stream even if the download was
    // thought to be running.
    mDownloadPaused = true;
    resumeDownloadIfRequired();
}

void QFAudioStreamingPlayer::didCompletedReading()
{
    // Tells the reader that no more bytes follow. Playback goes on until the ring is empty, and
    // suspendForBuffering then reports the end.
    if (mReader)
        mReader->finish();
}

void QFAudioStreamingPlayer::didEncounteredAnError(const platform::Error &error)
{
    handleError(error.code() == kStreamNetworkErrorCode ? kNetworkError : kGeneralError);
}

// On the stream's thread; read on from where playback is, a second later.
void QFAudioStreamingPlayer::connectionDidLost()
{
    onMainThread([this] {
        seekToTime(currentPlaybackTime(), [this](bool done) {
            if (!done)
                handleError(kNetworkError);
        });
    });
}

void QFAudioStreamingPlayer::seekStarted()
{
    mSeekRequested = false;
}

double QFAudioStreamingPlayer::duration() const
{
    return rules::duration(mStream ? mStream->length() : 0, mDataOffset, quint32(mBitRate));
}

double QFAudioStreamingPlayer::currentPlaybackTime() const
{
    // While a seek is pending its target is shown, so the position does not jump back. Afterwards
    // the time counts from where the seek landed: 2.5 seconds of frames after a seek to 60 give
    // 62.5.
    return mSeekRequested ? mRequestedSeekTime : double(mFramesPlayed) / kPlaybackRate + mSeekTime;
}

void QFAudioStreamingPlayer::seekToTime(double seconds, std::function<void(bool)> completion)
{
    mRequestedSeekTime = seconds;
    // During the wait a further call only moves the target, and its own completion is not kept.
    // Seeks to 30 and then 90 within the delay end in one seek to 90, reported to the first
    // caller.
    if (mSeekRequested)
        return;
    mSeekRequested = true;
    pauseAudioPlayback();
    pauseDownload();
    QTimer::singleShot(kSeekDelayMs, mContext.get(), [this, completion = std::move(completion)] {
        // Repeated because play() may have started output and download again during the wait.
        pauseAudioPlayback();
        pauseDownload();
        const bool done = handleSeek();
        mSeekRequested = false;
        // Matters when the seek was refused, since the download was paused for it; after a
        // successful one mDownloadPaused is already false.
        resumeDownloadIfRequired();
        if (completion)
            completion(done);
    });
}

bool QFAudioStreamingPlayer::handleSeek()
{
    if (mStatus == kEnded || !mStream)
        return false;
    rules::SeekEstimate seek = rules::estimateSeek(mRequestedSeekTime, duration(), mDataOffset, mStream->length(),
                                                   rules::kDefaultPacketBufferSize);
    if (seek.pastTheEnd) {
        updateStatus(kEnded);
        return false;
    }
    // Uncompressed audio is read on from a whole frame.
    if (const qint64 align = mBlockAlign; align > 0)
        seek = rules::exactSeek(seek, (qint64(seek.byteOffset) - mDataOffset) / align * align, mDataOffset, quint32(mBitRate));
    mSeekTime = seek.seekTime;
    reloadPlaybackForSeek(seek.byteOffset);
    return true;
}

// The playback is stopped: the old connection's bytes and the frames
// decoded from them are dropped while it ends.
void QFAudioStreamingPlayer::reloadPlaybackForSeek(quint64 offset)
{
    {
        const std::lock_guard lock(mRoomLock);
        // Raised before the stream is moved, so that a thread waiting in didReceiveDataBytes or
        // storeFrames lets go of the old data instead of holding up the seek.
        mDiscarding = true;
    }
    mRoom.notify_all();
    mStream->seekToOffset(offset);
    // A reader that has finished cannot take further bytes, so it is replaced; a live one is only
    // told that the data does not continue.
    if (mDecodingEnded || !mReader) {
        dropReader();
        makeReader();
    } else {
        mReader->discontinue();
    }
    {
        const std::lock_guard lock(mRoomLock);
        // Cleared under the lock storeFrames writes under, and the flag falls in the same step, so
        // no old frame lands in the emptied ring in between.
        mPlayback.clear();
        mDiscarding = false;
    }
    mReceivedBytes = 0;
    mUsedBytes = 0;
    mFramesPlayed = 0;
    mDownloadPaused = false;
    // A paused player stays paused. The others go to buffering, from where checkIfReadyForPlayback
    // starts the output once enough is decoded.
    if (mStatus == kPlaying || mStatus == kFailed || mStatus == kPrepared)
        updateStatus(kBuffering);
}
