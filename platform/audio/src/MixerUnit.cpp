/*
 * Sums the connected, enabled input buses into one output, each bus scaled by its own volume, then
 * scales the sum by the output volume. The stereo and multichannel variants share the mixing code;
 * the subtype given at construction decides whether the output must have two channels.
 */
#include "platform/audio/MixerUnit.h"

namespace platform {

MixerUnit::MixerUnit(quint32 subType, int inputBuses)
    : AudioUnit({ audiocodes::kTypeMixer, subType, audiocodes::kManufacturerSystem, 0, 0 }, inputBuses, 1)
{
    for (int bus = 0; bus < inputBuses; ++bus) {
        declareParameter(kVolume, AudioScope::Input, quint32(bus), 1.0f, 0.0f, 1.0f);
        declareParameter(kEnable, AudioScope::Input, quint32(bus), 1.0f, 0.0f, 1.0f);
    }
    declareParameter(kVolume, AudioScope::Output, 0, 1.0f, 0.0f, 1.0f);
}

std::unique_ptr<MixerUnit> MixerUnit::stereo(int inputBuses)
{
    return std::unique_ptr<MixerUnit>(new MixerUnit(audiocodes::kSubTypeStereoMixer, inputBuses));
}

std::unique_ptr<MixerUnit> MixerUnit::multiChannel(int inputBuses)
{
    return std::unique_ptr<MixerUnit>(new MixerUnit(audiocodes::kSubTypeMultiChannelMixer, inputBuses));
}

bool MixerUnit::acceptsFormat(AudioScope scope, int bus, const AudioFormat &format) const
{
    if (scope == AudioScope::Output && description().componentSubType == audiocodes::kSubTypeStereoMixer && format.channels != 2)
        return false;
    return AudioUnit::acceptsFormat(scope, bus, format);
}

void MixerUnit::addInput(const AudioBuffers &input, float volume, AudioBuffers &into) const
{
    for (int channel = 0; channel < into.channels(); ++channel) {
        // A mono input is spread to every output channel. Otherwise channels match by index:
        // output channels the input lacks get nothing from it, and surplus input channels are
        // dropped.
        if (input.channels() != 1 && channel >= input.channels())
            continue;
        const float *from = input.channel(input.channels() == 1 ? 0 : channel);
        float *to = into.channel(channel);
        for (qsizetype i = 0; i < into.frames(); ++i)
            to[i] += from[i] * volume;
    }
}

AudioStatus MixerUnit::process(int, AudioBuffers &buffers, qint64 sampleTime)
{
    // addInput accumulates, so the buffers must be zero before the first bus. This also yields
    // silence when no bus takes part.
    buffers.silence();
    for (int bus = 0; bus < inputBusCount(); ++bus) {
        // A disabled bus is skipped before the pull, so its source is not asked for these frames
        // at all.
        if (!isInputConnected(bus) || parameterValue(kEnable, AudioScope::Input, quint32(bus)) < 0.5f)
            continue;
        if (const AudioStatus status = pullInput(bus, buffers.frames(), sampleTime))
            return status;
        addInput(inputBuffers(bus), parameterValue(kVolume, AudioScope::Input, quint32(bus)), buffers);
    }
    buffers.scale(parameterValue(kVolume, AudioScope::Output, 0));
    return audiostatus::kNoError;
}

} // namespace platform
