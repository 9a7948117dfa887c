#pragma once

#include <QtGlobal>

#include <optional>

namespace platform {

// The playback rate that keeps a play-through ring at its fill while the
// input's and the output's device clocks drift apart: the more the ring
// holds beyond its target, the faster the output takes from it. The target
// is the ring's mean fill over the first kLearningSeconds (how the devices'
// pieces of sound fall together decides it, not a guess), at rate 1. The
// fill is smoothed over about a second (it jumps by a capture piece at every
// store), and the rate moves by a share of the smoothed excess plus a share
// of its sum over time, within kMaximumDeviation of 1. While the excess stays
// within kAbsorbedSeconds (the queues take it) the rate rests at exactly 1,
// and it comes back to rest once the ring is at its target again with no
// drift learned: clocks that do not drift apart need no resampling. The sum
// is taken only close to the target, so a sudden step of the fill is taken
// back in seconds without winding it up.
class PlaythroughDriftFollower
{
public:
    static constexpr double kMaximumDeviation = 0.01;
    static constexpr double kLearningSeconds = 1.0;
    static constexpr double kAbsorbedSeconds = 0.003;

    explicit PlaythroughDriftFollower(double sampleRate);

    // The ring's fill now, `seconds` after the last update: the rate to play at.
    double update(double fillFrames, double seconds);
    double ratio() const { return mRatio; }
    // Nothing while it is still learned.
    std::optional<double> targetFillFrames() const;
    // Learns the target again.
    void reset();

private:
    double mSampleRate;
    double mLearnedSeconds = 0;
    double mSummedFill = 0;
    double mTarget = 0;
    double mSmoothedFill = -1;
    double mSummedError = 0;
    double mRatio = 1;
    bool mResting = true;
};

} // namespace platform
