/*
 * Records a sink's monitor on a thread and dates its samples. The constructor opens the stream and
 * starts record(), which appends each chunk to the samples and notes when its last sample was
 * heard. No lock guards either list, so they are to be read only after stop() has joined the
 * thread.
 */
#include "testsupport/SoundRecording.h"

#include "testsupport/SoundAnalysis.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <pulse/simple.h>

namespace {

// Samples read at a time: 10 ms.
constexpr int kChunk = SoundRecording::kSampleRate / 100;
constexpr auto kTail = std::chrono::milliseconds(300);

} // namespace

SoundRecording::SoundRecording(const QString &serverAddress, const QString &device)
{
    const pa_sample_spec spec { PA_SAMPLE_S16LE, kSampleRate, 1 };
    pa_buffer_attr buffer {};
    buffer.maxlength = uint32_t(-1);
    buffer.fragsize = kChunk * sizeof(qint16);
    const QByteArray server = serverAddress.toUtf8();
    const QByteArray source = (device + QStringLiteral(".monitor")).toUtf8();
    mStream = pa_simple_new(server.constData(), "Pixmosa test", PA_STREAM_RECORD, source.constData(), "recording",
                            &spec, nullptr, &buffer, nullptr);
    if (mStream)
        mThread = std::thread([this] { record(); });
}

SoundRecording::~SoundRecording()
{
    // The thread looks at the flag only between reads, so the join waits for the read under way;
    // the stream may be freed only after that.
    mStopping = true;
    if (mThread.joinable())
        mThread.join();
    if (mStream)
        pa_simple_free(mStream);
}

void SoundRecording::record()
{
    QList<qint16> chunk(kChunk);
    while (!mStopping) {
        if (pa_simple_read(mStream, chunk.data(), size_t(chunk.size()) * sizeof(qint16), nullptr) < 0)
            return;
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        const pa_usec_t latency = pa_simple_get_latency(mStream, nullptr);
        mSamples.append(chunk);
        mReads.append({ mSamples.size(), now - double(latency) / 1e6 });
    }
}

QList<qint16> SoundRecording::stop()
{
    // No stream was opened, or it is stopped already: a second call answers the same samples
    // without the wait.
    if (!mThread.joinable())
        return mSamples;
    std::this_thread::sleep_for(kTail);
    mStopping = true;
    mThread.join();
    return mSamples;
}

std::optional<double> SoundRecording::heardAt(qsizetype sample) const
{
    // The first read that ends past the sample brought it. With reads ending at 441 and 882,
    // sample 441 lies 440 samples, about 10 ms, before the second read's last.
    for (const Read &read : mReads)
        if (sample < read.end)
            return read.lastHeardAt - double(read.end - 1 - sample) / kSampleRate;
    return std::nullopt;
}

int SoundRecording::peak(const QList<qint16> &samples)
{
    // An int, as the magnitude of -32768 does not fit a qint16.
    int loudest = 0;
    for (const qint16 sample : samples)
        loudest = std::max(loudest, std::abs(int(sample)));
    return loudest;
}

double SoundRecording::loudestFrequency(const QList<qint16> &samples)
{
    std::vector<float> floats;
    floats.reserve(samples.size());
    for (const qint16 sample : samples)
        floats.push_back(float(sample) / 32768.0f);
    return testsupport::loudestFrequency(floats, 1, 0, kSampleRate);
}
