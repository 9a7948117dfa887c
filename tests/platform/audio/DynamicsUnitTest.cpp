/*
 * Checks the units that shape level and polarity in two ways: by asking them for the gain or the
 * output value they compute, and by sending signals through them and measuring what comes back.
 * ToneMeasurement holds on to a unit and renders a tone through it, and both the tone and the
 * unit's parameters can be changed between renders, so one measurement can follow a unit through
 * several settings. State carries over from render to render, which is why some tests throw away a
 * first stretch or set parameters back before the next case.
 */
#include "ToneMeasurement.h"
#include "platform/audio/MultibandCompressorUnit.h"
#include "platform/audio/PeakLimiterUnit.h"
#include "platform/audio/PhaseInverterUnit.h"
#include "platform/audio/VolumeBoosterUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// The largest absolute value, so that negative peaks count too; 0 for an empty vector.
float peakOf(const std::vector<float> &samples)
{
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// For amplitudes, not powers: 0.5 gives about -6 dB. Zero would give minus infinity.
double decibels(double linear)
{
    return 20 * std::log10(linear);
}

// Relies on a parameter's four band versions having consecutive numbers, with band 0 at `first`.
void setAll(MultibandCompressorUnit &unit, quint32 first, float value)
{
    for (quint32 band = 0; band < quint32(MultibandCompressorUnit::kBands); ++band)
        unit.setParameter(first + band, AudioScope::Global, 0, value);
}

} // namespace

// With nothing compressed the four bands add up to the input again, and a
// band's own gain lifts only its own range.
TEST(MultibandCompressorUnit, BandsAddUpFlatAndTheirGainsLiftTheirOwnRange)
{
    MultibandCompressorUnit unit;
    // A threshold of 0 dB in every band lets tones below full scale pass uncompressed, so only the
    // band split itself is measured.
    setAll(unit, MultibandCompressorUnit::kThreshold1, 0);
    ToneMeasurement measurement(unit);
    for (const double frequency : { 40.0, 120.0, 300.0, 700.0, 1500.0, 3000.0, 9000.0 })
        EXPECT_NEAR(measurement.gainDecibelsAt(frequency), 0, 0.3) << frequency;

    struct Case
    {
        // `inside` lies in the band that is lifted, `outside` far enough from its edges to hear
        // almost nothing of it.
        quint32 band;
        double inside, outside;
    };
    for (const Case &c : { Case { 0, 40, 2000 }, Case { 1, 290, 9000 }, Case { 2, 1450, 60 }, Case { 3, 12000, 290 } }) {
        SCOPED_TRACE(testing::Message() << "band " << c.band);
        // The unit is shared by the cases, so the gain of the case before has to be taken back
        // first.
        setAll(unit, MultibandCompressorUnit::kBandGain1, 0);
        unit.setParameter(MultibandCompressorUnit::kBandGain1 + c.band, AudioScope::Global, 0, 6);
        EXPECT_NEAR(measurement.gainDecibelsAt(c.inside), 6, 0.6);
        EXPECT_NEAR(measurement.gainDecibelsAt(c.outside), 0, 0.6);
    }
}

