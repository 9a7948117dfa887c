#pragma once

#include <span>
#include <vector>

namespace testsupport {

// The frequency (Hz, to the step) at which one channel of interleaved
// samples is loudest, between lowest and highest, by the power of each
// candidate frequency (Goertzel's filter).
double loudestFrequency(std::span<const float> interleaved, int channels, int channel, int sampleRate,
                        double lowest = 100, double highest = 4000, double step = 5);

// The root-mean-square level of one channel of interleaved samples.
double level(std::span<const float> interleaved, int channels, int channel);

// When a tone of that frequency starts sounding in one channel, again and
// again (bursts): the moments (s from the first sample) at which the tone's
// amplitude over 10 ms around them rises past half its loudest.
std::vector<double> toneOnsets(std::span<const float> interleaved, int channels, int channel, int sampleRate, double frequency);

} // namespace testsupport
