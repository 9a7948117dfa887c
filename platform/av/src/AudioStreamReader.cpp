/*
 * Decodes a stream of audio bytes on a thread of its own while other threads supply the bytes.
 * append puts them into a bounded buffer, readBytes hands them to the decoder, and decode passes
 * the resulting samples to the frames handler. mLock guards the buffer and the flags, and mChanged
 * wakes a waiting readBytes whenever one of them changes. The handlers run on the reader's thread
 * without the lock held.
 */
#include "platform/av/AudioStreamReader.h"

#include "platform/av/AudioFileReader.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr qsizetype kFramesPerRead = 1024;

} // namespace

AudioStreamReader::AudioStreamReader(double sampleRate, int channels, qsizetype ringBytes, FramesHandler frames, EndHandler ended,
                                     DescriptionHandler described)
    : mSampleRate(sampleRate), mChannels(channels), mFrames(std::move(frames)), mEnded(std::move(ended)), mDescribed(std::move(described)), mCapacity(std::max<qsizetype>(1, ringBytes))
{
    mRing.reserve(mCapacity);
    // Started last, since run uses the other members at once. Opening the source waits for bytes,
    // so it happens on the thread and not in the constructor.
    mThread = std::thread([this] { run(); });
}

AudioStreamReader::~AudioStreamReader()
{
    {
        const std::lock_guard lock(mLock);
        mStopping = true;
    }
    mChanged.notify_all();
    // Waits for a running handler to return, so the object must not be destroyed from within one.
    mThread.join();
}

qsizetype AudioStreamReader::append(const char *bytes, qsizetype length)
{
    qsizetype taken = 0;
    {
        const std::lock_guard lock(mLock);
        // Does not wait for room: with a capacity of 8 and 6 bytes held, an offer of 5 takes 2.
        taken = std::min(length, mCapacity - mRing.size());
        if (taken > 0 && !mFinished)
            mRing.append(bytes, taken);
    }
    mChanged.notify_all();
    return taken;
}

qsizetype AudioStreamReader::freeBytes() const
{
    const std::lock_guard lock(mLock);
    return mCapacity - mRing.size();
}

void AudioStreamReader::finish()
{
    {
        const std::lock_guard lock(mLock);
        mFinished = true;
    }
    mChanged.notify_all();
}

void AudioStreamReader::discontinue()
{
    {
        const std::lock_guard lock(mLock);
        mRing.clear();
        mFinished = false;
        ++mGap;
    }
    mChanged.notify_all();
}

// On the reader's thread, inside FFmpeg: waits for bytes.
int AudioStreamReader::readBytes(quint8 *buffer, int size)
{
    std::unique_lock lock(mLock);
    mChanged.wait(lock, [this] { return mStopping || mFinished || !mRing.isEmpty(); });
    if (mStopping)
        return -1;
    // After finish the remaining bytes are still handed out first; once the buffer is empty the
    // count is 0, which marks the end.
    const int count = int(std::min<qsizetype>(size, mRing.size()));
    std::memcpy(buffer, mRing.constData(), size_t(count));
    mRing.remove(0, count);
    return count;
}

void AudioStreamReader::run()
{
    Result<std::unique_ptr<AudioFileReader>> reader = AudioFileReader::openSource(
        [this](quint8 *buffer, int size) { return readBytes(buffer, size); }, QStringLiteral("the audio stream"), mSampleRate, mChannels);
    const Error error = reader ? decode(**reader) : reader.error();
    bool stopping = false;
    {
        const std::lock_guard lock(mLock);
        stopping = mStopping;
    }
    // Not called during destruction. The error is empty when the stream ended or the frames
    // handler returned false.
    if (!stopping && mEnded)
        mEnded(error);
}

Error AudioStreamReader::decode(AudioFileReader &reader)
{
    std::vector<std::vector<float>> storage(size_t(reader.channels()), std::vector<float>(size_t(kFramesPerRead)));
    std::vector<float *> channels;
    for (std::vector<float> &samples : storage)
        channels.push_back(samples.data());
    bool described = false;
    while (true) {
        {
            const std::lock_guard lock(mLock);
            if (mStopping)
                return {};
            // Compares counters so that a discontinuity is noticed between reads; several in a row
            // lead to one reset.
            if (mSeen != mGap) {
                mSeen = mGap;
                reader.discontinue();
            }
        }
        Result<qsizetype> read = reader.read(channels.data(), kFramesPerRead);
        if (!read)
            return read.error();
        if (*read == 0)
            return {};
        // Told after the first read, which found where the audio data starts.
        if (mDescribed && !std::exchange(described, true))
            mDescribed({ reader.fileSampleRate(), reader.fileChannels(), reader.bitRate(), reader.dataOffset(), reader.blockAlign() });
        // The same sample buffers are refilled by the next read, so the handler must copy what it
        // wants to keep.
        if (!mFrames(channels.data(), *read))
            return {};
    }
}

} // namespace platform