// A steady tone's peak follows the static curve: unchanged below the
// threshold, towards threshold + head room above it. The band is made wide,
// so that the neighbours' share of the tone stays out of the measurement.
TEST(MultibandCompressorUnit, ATonesLevelFollowsTheStaticCurveOfItsBand)
{
    struct Case
    {
        float amplitude, threshold, headRoom;
    };
    for (const Case &c : { Case { 0.3f, -30, 5 }, Case { 0.3f, -20, 10 }, Case { 0.02f, -20, 10 }, Case { 0.9f, -6, 2 } }) {
        SCOPED_TRACE(testing::Message() << c.amplitude << " over " << c.threshold << "/" << c.headRoom);
        MultibandCompressorUnit unit;
        // All bands are set first and band 2 afterwards; the other way round its threshold would
        // be overwritten.
        setAll(unit, MultibandCompressorUnit::kThreshold1, 0);
        // Crossovers 1 and 2 are the edges of band 2. The tone of 1900 Hz lies near the middle of
        // 300 to 12000 Hz on a logarithmic scale, about as far from one neighbour as from the
        // other.
        unit.setParameter(MultibandCompressorUnit::kCrossover1 + 1, AudioScope::Global, 0, 300);
        unit.setParameter(MultibandCompressorUnit::kCrossover1 + 2, AudioScope::Global, 0, 12000);
        unit.setParameter(MultibandCompressorUnit::kThreshold1 + 2, AudioScope::Global, 0, c.threshold);
        unit.setParameter(MultibandCompressorUnit::kHeadRoom1 + 2, AudioScope::Global, 0, c.headRoom);
        // A very fast attack with a slow release keeps the gain at what the peaks call for, as it
        // hardly recovers between them. Otherwise the measured peak would not match the static
        // curve.
        unit.setParameter(MultibandCompressorUnit::kAttackTime, AudioScope::Global, 0, 0.0001f);
        unit.setParameter(MultibandCompressorUnit::kReleaseTime, AudioScope::Global, 0, 3);
        ToneMeasurement measurement(unit);
        measurement.tone.frequency = 1900;
        measurement.tone.amplitude = c.amplitude;
        // This first stretch is thrown away: it gives the gain time to settle.
        measurement.render(48000);
        const double in = decibels(c.amplitude);
        // An amplitude of 0.3 is -10.5 dB, 19.5 over a threshold of -30. With 5 dB of head room
        // 19.5 * 5 / 24.5 = 4 remain, so about -26 dB comes out. An amplitude of 0.02 is -34 dB,
        // under its threshold of -20, and stays as it is.
        const double expected = in <= c.threshold ? in : c.threshold + (in - c.threshold) * c.headRoom / (c.headRoom + in - c.threshold);
        EXPECT_NEAR(decibels(peakOf(measurement.render(9600))), expected, 0.5);
        EXPECT_NEAR(unit.gainForLevel(2, float(in)), expected - in, 1e-4);
    }
}

// A burst 12 dB over full scale leaves no sample above it, and looking
// ahead the gain is down before the burst goes out, so that nothing is
// clipped at its start either.
TEST(PeakLimiterUnit, HoldsFullScaleOnABurstTwelveDecibelsOver)
{
    PeakLimiterUnit unit;
    ToneMeasurement measurement(unit);
    measurement.tone.frequency = 200;
    measurement.tone.amplitude = 0.25f;
    // A quiet stretch first shows that the limiter leaves such a tone alone, and that its gain is
    // not already down when the burst arrives.
    EXPECT_NEAR(peakOf(measurement.render(4800)), 0.25f, 0.01f);
    measurement.tone.amplitude = 4.0f; // +12 dBFS
    const std::vector<float> burst = measurement.render(48000);
    EXPECT_LE(peakOf(burst), 1.0f);
    // The limiter must not turn the burst down further than it needs to.
    EXPECT_GT(peakOf(burst), 0.9f);
    // A clipped peak is flat: two samples in a row at full scale.
    int flat = 0;
    // At 48 kHz a 200 Hz sine takes 240 frames for a period, and the frame next to a peak of 1 is
    // at about 0.9997, just under the limit. Only a cut-off top gives two in a row.
    for (size_t i = 1; i < burst.size(); ++i)
        flat += std::fabs(burst[i]) >= 0.9999f && std::fabs(burst[i - 1]) >= 0.9999f;
    EXPECT_EQ(flat, 0);
}

