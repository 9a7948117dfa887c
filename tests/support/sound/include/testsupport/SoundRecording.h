#pragma once

#include <QList>
#include <QString>
#include <atomic>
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

private:
    void record();

    pa_simple *mStream = nullptr;
    std::atomic<bool> mStopping = false;
    QList<qint16> mSamples;
    std::thread mThread;
};
