/*
 * Records float slices into a WAVE file without making the caller wait for the disk. write()
 * interleaves a slice into a ring queue, and a writer thread drains it in chunks, converts them to
 * the file's rate with soxr and appends them to the file. finish() stops that thread, writes out
 * what the queue and the resampler still hold, and fills in the sizes in the header. The queue
 * takes one producer and one consumer: write() alone moves mTail, drainQueue() alone moves mHead.
 */
#include "platform/audio/WaveFileRecorder.h"

#include <QFile>
#include <QtEndian>

#include <soxr.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {

namespace {

const QString kRecorderErrorDomain = QStringLiteral("pixmosa.platform.WaveFileRecorder");
// Four seconds of sound may wait for the writer.
constexpr double kQueueSeconds = 4;
constexpr auto kWriterInterval = std::chrono::milliseconds(10);
constexpr quint16 kFormatFloat = 3;
// 12 bytes of RIFF head, 26 of format chunk, 12 of fact chunk and 8 of data head.
constexpr quint32 kHeaderBytes = 58;

// The type fixes the width of the field, so callers name it: a bare literal would go out as an
// int.
template<typename Value>
void put(std::vector<char> &bytes, Value value)
{
    const Value little = qToLittleEndian(value);
    const char *raw = reinterpret_cast<const char *>(&little);
    bytes.insert(bytes.end(), raw, raw + sizeof(Value));
}

void putTag(std::vector<char> &bytes, const char *tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
}

} // namespace

