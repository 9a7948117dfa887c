#pragma once

#include "platform/sound/SoundCaptureStream.h"

#include <QList>
#include <QMutex>

#include <functional>
#include <memory>

// Meters the level of a sound input (the microphone chosen for a recording)
// and records nothing: a capture stream of the device's own channels at
// 44100 Hz whose pieces (about a hundred a second) each give one level per
// channel, the loudest sample and the root-mean-square, linear from 0 to 1.
// The levels may be read from any thread; a channel the device does not
// have reads as silence.
class KLAudioLevelListener
{
public:
    static constexpr int kSampleRate = 44100;

    struct Level
    {
        float averagePower = 0;
        float peakPower = 0;

        bool operator==(const Level &) const = default;
    };

    KLAudioLevelListener() = default;
    ~KLAudioLevelListener();
    KLAudioLevelListener(const KLAudioLevelListener &) = delete;
    KLAudioLevelListener &operator=(const KLAudioLevelListener &) = delete;

    // Starts metering the input device of that number (QFCoreAudioKit's
    // device list); false when it cannot be recorded.
    bool listenForDevice(quint32 device);
    // Stops metering and forgets the stream; ended runs once that is done,
    // at once when nothing was listened to.
    void stopListening(const std::function<void()> &ended);
    // Stops metering until listenForDevice() again.
    void pause();

    bool isListening() const;
    int numberOfChannels() const;
    QList<Level> levels() const;
    float averagePower() const { return level(0).averagePower; }
    float peakPower() const { return level(0).peakPower; }
    float peakPowerLevel(int channel) const { return level(channel).peakPower; }

private:
    Level level(int channel) const;
    void updateLevels(const platform::SoundBuffer &buffer);

    mutable QMutex mMutex;
    QList<Level> mLevels;
    std::unique_ptr<platform::SoundCaptureStream> mStream;
};
