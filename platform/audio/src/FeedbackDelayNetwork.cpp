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

void FeedbackDelayNetwork::Line::allocate(size_t frames)
{
    size_t size = 1;
    while (size < frames)
        size *= 2;
    buffer.assign(size, 0.0f);
    mask = size - 1;
    length = frames;
    longest = float(frames - 2);
}

void FeedbackDelayNetwork::prepare(double sampleRate, const std::array<double, kLines> &baseLengths, double largestScale)
{
    mRate = sampleRate;
    mBaseLengths = baseLengths;
    for (int i = 0; i < kLines; ++i) {
        // Room for the longest delay, its wobble and the interpolation.
        const auto frames = size_t(std::ceil(baseLengths[size_t(i)] * largestScale * sampleRate + 0.002 * sampleRate)) + 4;
        mLines[size_t(i)].allocate(frames);
    }
    for (size_t i = 0; i < mDiffusers.size(); ++i)
        mDiffusers[i].allocate(size_t(kDiffuserLengths[i] * sampleRate) + 1);
    clear();
}

void FeedbackDelayNetwork::clear()
{
    for (Line &line : mLines) {
        std::fill(line.buffer.begin(), line.buffer.end(), 0.0f);
        line.damped = 0;
    }
    mFrame = 0;
    for (Line &diffuser : mDiffusers)
        std::fill(diffuser.buffer.begin(), diffuser.buffer.end(), 0.0f);
    mSine = 0;
    mCosine = 1;
}

// The sample `delayFrames` behind the write position, between two samples
// read linearly.
inline float FeedbackDelayNetwork::readLine(const Line &line, size_t frame, float delayFrames)
{
    // Through int: a float's conversion to or from size_t takes a branch.
    const float clamped = std::clamp(delayFrames, 1.0f, line.longest);
    const int whole = int(clamped);
    const float fraction = clamped - float(whole);
    const size_t at = (frame - size_t(whole)) & line.mask;
    const float a = line.buffer[at];
    const float b = line.buffer[(at - 1) & line.mask];
    return a + (b - a) * fraction;
}

// Schroeder all-passes, blended in by the density; each delays by the
// frames it was made for (the first of its ring).
inline float FeedbackDelayNetwork::diffuse(float input, float density)
{
    float value = input;
    for (Line &diffuser : mDiffusers) {
        const float delayed = diffuser.buffer[diffuser.write];
        const float written = value + kDiffusion * delayed;
        diffuser.buffer[diffuser.write] = written;
        if (++diffuser.write == diffuser.length)
            diffuser.write = 0;
        value = delayed - kDiffusion * written;
    }
    return density * value + (1 - density) * input;
}

void FeedbackDelayNetwork::setSettings(const Settings &settings)
{
    mDamping = float(std::clamp(settings.brightness, 0.1, 1.0));
    mDensity = float(settings.density);
    mWobbleFrames = float(settings.modulationDepth * 0.001 * mRate);
    const double step = 2 * std::numbers::pi * settings.modulationRate / mRate;
    mStepCosine = float(std::cos(step));
    mStepSine = float(std::sin(step));
    // Back onto the unit circle, against rounding.
    const double radius = std::hypot(double(mSine), double(mCosine));
    mSine = float(mSine / radius);
    mCosine = float(mCosine / radius);
    for (int i = 0; i < kLines; ++i) {
        const double delay = mBaseLengths[size_t(i)] * settings.delayScale * mRate;
        mDelays[size_t(i)] = float(delay);
        // The loss per pass for a 60 dB fall in the reverberation time.
        mGains[size_t(i)] = float(std::pow(10.0, -3.0 * delay / (std::max(settings.reverberationTime, 0.01) * mRate)));
    }
}

// The slice's frames with the network's state and settings in locals (the
// lines' stores might otherwise change the members, to the compiler).
void FeedbackDelayNetwork::process(const float *input, float *left, float *right, qsizetype frames)
{
    const std::array<float, kLines> gains = mGains;
    const std::array<float, kLines> delays = mDelays;
    const float damping = mDamping;
    const float density = mDensity;
    const float wobbleFrames = mWobbleFrames;
    const float stepSine = mStepSine;
    const float stepCosine = mStepCosine;
    float sine = mSine;
    float cosine = mCosine;
    std::array<float, kLines> damped {};
    for (int i = 0; i < kLines; ++i)
        damped[size_t(i)] = mLines[size_t(i)].damped;
    size_t frame = mFrame;
    for (qsizetype n = 0; n < frames; ++n, ++frame) {
        const float wobble = wobbleFrames * sine;
        const float turned = sine * stepCosine + cosine * stepSine;
        cosine = cosine * stepCosine - sine * stepSine;
        sine = turned;
        // Each line by name, so that its state stays in registers.
        auto tap = [&](int line, float delay) {
            float &value = damped[size_t(line)];
            value += damping * (readLine(mLines[size_t(line)], frame, delay) - value);
            return value * gains[size_t(line)];
        };
        const float a = tap(0, delays[0] + wobble);
        const float b = tap(1, delays[1] - wobble);
        const float c = tap(2, delays[2] + wobble);
        const float d = tap(3, delays[3] - wobble);
        // An orthogonal mix (a Hadamard matrix, scaled), so that no energy
        // is added or lost by the mixing itself.
        const float fed = diffuse(input[n], density);
        auto write = [&](int line, float mixed) { mLines[size_t(line)].buffer[frame & mLines[size_t(line)].mask] = fed + 0.5f * mixed; };
        write(0, a + b + c + d);
        write(1, a - b + c - d);
        write(2, a + b - c - d);
        write(3, a - b - c + d);
        left[n] = a + c;
        right[n] = b + d;
    }
    mFrame = frame;
    mSine = sine;
    mCosine = cosine;
    for (int i = 0; i < kLines; ++i)
        mLines[size_t(i)].damped = damped[size_t(i)];
}

} // namespace platform