TEST(VolumeBoosterUnit, BoostsUpToItsCeilingHardOrSoft)
{
    VolumeBoosterUnit unit;
    EXPECT_FLOAT_EQ(unit.boosted(0.5f), 0.5f); // neutral by default
    unit.setParameter(VolumeBoosterUnit::kGain, AudioScope::Global, 0, 12);
    unit.setParameter(VolumeBoosterUnit::kCeiling, AudioScope::Global, 0, -6);
    // 12 dB is a factor of about 3.98 and -6 dB a ceiling of about 0.501. So 0.05 comes out at
    // 0.2, untouched by the ceiling, while 0.9 would reach 3.58 and is held at 0.501.
    const float gain = std::pow(10.0f, 12 / 20.0f);
    const float ceiling = std::pow(10.0f, -6 / 20.0f);
    EXPECT_NEAR(unit.boosted(0.05f), 0.05f * gain, 1e-5);
    EXPECT_FLOAT_EQ(unit.boosted(0.9f), ceiling);
    EXPECT_FLOAT_EQ(unit.boosted(-0.9f), -ceiling);

    unit.setParameter(VolumeBoosterUnit::kClipMode, AudioScope::Global, 0, VolumeBoosterUnit::SoftClip);
    EXPECT_NEAR(unit.boosted(0.05f), 0.05f * gain, 1e-5); // below the knee
    float previous = 0;
    // The sweep grows by a tenth each step and checks the shape of the soft curve: never over the
    // ceiling, never falling as the input rises, and the same for both signs.
    for (float sample = 0.01f; sample < 4; sample *= 1.1f) {
        const float out = unit.boosted(sample);
        EXPECT_LE(out, ceiling);
        EXPECT_GE(out, previous);
        EXPECT_FLOAT_EQ(unit.boosted(-sample), -out);
        previous = out;
    }
    // `previous` now holds the output for the loudest input of the sweep, which must come within 1
    // percent of the ceiling.
    EXPECT_GT(previous, ceiling * 0.99f);
}

TEST(PhaseInverterUnit, TurnsTheLeftChannelsOverByItsAmount)
{
    struct Case
    {
        int channels;
        float amount, mode, leftRear;
        std::vector<float> expected; // each channel's gain
    };
    // The left gain is 1 - 2 * amount, so 0.25 gives 0.5 and 1 turns the channel over completely.
    // The rear channel follows only in mode 1 and only if its index exists.
    const Case cases[] = {
        { 2, 0, 0, -1, { 1, 1 } },
        { 2, 1, 0, -1, { -1, 1 } },
        { 2, 0.25f, 0, -1, { 0.5f, 1 } },
        { 6, 1, 0, 4, { -1, 1, 1, 1, 1, 1 } }, // stereo mode: the rear is left alone
        { 6, 1, 1, 4, { -1, 1, 1, 1, -1, 1 } },
        { 6, 1, 1, 9, { -1, 1, 1, 1, 1, 1 } }, // no such channel
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, amount " << c.amount << ", mode " << c.mode);
        PhaseInverterUnit unit;
        unit.setParameter(PhaseInverterUnit::kAmount, AudioScope::Global, 0, c.amount);
        unit.setParameter(PhaseInverterUnit::kChannelMode, AudioScope::Global, 0, c.mode);
        unit.setParameter(PhaseInverterUnit::kLeftRearChannel, AudioScope::Global, 0, c.leftRear);
        unit.setInputFormat(0, { 48000, c.channels });
        unit.setInputCallback(0, [](AudioBuffers &buffers, qint64) {
            for (int channel = 0; channel < buffers.channels(); ++channel)
                std::fill_n(buffers.channel(channel), buffers.frames(), 0.5f);
            return audiostatus::kNoError;
        });
        ASSERT_EQ(unit.initialize(), audiostatus::kNoError);
        AudioBuffers buffers(c.channels, 64);
        buffers.setFrames(64);
        ASSERT_EQ(unit.render(0, buffers, 0), audiostatus::kNoError);
        // Reading the last of the 64 frames requires the gain to be fully in place by the end of
        // the very first slice.
        for (int channel = 0; channel < c.channels; ++channel)
            EXPECT_FLOAT_EQ(buffers.channel(channel)[63], 0.5f * c.expected[size_t(channel)]) << channel;
    }
}
