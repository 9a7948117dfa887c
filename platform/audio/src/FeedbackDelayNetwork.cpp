#include "platform/audio/FeedbackDelayNetwork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Two all-pass diffusers before the lines, a few milliseconds long.
constexpr std::array<double, 2> kDiffuserLengths { 0.0047, 0.0071 };
constexpr float kDiffusion = 0.6f;

} // namespace

void FeedbackDelayNetwork::prepare(double sampleRate, const std::array<double, kLines> &baseLengths, double largestScale)
{
    mRate = sampleRate;
    mBaseLengths = baseLengths;
    for (int i = 0; i < kLines; ++i) {
        // Room for the longest delay, its wobble and the interpolation.
        const auto frames = size_t(std::ceil(baseLengths[size_t(i)] * largestScale * sampleRate + 0.002 * sampleRate)) + 4;
        mLines[size_t(i)].buffer.assign(frames, 0.0f);
    }
    for (size_t i = 0; i < mDiffusers.size(); ++i)
        mDiffusers[i].buffer.assign(size_t(kDiffuserLengths[i] * sampleRate) + 1, 0.0f);
    clear();
}

void FeedbackDelayNetwork::clear()
{
    for (Line &line : mLines) {
        std::fill(line.buffer.begin(), line.buffer.end(), 0.0f);
        line.write = 0;
        line.damped = 0;
    }
    for (Line &diffuser : mDiffusers)
        std::fill(diffuser.buffer.begin(), diffuser.buffer.end(), 0.0f);
    mSine = 0;
    mCosine = 1;
}

// The sample `delayFrames` behind the write position, between two samples
// read linearly.
float FeedbackDelayNetwork::readLine(const Line &line, double delayFrames) const
{
    const size_t size = line.buffer.size();
    const double clamped = std::clamp(delayFrames, 1.0, double(size - 2));
    const auto whole = size_t(clamped);
    const float fraction = float(clamped - double(whole));
    size_t at = line.write >= whole ? line.write - whole : line.write + size - whole;
    const float a = line.buffer[at];
    at = at == 0 ? size - 1 : at - 1;
    const float b = line.buffer[at];
    return a + (b - a) * fraction;
}

// Schroeder all-passes, blended in by the density.
float FeedbackDelayNetwork::diffuse(float input, double density)
{
    float value = input;
    for (Line &diffuser : mDiffusers) {
        const float delayed = diffuser.buffer[diffuser.write];
        const float written = value + kDiffusion * delayed;
        diffuser.buffer[diffuser.write] = written;
        if (++diffuser.write == diffuser.buffer.size())
            diffuser.write = 0;
        value = delayed - kDiffusion * written;
    }
    return float(density) * value + float(1 - density) * input;
}

void FeedbackDelayNetwork::setSettings(const Settings &settings)
{
    mSettings = settings;
    const double step = 2 * std::numbers::pi * settings.modulationRate / mRate;
    mStepCosine = std::cos(step);
    mStepSine = std::sin(step);
    // Back onto the unit circle, against rounding.
    const double radius = std::hypot(mSine, mCosine);
    mSine /= radius;
    mCosine /= radius;
    for (int i = 0; i < kLines; ++i) {
        mDelays[size_t(i)] = mBaseLengths[size_t(i)] * settings.delayScale * mRate;
        // The loss per pass for a 60 dB fall in the reverberation time.
        mGains[size_t(i)] = float(std::pow(10.0, -3.0 * mDelays[size_t(i)] / (std::max(settings.reverberationTime, 0.01) * mRate)));
    }
}

void FeedbackDelayNetwork::process(float input, float &left, float &right)
{
    const double wobble = mSettings.modulationDepth * 0.001 * mRate * mSine;
    const double sine = mSine * mStepCosine + mCosine * mStepSine;
    mCosine = mCosine * mStepCosine - mSine * mStepSine;
    mSine = sine;
    const float damping = float(std::clamp(mSettings.brightness, 0.1, 1.0));
    std::array<float, kLines> outputs {};
    for (int i = 0; i < kLines; ++i) {
        Line &line = mLines[size_t(i)];
        line.damped += damping * (readLine(line, mDelays[size_t(i)] + (i % 2 ? -wobble : wobble)) - line.damped);
        outputs[size_t(i)] = line.damped * mGains[size_t(i)];
    }
    // An orthogonal mix (a Hadamard matrix, scaled), so that no energy is
    // added or lost by the mixing itself.
    const float a = outputs[0], b = outputs[1], c = outputs[2], d = outputs[3];
    const std::array<float, kLines> mixed { 0.5f * (a + b + c + d), 0.5f * (a - b + c - d), 0.5f * (a + b - c - d), 0.5f * (a - b - c + d) };
    const float fed = diffuse(input, mSettings.density);
    for (int i = 0; i < kLines; ++i) {
        Line &line = mLines[size_t(i)];
        line.buffer[line.write] = fed + mixed[size_t(i)];
        if (++line.write == line.buffer.size())
            line.write = 0;
    }
    left = a + c;
    right = b + d;
}

} // namespace platform
