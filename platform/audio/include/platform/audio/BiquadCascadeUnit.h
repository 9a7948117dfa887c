#pragma once

#include "platform/audio/Biquad.h"
#include "platform/audio/EffectUnit.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {

template<typename T>
class PublishedValue;

// An effect of second-order sections in a row, the same on every channel,
// with a gain after them. The sections are designed from the parameters on
// the thread that changes them and handed to the render thread whole; a
// change made while rendering (a fade) is designed by the render thread
// before its next slice, with no lock and no allocation.
class BiquadCascadeUnit : public EffectUnit
{
public:
    static constexpr int kMaximumSections = 32;

    struct Sections
    {
        std::array<Biquad, kMaximumSections> sections {};
        int count = 0;
        float gain = 1.0f; // linear
    };

    ~BiquadCascadeUnit() override;

protected:
    explicit BiquadCascadeUnit(AudioComponentDescription description);

    // Fills `sections` from the parameters for the stream's rate.
    virtual void design(double sampleRate, Sections &sections) const = 0;
    // Designs again from the current parameters (after a property change).
    void redesign();

    void parameterDidChange(quint32 id, AudioScope scope, quint32 element) override;
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &buffers) override;

private:
    std::unique_ptr<PublishedValue<Sections>> mSections;
    std::vector<BiquadState> mStates; // channel by channel, kMaximumSections each
};

} // namespace platform
