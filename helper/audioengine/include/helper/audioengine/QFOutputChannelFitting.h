#pragma once

#include "helper/audioengine/Limiter.h"
#include "helper/audioengine/QFAudioChannelLayout.h"
#include "platform/audio/AudioUnit.h"

#include <array>
#include <atomic>
#include <vector>

// Fits the source's channels to the output device's before they play: maps
// them by their labels, mixes a stereo or mono source onto a mono or
// multichannel device, or mixes a multichannel source down to the device's
// left and right, and with protection on keeps each channel under full
// scale with a limiter of its own. Its input is the source's layout, its
// output the device's channels.
class QFOutputChannelFitting : public platform::AudioUnit
{
public:
    using enum QFAudioChannelLayout::Label;
    // What the channel analysis finds playing.
    enum class SourceMode {
        Silent,
        Mono,   // one channel sounds
        Stereo, // left and right sound, nothing else
        Multichannel,
    };
    // The mixes keep six device channels; the ones beyond are silent then.
    static constexpr int kCachedChannels = 6;

    QFOutputChannelFitting();

    // Before initialize().
    void setInputChannelLayout(const QFAudioChannelLayout &layout) { mInputLayout = layout; }
    // The device's channel layout from its channel count and, for two
    // channels, the pair it plays stereo on (none known: 1 and 2).
    void setOutputDevice(int channels, std::optional<std::pair<quint32, quint32>> stereoPair = std::nullopt);
    void setEnable5_1OutptudevicePlayback(bool enable) { mEnable51 = enable; }
    void setEnableStereoPlaybackIn5_1Outptudevice(bool enable) { mEnableStereoIn51 = enable; }
    // Per-channel limiters on the device's channels; from any thread.
    void setLimiterProtection(bool protect) { mProtect = protect; }

    const QFAudioChannelLayout &outputDeviceChannelLayout() const { return mDeviceLayout; }
    bool requiresChannelLayoutMapping() const { return mRequiresMapping; }
    int getOutputDeviceChannelIndexWithId(quint32 label) const { return mDeviceLayout.indexOfLabel(label); }

    // Which source channels sound (by magnitude) and what that makes the source.
    static SourceMode analyseSource(const platform::AudioBuffers &source, const QFAudioChannelLayout &layout, std::vector<int> &active);

protected:
    platform::AudioStatus prepare() override;
    platform::AudioStatus process(int outputBus, platform::AudioBuffers &buffers, qint64 sampleTime) override;

private:
    void defineNeedOfChannelLayoutMapping();
    void fitChannels(const platform::AudioBuffers &source, platform::AudioBuffers &device);
    void playUnchanged(const platform::AudioBuffers &source, platform::AudioBuffers &device) const;
    void applyOutputDeviceChannelLayout(const platform::AudioBuffers &source, platform::AudioBuffers &device) const;
    void mixForMonoDevice(const platform::AudioBuffers &source, platform::AudioBuffers &device);
    void spreadMono(const platform::AudioBuffers &source, platform::AudioBuffers &device) const;
    void spreadStereo(const platform::AudioBuffers &source, platform::AudioBuffers &device) const;
    void downmixToStereo(const platform::AudioBuffers &source, platform::AudioBuffers &device) const;
    void addInto(platform::AudioBuffers &device, quint32 deviceLabel, const platform::AudioBuffers &source, int sourceChannel, float gain) const;
    void limit(platform::AudioBuffers &device);

    QFAudioChannelLayout mInputLayout;
    QFAudioChannelLayout mDeviceLayout;
    bool mRequiresMapping = true;
    bool mEnable51 = false;
    bool mEnableStereoIn51 = false;
    std::atomic<bool> mProtect = false;
    std::vector<int> mActive;
    std::vector<Limiter> mLimiters;
};
