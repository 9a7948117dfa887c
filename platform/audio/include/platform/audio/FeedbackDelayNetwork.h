#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace platform {

// One reverberant section: four delay lines whose outputs are mixed back
// into their inputs by an orthogonal matrix, each line losing just enough
// per pass that the whole decays by 60 dB in the reverberation time; a
// low-pass in the loop makes high frequencies die sooner (brightness), and
// a slow wobble of the delay lengths keeps the tail from ringing. Set up with
// its longest delay and rate, then run on the render thread.
class FeedbackDelayNetwork
{
public:
    static constexpr int kLines = 4;

    struct Settings
    {
        double reverberationTime = 1.0; // seconds to fall by 60 dB
        double delayScale = 1.0;        // the lines' lengths, times their base lengths
        double brightness = 1.0;        // 0.1 (dark) to 1 (no damping)
        double modulationRate = 0.5;    // Hz
        double modulationDepth = 0.0;   // 0 to 1: up to 1 ms
        double density = 1.0;           // 0 to 1: how much the input is smeared first
    };

    // Base lengths in seconds; the longest times the largest scale must fit.
    void prepare(double sampleRate, const std::array<double, kLines> &baseLengths, double largestScale);
    void clear();

    // Once a slice, before processing it.
    void setSettings(const Settings &settings);
    // One frame in, two decorrelated outputs.
    void process(float input, float &left, float &right);

private:
    struct Line
    {
        std::vector<float> buffer;
        size_t write = 0;
        float damped = 0;
    };
    float readLine(const Line &line, double delayFrames) const;
    float diffuse(float input, double density);

    double mRate = 48000;
    std::array<double, kLines> mBaseLengths {};
    std::array<Line, kLines> mLines;
    std::array<Line, 2> mDiffusers;
    // The wobble's phase as a point on the unit circle, turned a step a frame.
    double mSine = 0, mCosine = 1, mStepSine = 0, mStepCosine = 1;
    Settings mSettings;
    std::array<double, kLines> mDelays {}; // frames
    std::array<float, kLines> mGains {};
};

} // namespace platform
