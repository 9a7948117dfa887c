/*
 * Runs each channel through a chain of biquad sections followed by a common gain. The sections
 * come from design(), which is asked again on each parameter change and in prepare(), and reach
 * the render code through a PublishedValue. The filter memories are kept apart from the
 * coefficients, so a redesign does not reset them.
 */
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
    // Which parameter changed does not matter: the whole set of sections is designed again.
    redesign();
}

AudioStatus BiquadCascadeUnit::prepare()
{
    // One run of kMaximumSections states per channel, so section s of channel c is at c *
    // kMaximumSections + s. Assigning also silences what earlier sound left behind.
    mStates.assign(size_t(outputFormat(0).channels) * kMaximumSections, BiquadState {});
    redesign();
    return audiostatus::kNoError;
}

// Channels two at a time: each section's recursion waits on its last
// sample, and the processor fills that wait with the other channel's.
void BiquadCascadeUnit::processInPlace(AudioBuffers &buffers)
{
    const Sections &current = mSections->current([this](Sections &sections) { design(outputFormat(0).sampleRate, sections); });
    const qsizetype frames = buffers.frames();
    for (int channel = 0; channel < buffers.channels(); channel += 2) {
        // With three channels, 0 and 1 run together and 2 runs alone.
        const bool paired = channel + 1 < buffers.channels();
        BiquadState *states = mStates.data() + size_t(channel) * kMaximumSections;
        BiquadState *otherStates = paired ? states + kMaximumSections : nullptr;
        float *samples = buffers.channel(channel);
        float *other = paired ? buffers.channel(channel + 1) : nullptr;
        for (int s = 0; s < current.count; ++s) {
            const Biquad &section = current.sections[size_t(s)];
            if (section.isIdentity())
                continue;
            // Worked on as a local copy, which the compiler can hold in registers while samples
            // are written. It has to be stored back after the loop for the next block to carry on
            // from it.
            BiquadState state = states[s];
            if (paired) {
                BiquadState otherState = otherStates[s];
                for (qsizetype i = 0; i < frames; ++i) {
                    samples[i] = state.process(section, samples[i]);
                    other[i] = otherState.process(section, other[i]);
                }
                otherStates[s] = otherState;
            } else {
                for (qsizetype i = 0; i < frames; ++i)
                    samples[i] = state.process(section, samples[i]);
            }
            states[s] = state;
        }
    }
    if (current.gain != 1.0f)
        buffers.scale(current.gain);
}

} // namespace platform
