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
    // Frames in, two decorrelated outputs of as many frames.
    void process(const float *input, float *left, float *right, qsizetype frames);

private:
    // A ring of a power of two frames, so that positions wrap by a mask.
    struct Line
    {
        void allocate(size_t frames);
        std::vector<float> buffer;
        size_t mask = 0;
        size_t write = 0;  // a diffuser's; the lines all write at mFrame
        size_t length = 0; // the frames it was made for
        float longest = 0; // the longest delay read from it
        float damped = 0;
    };
    static float readLine(const Line &line, size_t frame, float delayFrames);
    float diffuse(float input, float density);

    double mRate = 48000;
    std::array<double, kLines> mBaseLengths {};
    std::array<Line, kLines> mLines;
    std::array<Line, 2> mDiffusers;
    size_t mFrame = 0;
    // The wobble's phase as a point on the unit circle, turned a step a
    // frame (in single precision: put back on the circle every slice).
    float mSine = 0, mCosine = 1, mStepSine = 0, mStepCosine = 1;
    float mWobbleFrames = 0; // at the wobble's peak
    float mDensity = 1;
    std::array<float, kLines> mDelays {}; // frames
    std::array<float, kLines> mGains {};
    float mDamping = 1;
};

} // namespace platform
