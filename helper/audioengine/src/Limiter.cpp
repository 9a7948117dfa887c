#include "helper/audioengine/Limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// One sample through the gain: the new gain, the sample scaled by it.
inline float limiterStep(const Limiter &limiter, float &gain, float sample)
{
    const float level = std::fabs(sample) * gain;
    if (level > limiter.threshold)
        gain -= limiter.attack * (level - limiter.threshold);
    else
        gain = float(double(gain) + double(limiter.release) * (1.0 - double(gain)));
    return sample * gain;
}

} // namespace

void LimiterInit(Limiter *limiter, float sampleRate)
{
    *limiter = Limiter {};
    limiter->sampleRate = sampleRate;
    limiter->attack = 0.15135613f;
    limiter->release = 0.000019952626f;
    limiter->unusedFloor = 0.001f;
    limiter->unusedCeiling = 2.0f;
    limiter->unusedScale = 1.0f;
}

void LimiterInitWithSampleRate(Limiter *limiter, float sampleRate)
{
    LimiterInit(limiter, sampleRate);
}

void LimiterSetAttack(Limiter *limiter, float x)
{
    limiter->attack = std::pow(10.0f, -2.0f * std::clamp(x, 0.001f, 0.41f));
}

void LimiterSetRelease(Limiter *limiter, float x)
{
    limiter->release = std::pow(10.0f, -3.0f * std::clamp(x, 0.001f, 0.9f) - 2.0f);
}

void LimiterSetThreshold(Limiter *limiter, float decibels)
{
    limiter->thresholdDecibels = std::min(decibels, 10.0f);
    limiter->threshold = std::pow(10.0f, 0.05f * limiter->thresholdDecibels);
}

void LimiterSetValue(float *target, float value)
{
    *target = value;
}

float LimiterProcessMono(Limiter *limiter, float *samples, qsizetype count)
{
    float gain = limiter->gain;
    for (qsizetype i = 0; i < count; ++i)
        samples[i] = limiterStep(*limiter, gain, samples[i]);
    limiter->gain = gain;
    return gain;
}

float LimiterProcessStereo(Limiter *limiter, float *first, float *second, qsizetype count)
{
    if (count <= 0)
        return 0;
    float loudest = 0;
    for (qsizetype i = 0; i < count; ++i) {
        loudest = std::max({ loudest, std::fabs(first[i]), std::fabs(second[i]) });
        first[i] = limiterStep(*limiter, limiter->gain, first[i]);
        second[i] = limiterStep(*limiter, limiter->secondGain, second[i]);
    }
    return loudest / limiter->threshold;
}
