/*
 * Measures one channel of interleaved samples: how strong a frequency is, which one is strongest,
 * when a tone starts and how loud the channel is. powerAt() runs Goertzel's filter over the span
 * it is given; toneOnsets() calls it on short overlapping windows, loudestFrequency() on the whole
 * span for each candidate.
 */
#include "testsupport/SoundAnalysis.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

double powerAt(std::span<const float> interleaved, int channels, int channel, int sampleRate, double frequency)
{
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / sampleRate);
    double previous = 0;
    double beforePrevious = 0;
    for (size_t i = size_t(channel); i < interleaved.size(); i += size_t(channels)) {
        const double now = interleaved[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = now;
    }
    // Not divided by the length: a sine of amplitude A over N samples gives about (A * N / 2)
    // squared.
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

} // namespace

std::vector<double> toneOnsets(std::span<const float> interleaved, int channels, int channel, int sampleRate, double frequency)
{
    const size_t window = size_t(sampleRate / 100);
    // Must not be 0, or the loop below never advances: sampleRate has to be at least 1000.
    const size_t hop = size_t(sampleRate / 1000);
    const size_t frames = interleaved.size() / size_t(channels);
    std::vector<double> amplitudes;
    for (size_t first = 0; first + window <= frames; first += hop) {
        const auto part = interleaved.subspan(first * size_t(channels), window * size_t(channels));
        // Turns the power back into the tone's amplitude; rounding can leave a power just below 0,
        // which the root must not see.
        amplitudes.push_back(2 * std::sqrt(std::max(0.0, powerAt(part, channels, channel, sampleRate, frequency))) / double(window));
    }
    const double loudest = amplitudes.empty() ? 0 : *std::max_element(amplitudes.cbegin(), amplitudes.cend());
    std::vector<double> onsets;
    // From 1 on, so a tone already sounding in the first window is no onset. At 48000 Hz a rise at
    // i = 100 gives (4800 + 240) / 48000 = 0.105 s, the window's middle.
    for (size_t i = 1; i < amplitudes.size(); ++i)
        if (amplitudes[i] > loudest / 2 && amplitudes[i - 1] <= loudest / 2)
            onsets.push_back(double(i * hop + window / 2) / sampleRate);
    return onsets;
}

double loudestFrequency(std::span<const float> interleaved, int channels, int channel, int sampleRate, double lowest,
                        double highest, double step)
{
    double best = lowest;
    // Below the 0 that silence gives, so silence answers lowest; a tie keeps the lower frequency.
    double bestPower = -1;
    for (double frequency = lowest; frequency <= highest; frequency += step) {
        const double power = powerAt(interleaved, channels, channel, sampleRate, frequency);
        if (power > bestPower) {
            bestPower = power;
            best = frequency;
        }
    }
    return best;
}

double level(std::span<const float> interleaved, int channels, int channel)
{
    double sum = 0;
    size_t count = 0;
    for (size_t i = size_t(channel); i < interleaved.size(); i += size_t(channels), ++count)
        sum += double(interleaved[i]) * interleaved[i];
    return count ? std::sqrt(sum / double(count)) : 0;
}

} // namespace testsupport
