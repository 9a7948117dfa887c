#pragma once

#include "platform/audio/AudioBuffers.h"
#include "platform/foundation/Error.h"

#include <QString>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

struct soxr;

namespace platform {

// Records slices of sound into a WAVE file of 32-bit float samples at a rate
// of its own: the render thread hands each slice over without a lock or an
// allocation, and a writer thread of the recorder converts the rate and
// writes it, so that the render thread never waits for the disk. The file
// is whole (its sizes in its header) once finish() has returned.
class WaveFileRecorder
{
public:
    // Creates the file, replacing one at that path.
    static Result<std::unique_ptr<WaveFileRecorder>> create(const QString &path, int channels, double inputRate, double fileRate);
    ~WaveFileRecorder();
    WaveFileRecorder(const WaveFileRecorder &) = delete;
    WaveFileRecorder &operator=(const WaveFileRecorder &) = delete;

    // On the render thread; a slice of other channels is not recorded.
    void write(const AudioBuffers &buffers);
    // Writes what is still queued, completes the header and closes the file.
    Error finish();

    const QString &path() const { return mPath; }
    qint64 framesWritten() const { return mFramesWritten; }
    // Input frames the writer did not take in time.
    quint64 droppedFrames() const { return mDropped.load(std::memory_order_relaxed); }

private:
    WaveFileRecorder(const QString &path, std::FILE *file, int channels, double inputRate, double fileRate);
    void writeHeader(quint32 dataBytes);
    void runWriter();
    bool drainQueue();
    void convertAndWrite(const float *interleaved, size_t frames);
    void writeSamples(const float *interleaved, size_t frames);

    QString mPath;
    std::FILE *mFile;
    int mChannels;
    double mFileRate;
    struct soxr *mResampler = nullptr;
    // Interleaved samples from the render thread to the writer.
    std::vector<float> mQueue;
    std::atomic<size_t> mHead = 0;
    std::atomic<size_t> mTail = 0;
    std::atomic<quint64> mDropped = 0;
    std::atomic<bool> mStopping = false;
    std::vector<float> mChunk;
    std::vector<float> mConverted;
    qint64 mFramesWritten = 0;
    bool mWriteFailed = false;
    std::thread mWriter;
};

} // namespace platform
