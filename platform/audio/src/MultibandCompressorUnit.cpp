/*
 * Splits each channel into four frequency bands, follows one level per band, and sums the bands
 * again under gains taken from a compression curve. The crossover filters are designed outside the
 * sample loop and handed to it through a published value, while the other parameters are read anew
 * for each block. Filter memories and levels persist between blocks, and prepare sizes and clears
 * them, so it must run before rendering and whenever the channel count changes.
 */
#include "platform/audio/MultibandCompressorUnit.h"

#include "CompressionCurve.h"
#include "PublishedValue.h"
#include "RampCoefficient.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Frames between gain updates, which spares a logarithm, a curve evaluation and an exponential per
// band on the frames between.
constexpr qsizetype kGainInterval = 8;
// Turns decibels into an exponent for exp: 6 dB * 0.1151 = 0.691, and exp(0.691) is about 2.
constexpr float kDecibelsToNepers = 0.115129255f; // ln(10) / 20

constexpr std::array<float, 3> kCrossoverDefaults { 120, 700, 3000 };
constexpr std::array<float, 4> kThresholdDefaults { -22, -32, -33, -36 };
constexpr std::array<float, 4> kHeadRoomDefaults { 5, 12, 5, 7.5 };

// The memories of one channel, in the order splitIntoBands uses them.
enum Filter {
    MiddleLow = 0, // two in a row each: a fourth-order section
    MiddleHigh = 2,
    LowLow = 4,
    LowHigh = 6,
    HighLow = 8,
    HighHigh = 10,
    Band1AllPass = 12,
    Band2AllPass = 13,
    Band3AllPass = 14,
    Band4AllPass = 15,
};

// Runs the same second-order section twice with separate memories. With the Butterworth Q used in
// design, the low and high results form a Linkwitz-Riley pair, whose sum has a flat magnitude.
float fourthOrder(const Biquad &section, BiquadState *states, float input)
{
    return states[1].process(section, states[0].process(section, input));
}

} // namespace

MultibandCompressorUnit::MultibandCompressorUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypeMultibandCompressor, audiocodes::kManufacturerSystem, 0, 2 }),
      mCrossovers(std::make_unique<PublishedValue<Crossovers>>())
{
    declareParameter(kPreGain, AudioScope::Global, 0, 0.0f, -40.0f, 40.0f);
    declareParameter(kPostGain, AudioScope::Global, 0, 0.0f, -40.0f, 40.0f);
    for (quint32 i = 0; i < 3; ++i)
        declareParameter(kCrossover1 + i, AudioScope::Global, 0, kCrossoverDefaults[i], 20.0f, 20000.0f);
    for (quint32 i = 0; i < quint32(kBands); ++i) {
        declareParameter(kThreshold1 + i, AudioScope::Global, 0, kThresholdDefaults[i], -100.0f, 0.0f);
        declareParameter(kHeadRoom1 + i, AudioScope::Global, 0, kHeadRoomDefaults[i], 0.1f, 40.0f);
        declareParameter(kBandGain1 + i, AudioScope::Global, 0, 0.0f, -20.0f, 20.0f);
    }
    declareParameter(kAttackTime, AudioScope::Global, 0, 0.08f, 0.0001f, 0.2f);
    declareParameter(kReleaseTime, AudioScope::Global, 0, 0.12f, 0.01f, 3.0f);
}

MultibandCompressorUnit::~MultibandCompressorUnit() = default;

// Returns a gain in decibels, not a level: what the curve takes off or adds, plus the band's own
// gain. If the curve maps -10 dB to -15 dB and the band gain is 2 dB, the result is -3 dB.
float MultibandCompressorUnit::gainForLevel(int band, float level) const
{
    const quint32 i = quint32(band);
    return compressedLevel(level, parameterValue(kThreshold1 + i), parameterValue(kHeadRoom1 + i)) - level + parameterValue(kBandGain1 + i);
}

void MultibandCompressorUnit::design(Crossovers &crossovers) const
{
    const double rate = outputFormat(0).sampleRate;
    for (quint32 i = 0; i < 3; ++i) {
        const double frequency = parameterValue(kCrossover1 + i);
        crossovers.lowPass[i] = Biquad::lowPass(frequency, M_SQRT1_2, rate);
        crossovers.highPass[i] = Biquad::highPass(frequency, M_SQRT1_2, rate);
        // Same frequency and Q as the pair above, because the sum of the squared low-pass and
        // high-pass equals exactly this second-order all-pass. Changing one of the three alone
        // would break the flat sum.
        crossovers.allPass[i] = Biquad::allPass(frequency, M_SQRT1_2, rate);
    }
}

