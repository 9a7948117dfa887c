#pragma once

#include <QtGlobal>

// A sample-by-sample gain limiter: while a sample times the gain stays above
// the threshold the gain falls by the attack share of the excess, otherwise
// it comes back towards 1 by the release share. Plain data: one per channel,
// its gain carried from slice to slice.
struct Limiter
{
    float sampleRate = 0;
    float attack = 0;
    float release = 0;
    float thresholdDecibels = 0;
    float threshold = 1;
    float gain = 1;
    float unusedFloor = 0;
    float unusedCeiling = 0;
    float secondGain = 1;
    float unusedScale = 0;
};

void LimiterInit(Limiter *limiter, float sampleRate);
void LimiterInitWithSampleRate(Limiter *limiter, float sampleRate);
// x limited to [0.001, 0.41]: attack = 10^(-2x).
void LimiterSetAttack(Limiter *limiter, float x);
// x limited to [0.001, 0.9]: release = 10^(-3x - 2).
void LimiterSetRelease(Limiter *limiter, float x);
// At most 10 dB.
void LimiterSetThreshold(Limiter *limiter, float decibels);
void LimiterSetValue(float *target, float value);
// Limits the samples in place by the first gain; the final gain.
float LimiterProcessMono(Limiter *limiter, float *samples, qsizetype count);
// Limits two channels by their own gains; the loudest input over the threshold.
float LimiterProcessStereo(Limiter *limiter, float *first, float *second, qsizetype count);
