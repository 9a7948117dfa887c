/*
 * Shapes the sound with one peaking filter per band, in ten octave bands or thirty-one
 * third-octave bands. A parameter picks the set, and design turns the current gains into the
 * sections that the cascade runs.
 */
#include "platform/audio/GraphicEqualizerUnit.h"

#include <array>
#include <cmath>

namespace platform {

namespace {

constexpr std::array<double, 10> kOctaveBands { 32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 };
constexpr std::array<double, 31> kThirdOctaveBands { 20, 25, 31.5, 40, 50, 63, 80, 100, 125, 160, 200,
                                                     250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500,
                                                     3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000 };

} // namespace

GraphicEqualizerUnit::GraphicEqualizerUnit()
    : BiquadCascadeUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypeGraphicEqualizer, audiocodes::kManufacturerSystem, 0, 2 })
{
    // A band's index is also its parameter's number. The gains for kMaximumBands are declared
    // whichever set is chosen, so switching sets needs no new parameters.
    for (quint32 band = 0; band < quint32(kMaximumBands); ++band)
        declareParameter(band, AudioScope::Global, 0, 0.0f, -96.0f, 24.0f);
    declareParameter(kNumberOfBands, AudioScope::Global, 0, 1.0f, 0.0f, 1.0f);
}

int GraphicEqualizerUnit::numberOfBands() const
{
    return parameterValue(kNumberOfBands) >= 0.5f ? int(kThirdOctaveBands.size()) : int(kOctaveBands.size());
}

double GraphicEqualizerUnit::bandFrequency(int band) const
{
    return numberOfBands() == int(kOctaveBands.size()) ? kOctaveBands[size_t(band)] : kThirdOctaveBands[size_t(band)];
}

void GraphicEqualizerUnit::design(double rate, Sections &sections) const
{
    sections.count = numberOfBands();
    // Each peak is as wide as the bands are apart: 1000 and 2000 Hz lie one octave apart, 1000 and
    // 1250 Hz about a third of one.
    const double octaves = sections.count == int(kOctaveBands.size()) ? 1.0 : 1.0 / 3.0;
    for (int band = 0; band < sections.count; ++band)
        sections.sections[size_t(band)] = Biquad::peaking(bandFrequency(band), octaves, parameterValue(quint32(band)), rate);
    sections.gain = 1.0f;
}

} // namespace platform