Result<std::unique_ptr<WaveFileRecorder>> WaveFileRecorder::create(const QString &path, int channels, double inputRate, double fileRate)
{
    if (channels <= 0 || inputRate <= 0 || fileRate <= 0)
        return Error::make(kRecorderErrorDomain, 1, QStringLiteral("A recording needs channels and a sample rate."));
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return Error::make(kRecorderErrorDomain, 2, QStringLiteral("The recording \"%1\" cannot be created: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    std::unique_ptr<WaveFileRecorder> recorder(new WaveFileRecorder(path, file, channels, inputRate, fileRate));
    if (!recorder->mResampler)
        return Error::make(kRecorderErrorDomain, 3, QStringLiteral("The recording's sample rate cannot be converted."));
    // Holds the place of the header; finish() writes one of the same length over it. It must
    // precede the writer thread, which appends to the same file.
    recorder->writeHeader(0);
    recorder->mWriter = std::thread([raw = recorder.get()] { raw->runWriter(); });
    return recorder;
}

// The queue has one slot more than it can hold, since equal head and tail mean empty. Stereo at
// 48000 takes 4 * 48000 * 2 + 1 = 384001 slots.
WaveFileRecorder::WaveFileRecorder(const QString &path, std::FILE *file, int channels, double inputRate, double fileRate)
    : mPath(path), mFile(file), mChannels(channels), mFileRate(fileRate), mQueue(size_t(kQueueSeconds * inputRate) * size_t(channels) + 1), mChunk(size_t(kMaximumFramesPerSlice) * size_t(channels))
{
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    mResampler = soxr_create(inputRate, fileRate, unsigned(channels), &error, &io, &quality, nullptr);
    if (error)
        mResampler = nullptr;
    mConverted.resize(size_t(double(kMaximumFramesPerSlice) * fileRate / inputRate + 64) * size_t(channels));
}

WaveFileRecorder::~WaveFileRecorder()
{
    static_cast<void>(finish());
    if (mResampler)
        soxr_delete(mResampler);
}

void WaveFileRecorder::write(const AudioBuffers &buffers)
{
    if (buffers.channels() != mChannels || mStopping.load(std::memory_order_relaxed))
        return;
    const size_t capacity = mQueue.size();
    size_t tail = mTail.load(std::memory_order_relaxed);
    const size_t head = mHead.load(std::memory_order_acquire);
    // One slot stays empty. With capacity 9, head 2 and tail 5, three samples wait and (2 + 9 - 5
    // - 1) % 9 = 5 fit.
    const size_t room = (head + capacity - tail - 1) % capacity;
    const size_t samples = size_t(buffers.frames()) * size_t(mChannels);
    // A slice goes in whole or not at all, which keeps the channels of the queue in step.
    if (samples > room) {
        mDropped.fetch_add(quint64(buffers.frames()), std::memory_order_relaxed);
        return;
    }
    for (qsizetype frame = 0; frame < buffers.frames(); ++frame)
        for (int channel = 0; channel < mChannels; ++channel) {
            mQueue[tail] = buffers.channel(channel)[frame];
            tail = (tail + 1) % capacity;
        }
    // Publishes the samples: a writer that sees this tail also sees what was stored before it.
    mTail.store(tail, std::memory_order_release);
}

void WaveFileRecorder::runWriter()
{
    while (!mStopping.load(std::memory_order_acquire)) {
        if (!drainQueue())
            std::this_thread::sleep_for(kWriterInterval);
    }
}

// Takes what is queued in chunks; false when nothing was.
bool WaveFileRecorder::drainQueue()
{
    const size_t capacity = mQueue.size();
    bool took = false;
    for (;;) {
        const size_t head = mHead.load(std::memory_order_relaxed);
        const size_t tail = mTail.load(std::memory_order_acquire);
        // Adding the capacity keeps the difference positive after a wrap: head 7 and tail 2 of 9
        // give 4 samples.
        const size_t available = std::min((tail + capacity - head) % capacity, mChunk.size());
        const size_t frames = available / size_t(mChannels);
        if (frames == 0)
            return took;
        for (size_t i = 0; i < frames * size_t(mChannels); ++i)
            mChunk[i] = mQueue[(head + i) % capacity];
        // The slots are given back once copied, before the slower conversion and file write, so
        // that write() finds room sooner.
        mHead.store((head + frames * size_t(mChannels)) % capacity, std::memory_order_release);
        convertAndWrite(mChunk.data(), frames);
        took = true;
    }
}

// Without input the resampler gives what it still holds.
void WaveFileRecorder::convertAndWrite(const float *interleaved, size_t frames)
{
    const size_t room = mConverted.size() / size_t(mChannels);
    for (;;) {
        size_t taken = 0;
        size_t given = 0;
        soxr_process(mResampler, interleaved, frames, &taken, mConverted.data(), room, &given);
        writeSamples(mConverted.data(), given);
        if (interleaved) {
            interleaved += taken * size_t(mChannels);
            frames -= taken;
        }
        // A full output buffer may mean that more is held back, so the loop goes on until the
        // input is used up and the output falls short. The second test ends it when nothing moves
        // at all.
        if ((given < room && frames == 0) || (taken == 0 && given == 0))
            return;
    }
}

// The file's samples are little-endian, as the machine's.
void WaveFileRecorder::writeSamples(const float *interleaved, size_t frames)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    // After a failed write the queue is still drained, but nothing more reaches the file.
    if (frames == 0 || mWriteFailed)
        return;
    const size_t samples = frames * size_t(mChannels);
    mWriteFailed = std::fwrite(interleaved, sizeof(float), samples, mFile) != samples;
    if (!mWriteFailed)
        mFramesWritten += qint64(frames);
}

Error WaveFileRecorder::finish()
{
    if (!mFile)
        return {};
    mStopping.store(true, std::memory_order_release);
    if (mWriter.joinable())
        mWriter.join();
    // The writer thread may have stopped with samples still queued. With it joined, this thread
    // can take over as the consumer.
    drainQueue();
    // Comes after the last queued samples, as the resampler takes this call for the end of its
    // input.
    convertAndWrite(nullptr, 0);
    const quint32 dataBytes = quint32(mFramesWritten) * quint32(mChannels) * quint32(sizeof(float));
    std::fseek(mFile, 0, SEEK_SET);
    writeHeader(dataBytes);
    // Closing flushes what stdio still buffers, so a write error may first show here.
    const bool closed = std::fclose(mFile) == 0;
    // Makes a later call, such as the destructor's, return at once.
    mFile = nullptr;
    if (mWriteFailed || !closed)
        return Error::make(kRecorderErrorDomain, 4, QStringLiteral("The recording \"%1\" could not be written whole.").arg(mPath));
    return {};
}

// RIFF, a float format chunk and its fact chunk, then the data's head.
void WaveFileRecorder::writeHeader(quint32 dataBytes)
{
    const quint32 frameBytes = quint32(mChannels) * quint32(sizeof(float));
    std::vector<char> bytes;
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes.
    put<quint32>(bytes, kHeaderBytes - 8 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    // 16 bytes of format fields and the 2-byte extension length, which is 0 below.
    put<quint32>(bytes, 18);
    put<quint16>(bytes, kFormatFloat);
    put<quint16>(bytes, quint16(mChannels));
    put<quint32>(bytes, quint32(mFileRate));
    put<quint32>(bytes, quint32(mFileRate) * frameBytes);
    put<quint16>(bytes, quint16(frameBytes));
    put<quint16>(bytes, 32);
    put<quint16>(bytes, 0);
    putTag(bytes, "fact");
    put<quint32>(bytes, 4);
    // The fact chunk counts frames, not samples: 800 data bytes of stereo are 100.
    put<quint32>(bytes, frameBytes ? dataBytes / frameBytes : 0);
    putTag(bytes, "data");
    put<quint32>(bytes, dataBytes);
    mWriteFailed = mWriteFailed || std::fwrite(bytes.data(), 1, bytes.size(), mFile) != bytes.size();
}

} // namespace platform
