#pragma once

#include "platform/audio/EffectUnit.h"

namespace platform {

// Makes quiet sound louder without going over a ceiling: a gain, then the
// samples held at the ceiling, hard (clipped) or soft (rounded into it from
// half the ceiling up).
class VolumeBoosterUnit : public EffectUnit
{
public:
    static constexpr quint32 kGain = 0;     // dB, 0 to 24
    static constexpr quint32 kCeiling = 1;  // dB below full scale, -24 to 0
    static constexpr quint32 kClipMode = 2; // a ClipMode

    enum ClipMode {
        HardClip = 0,
        SoftClip = 1,
    };

    // The settings as the render uses them: linear gain and ceiling.
    struct Shape
    {
        float gain;
        float ceiling;
        bool soft;
    };

    VolumeBoosterUnit();
    Shape shape() const;

    // What a sample becomes in the current settings.
    float boosted(float sample) const;

protected:
    void processInPlace(AudioBuffers &buffers) override;
};

} // namespace platform
