#pragma once

#include "platform/audio/EffectUnit.h"

#include <memory>

namespace platform {

// Keeps one side of the sound: the left data filter passes the left channels
// (the even ones: left, and left rear with more than two) and silences the
// others, the right one the odd ones. A mono stream passes either. Two of
// them side by side, summed, give the sound back whole.
class ChannelDataFilterUnit : public EffectUnit
{
public:
    static std::unique_ptr<ChannelDataFilterUnit> left();
    static std::unique_ptr<ChannelDataFilterUnit> right();

protected:
    void processInPlace(AudioBuffers &buffers) override;

private:
    explicit ChannelDataFilterUnit(bool keepsLeft);

    bool mKeepsLeft;
};

} // namespace platform
