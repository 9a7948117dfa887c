#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <optional>
#include <thread>

struct pa_simple;

// What an output device of a sound server plays, recorded from its monitor
// on a thread of its own from when the object is made until stop(): mono
// 16-bit samples at kSampleRate.
class SoundRecording
{
public:
    static constexpr int kSampleRate = 44100;

    SoundRecording(const QString &serverAddress, const QString &device);
    ~SoundRecording();
    SoundRecording(const SoundRecording &) = delete;
    SoundRecording &operator=(const SoundRecording &) = delete;

    bool isRecording() const { return mStream != nullptr; }
    // Records a little longer, for what is still on its way through the
    // server, then stops; the samples recorded.
    QList<qint16> stop();

    // The loudest sample's magnitude.
    static int peak(const QList<qint16> &samples);
    // The frequency at which the recording is loudest (Hz, 100 to 4000).
    static double loudestFrequency(const QList<qint16> &samples);
    // After stop(): when the sample was heard, in seconds of the steady clock
    // (std::chrono::steady_clock), from the server's capture latency at the
    // read that brought it; nothing for a sample not recorded.
    std::optional<double> heardAt(qsizetype sample) const;

private:
    struct Read
    {
        qsizetype end;      // the count of samples after this read
        double lastHeardAt; // when its last sample was heard
    };

    void record();

    pa_simple *mStream = nullptr;
    std::atomic<bool> mStopping = false;
    QList<qint16> mSamples;
    QList<Read> mReads;
    std::thread mThread;
};
