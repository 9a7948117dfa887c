#pragma once

#include "platform/audio/EffectUnit.h"

#include <vector>

namespace platform {

// Keeps the peaks of all channels at full scale or below with one gain. It
// looks ahead by the attack time: the sound is delayed by that much, and the
// gain starts falling as soon as a peak comes in, so that it has reached
// what the peak needs when the peak goes out; it comes back within the
// decay time. Where the ramp has not quite reached what a frame needs, the
// frame gets its own need, so nothing is clipped. The pre-gain (dB) is
// applied first.
class PeakLimiterUnit : public EffectUnit
{
public:
    static constexpr quint32 kAttackTime = 0; // seconds, also the look-ahead
    static constexpr quint32 kDecayTime = 1;  // seconds
    static constexpr quint32 kPreGain = 2;    // dB

    static constexpr float kLongestAttack = 0.03f;

    PeakLimiterUnit();

protected:
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &buffers) override;

private:
    // The gain the incoming frame needs, into the look-ahead window.
    void pushNeed(float need);
    float neededOverWindow(qsizetype window);

    float mGain = 1.0f;
    std::vector<float> mDelayed; // frames by channel, the look-ahead
    std::vector<float> mNeeds;   // the gain each frame in the window needs
    qsizetype mCapacity = 0;     // frames the delay holds
    qsizetype mWrite = 0;
    // Frames of the window (by their position) whose need is the lowest
    // from there on: a queue of rising needs, the window's minimum first.
    std::vector<qsizetype> mMinima;
    qsizetype mMinimaStart = 0;
    qsizetype mMinimaCount = 0;
    qsizetype mPosition = 0;
};

} // namespace platform
