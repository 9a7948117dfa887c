#include "platform/audio/BiquadCascadeUnit.h"

#include "PublishedValue.h"

namespace platform {

BiquadCascadeUnit::BiquadCascadeUnit(AudioComponentDescription description)
    : EffectUnit(description), mSections(std::make_unique<PublishedValue<Sections>>())
{
}

BiquadCascadeUnit::~BiquadCascadeUnit() = default;

void BiquadCascadeUnit::redesign()
{
    mSections->update([this](Sections &sections) { design(outputFormat(0).sampleRate, sections); });
}

void BiquadCascadeUnit::parameterDidChange(quint32, AudioScope, quint32)
{
    redesign();
}

AudioStatus BiquadCascadeUnit::prepare()
{
    mStates.assign(size_t(outputFormat(0).channels) * kMaximumSections, BiquadState {});
    redesign();
    return audiostatus::kNoError;
}

void BiquadCascadeUnit::processInPlace(AudioBuffers &buffers)
{
    const Sections &current = mSections->current([this](Sections &sections) { design(outputFormat(0).sampleRate, sections); });
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        BiquadState *states = mStates.data() + size_t(channel) * kMaximumSections;
        float *samples = buffers.channel(channel);
        for (int s = 0; s < current.count; ++s) {
            const Biquad &section = current.sections[size_t(s)];
            if (section.isIdentity())
                continue;
            BiquadState &state = states[s];
            for (qsizetype i = 0; i < buffers.frames(); ++i)
                samples[i] = state.process(section, samples[i]);
        }
        if (current.gain != 1.0f)
            for (qsizetype i = 0; i < buffers.frames(); ++i)
                samples[i] *= current.gain;
    }
}

} // namespace platform