void MultibandCompressorUnit::redesign()
{
    mCrossovers->update([this](Crossovers &crossovers) { design(crossovers); });
}

void MultibandCompressorUnit::parameterDidChange(quint32 id, AudioScope, quint32)
{
    // The other parameters need no redesign, since processInPlace reads them for each block.
    if (id >= kCrossover1 && id < kCrossover1 + 3)
        redesign();
}

AudioStatus MultibandCompressorUnit::prepare()
{
    const int channels = outputFormat(0).channels;
    mChannels.assign(size_t(channels), ChannelState {});
    // One frame's worth of band samples, laid out channel by channel: channel 1's third band is at
    // index 1 * kBands + 2. Sizing it here keeps allocation out of the render loop.
    mBandSamples.assign(size_t(channels) * kBands, 0.0f);
    mLevels.fill(0.0f);
    redesign();
    return audiostatus::kNoError;
}

// The middle crossover splits first; each half is split again, and the
// other half's crossover is matched by an all-pass, so that the four bands
// share one phase and add up flat.
void MultibandCompressorUnit::splitIntoBands(const Crossovers &c, ChannelState &state, float input, float *bands) const
{
    BiquadState *f = state.filters.data();
    const float low = fourthOrder(c.lowPass[1], f + MiddleLow, input);
    const float high = fourthOrder(c.highPass[1], f + MiddleHigh, input);
    bands[0] = f[Band1AllPass].process(c.allPass[2], fourthOrder(c.lowPass[0], f + LowLow, low));
    bands[1] = f[Band2AllPass].process(c.allPass[2], fourthOrder(c.highPass[0], f + LowHigh, low));
    bands[2] = f[Band3AllPass].process(c.allPass[0], fourthOrder(c.lowPass[2], f + HighLow, high));
    bands[3] = f[Band4AllPass].process(c.allPass[0], fourthOrder(c.highPass[2], f + HighHigh, high));
}

// Keeps a single level per band for all channels, from the loudest of them. Every channel then
// gets the same gain, so compression does not shift the stereo image.
void MultibandCompressorUnit::followLevels(const float *bands, int channels, float attack, float release)
{
    for (int band = 0; band < kBands; ++band) {
        float peak = 0.0f;
        for (int channel = 0; channel < channels; ++channel)
            peak = std::max(peak, std::fabs(bands[channel * kBands + band]));
        float &level = mLevels[size_t(band)];
        // Moves a fraction of the remaining distance each frame, quickly or slowly depending on
        // direction. With level 0.2, peak 1.0 and a coefficient of 0.01, the new level is 0.208.
        level += (peak - level) * (peak > level ? attack : release);
    }
}

void MultibandCompressorUnit::processInPlace(AudioBuffers &buffers)
{
    const Crossovers &crossovers = mCrossovers->current([this](Crossovers &made) { design(made); });
    const double rate = outputFormat(0).sampleRate;
    const float attack = rampCoefficient(parameterValue(kAttackTime), rate);
    const float release = rampCoefficient(parameterValue(kReleaseTime), rate);
    const float preGain = std::pow(10.0f, parameterValue(kPreGain) / 20.0f);
    const float postGain = std::pow(10.0f, parameterValue(kPostGain) / 20.0f);
    const int channels = buffers.channels();
    // These zeros are not heard: frame 0 of each block satisfies the interval test and fills in
    // all four gains before they are used.
    std::array<float, kBands> gains {};
    for (qsizetype i = 0; i < buffers.frames(); ++i) {
        // All channels must be split before the levels are followed, and the levels followed
        // before the gains are applied, hence two passes over the channels per frame.
        for (int channel = 0; channel < channels; ++channel)
            splitIntoBands(crossovers, mChannels[size_t(channel)], buffers.channel(channel)[i] * preGain, &mBandSamples[size_t(channel) * kBands]);
        followLevels(mBandSamples.data(), channels, attack, release);
        // The gains follow the levels every few frames (well within any attack).
        if (i % kGainInterval == 0)
            for (int band = 0; band < kBands; ++band) {
                // The floor stands for -120 dB and keeps log10 away from zero, which would give
                // minus infinity for a silent band.
                const float level = 20.0f * std::log10(std::max(mLevels[size_t(band)], 1e-6f));
                gains[size_t(band)] = std::exp(gainForLevel(band, level) * kDecibelsToNepers) * postGain;
            }
        for (int channel = 0; channel < channels; ++channel) {
            const float *bands = &mBandSamples[size_t(channel) * kBands];
            buffers.channel(channel)[i] = bands[0] * gains[0] + bands[1] * gains[1] + bands[2] * gains[2] + bands[3] * gains[3];
        }
    }
}

} // namespace platform
