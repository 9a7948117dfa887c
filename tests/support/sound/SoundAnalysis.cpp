#include "testsupport/SoundAnalysis.h"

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
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

} // namespace

double loudestFrequency(std::span<const float> interleaved, int channels, int channel, int sampleRate, double lowest,
                        double highest, double step)
{
    double best = lowest;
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
