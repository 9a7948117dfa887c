#pragma once

#include <QString>

#include <atomic>
#include <thread>

struct pa_simple;

// Plays into a sink of a sound server (the default output when none is named), on a thread of its own, silence with
// a sine tone where the test asks for one: a burst that starts sounding at a
// given moment of the steady clock (the clock the recorders stamp with), as
// near as the server's latency tells (asked for a tenth of a second ahead or
// more: the player keeps that much on its way). Mono float samples at kSampleRate.
class TonePlayer
{
public:
    static constexpr int kSampleRate = 48000;

    TonePlayer(const QString &serverAddress, const QString &sink, double frequency);
    ~TonePlayer();
    TonePlayer(const TonePlayer &) = delete;
    TonePlayer &operator=(const TonePlayer &) = delete;

    bool isPlaying() const { return mStream != nullptr; }
    // Whether the sink has taken what was played since `since` (steady
    // clock): a sink that has just got another stream (its first, or a
    // recording of its monitor) may hold the piece under way for a while
    // (PulseAudio's null sink, its block of two seconds), and a burst asked
    // for before then plays late.
    bool isSoundingSince(qint64 since) const { return mLastWritten > since; }
    // The tone sounds from startNanoseconds on (steady clock) for durationNanoseconds;
    // a duration below 0 keeps it sounding.
    void scheduleBurst(qint64 startNanoseconds, qint64 durationNanoseconds);
    // The burst again every periodNanoseconds from startNanoseconds on.
    void scheduleRepeatingBurst(qint64 startNanoseconds, qint64 durationNanoseconds, qint64 periodNanoseconds);

    static qint64 steadyNanoseconds();

private:
    void play();

    pa_simple *mStream = nullptr;
    const double mFrequency;
    std::atomic<qint64> mBurstStart = -1;
    std::atomic<qint64> mBurstEnd = -1;
    std::atomic<qint64> mBurstLength = -1;
    std::atomic<qint64> mPeriod = 0;
    std::atomic<bool> mStopping = false;
    std::atomic<qint64> mLastWritten = 0;
    std::thread mThread;
};
