#pragma once

#include <span>

namespace testsupport {

// The frequency (Hz, to the step) at which one channel of interleaved
// samples is loudest, between lowest and highest, by the power of each
// candidate frequency (Goertzel's filter).
double loudestFrequency(std::span<const float> interleaved, int channels, int channel, int sampleRate,
                        double lowest = 100, double highest = 4000, double step = 5);

// The root-mean-square level of one channel of interleaved samples.
double level(std::span<const float> interleaved, int channels, int channel);

} // namespace testsupport
