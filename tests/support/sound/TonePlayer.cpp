#include "testsupport/TonePlayer.h"

#include <chrono>
#include <cmath>
#include <pulse/simple.h>
#include <vector>

namespace {

// Written 5 ms at a time into a buffer of 100 ms: each sample is placed by
// the latency when it is written, and a test machine under load may keep
// the player waiting for longer than a short buffer lasts (the sink then
// plays silence in the middle of a tone).
constexpr int kChunkFrames = TonePlayer::kSampleRate / 200;
constexpr uint32_t kBufferBytes = TonePlayer::kSampleRate / 10 * sizeof(float);

} // namespace

TonePlayer::TonePlayer(const QString &serverAddress, const QString &sink, double frequency)
    : mFrequency(frequency)
{
    const pa_sample_spec spec { PA_SAMPLE_FLOAT32NE, kSampleRate, 1 };
    pa_buffer_attr buffer {};
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = kBufferBytes;
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = kChunkFrames * sizeof(float);
    const QByteArray server = serverAddress.toUtf8();
    const QByteArray device = sink.toUtf8();
    mStream = pa_simple_new(server.constData(), "Pixmosa test", PA_STREAM_PLAYBACK, sink.isEmpty() ? nullptr : device.constData(), "tone", &spec,
                            nullptr, &buffer, nullptr);
    if (mStream)
        mThread = std::thread([this] { play(); });
}

TonePlayer::~TonePlayer()
{
    mStopping = true;
    if (mThread.joinable())
        mThread.join();
    if (mStream)
        pa_simple_free(mStream);
}

qint64 TonePlayer::steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TonePlayer::scheduleBurst(qint64 startNanoseconds, qint64 durationNanoseconds)
{
    mPeriod = 0;
    mBurstEnd = durationNanoseconds < 0 ? std::numeric_limits<qint64>::max() : startNanoseconds + durationNanoseconds;
    mBurstStart = startNanoseconds;
}

void TonePlayer::scheduleRepeatingBurst(qint64 startNanoseconds, qint64 durationNanoseconds, qint64 periodNanoseconds)
{
    mBurstLength = durationNanoseconds;
    mPeriod = periodNanoseconds;
    mBurstEnd = std::numeric_limits<qint64>::max();
    mBurstStart = startNanoseconds;
}

void TonePlayer::play()
{
    std::vector<float> chunk(kChunkFrames);
    qint64 played = 0;
    while (!mStopping) {
        // What is written now sounds once what the server still holds has been played.
        const qint64 soundsAt = steadyNanoseconds() + qint64(pa_simple_get_latency(mStream, nullptr)) * 1000;
        const qint64 start = mBurstStart;
        const qint64 end = mBurstEnd;
        const qint64 period = mPeriod;
        const qint64 length = mBurstLength;
        for (int i = 0; i < kChunkFrames; ++i) {
            const qint64 at = soundsAt + qint64(i) * 1'000'000'000 / kSampleRate;
            const bool sounding = start >= 0 && at >= start && at < end && (period <= 0 || (at - start) % period < length);
            chunk[size_t(i)] = sounding ? float(0.5 * std::sin(2 * M_PI * mFrequency * double(played + i) / kSampleRate)) : 0.0f;
        }
        played += kChunkFrames;
        if (pa_simple_write(mStream, chunk.data(), chunk.size() * sizeof(float), nullptr) < 0)
            return;
        mLastWritten = steadyNanoseconds();
    }
}
