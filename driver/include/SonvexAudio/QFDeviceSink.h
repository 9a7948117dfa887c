#pragma once

#include "platform/foundation/Error.h"
#include "platform/sound/SoundMixer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sonvexaudio {

inline const QString kDeviceName = QStringLiteral("SonvexAudio");

// The device's sink as the sound server has it now: the sink, its monitor
// (the device's input) and the streams that play on it. No sink: the device
// is not loaded.
struct QFSinkState
{
    std::optional<platform::MixerDevice> sink;
    std::optional<platform::MixerDevice> monitor;
    QList<platform::PlayingStream> streams;
    bool serverAnswers = false;
};

// The "SonvexAudio" null sink in the desktop's sound server, on a mixer
// connection of its own: one kept while the server's reports are heard
// (made again after the server went), else one for each call:
// loaded for this process (its owner program and process in its properties)
// or resumed, unloaded once the default output is off it, loaded again at
// another rate with its streams kept, and its volumes, mutes and streams'
// volumes set. The server's reports go to the handler on the main thread.
class QFDeviceSink
{
public:
    QFDeviceSink();
    ~QFDeviceSink();
    QFDeviceSink(const QFDeviceSink &) = delete;
    QFDeviceSink &operator=(const QFDeviceSink &) = delete;

    QFSinkState state();
    // While held, state() answers what the server said when it was held:
    // one reading for many properties. Writes end the hold.
    void holdState();
    void releaseState() { mHeld.reset(); }
    // The mixer, or the reason no sound server answers.
    platform::Result<platform::SoundMixer *> mixer();

    // The rate and channel positions the sink is loaded with; at first the
    // rate of recordings and front-left, front-right.
    int loadingRate() const { return mSampleRate; }
    const QStringList &loadingChannelMap() const { return mChannelMap; }

    // Loads the sink, or resumes it when it is suspended.
    platform::Error prepare();
    // Moves the default output off the sink and unloads it; a sink that is not
    // loaded is hidden already.
    platform::Error hide();
    // The sink at another rate or with other positions: loaded again when it
    // is loaded, where it stays the default when it was, and the streams that
    // played on it play on it again.
    platform::Error reload(int sampleRate, QStringList channelMap);

    platform::Error setVolumes(const QList<double> &volumes);
    platform::Error setMuted(platform::SoundDirection direction, bool muted);
    // Scales what a stream plays by that amplitude factor (1.0 unchanged).
    platform::Error setStreamAmplitude(quint32 stream, double amplitude);

    // Replaces the handler of the server's reports; a handler keeps the
    // connection open to hear them.
    void setEventHandler(platform::SoundMixer::EventHandler handler);

    // Whether the device is there to be played to: loaded and not suspended.
    static bool isVisible(const platform::MixerDevice *sink);
    static bool isVisible(const QList<platform::MixerDevice> &sinks);
    static bool isVisible(const QFSinkState &state) { return isVisible(state.sink ? &*state.sink : nullptr); }
    // The sink to play on in place of the device: the first built-in one (the
    // machine's own sound chip), else the first other sink; empty when the
    // server has no other.
    static QString firstRealOutput(const QList<platform::MixerDevice> &sinks);
    // Moves the default output to firstRealOutput() when the device is the default.
    static platform::Error moveDefaultOffDevice(platform::SoundMixer &mixer);

private:
    platform::Error load(platform::SoundMixer &mixer);


    QFSinkState readState(platform::SoundMixer &mixer);

    std::unique_ptr<platform::SoundMixer> mMixer;
    platform::SoundMixer::EventHandler mHandler;
    std::optional<QFSinkState> mHeld;
    bool mBroken = false;
    int mSampleRate = 48000;
    QStringList mChannelMap { QStringLiteral("front-left"), QStringLiteral("front-right") };
};

} // namespace sonvexaudio
