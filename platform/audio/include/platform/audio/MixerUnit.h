#pragma once

#include "platform/audio/AudioUnit.h"

namespace platform {

// Adds its inputs, each by its volume (parameter kVolume, input scope, the
// bus as element) and only while enabled (kEnable), and plays the sum by the
// output's volume (kVolume, output scope). An input's channels go to the
// output's by number; a mono input goes to every channel.
class MixerUnit : public AudioUnit
{
public:
    static constexpr quint32 kVolume = 0;
    static constexpr quint32 kEnable = 1;

    // The stereo mixer ('smxr', two channels out) or the multichannel one ('mcmx').
    static std::unique_ptr<MixerUnit> stereo(int inputBuses = 8);
    static std::unique_ptr<MixerUnit> multiChannel(int inputBuses = 8);

protected:
    MixerUnit(quint32 subType, int inputBuses);
    bool acceptsFormat(AudioScope scope, int bus, const AudioFormat &format) const override;
    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;

private:
    void addInput(const AudioBuffers &input, float volume, AudioBuffers &into) const;
};

} // namespace platform
