/*
 * Measures the frequency response of the equalizers and pass filters: a test sets a unit's
 * parameters, hands it to a ToneMeasurement and compares the gain of single tones, in decibels,
 * with what the settings promise. Tones are taken both where the filter should act and far away,
 * where it should change nothing. The measurement works on the live unit, so parameters changed
 * afterwards are heard in the next reading, and several tests build on the settings of their
 * earlier steps. The last test makes the units through the factory and compares their
 * descriptions.
 */
#include "ToneMeasurement.h"
#include "platform/audio/AudioUnitFactory.h"
#include "platform/audio/GraphicEqualizerUnit.h"
#include "platform/audio/NBandEqualizerUnit.h"
#include "platform/audio/PassFilterUnit.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each kind of parameter has one number per band, counted up from its base, and carries a float,
// so the filter type is converted too.
void setBand(NBandEqualizerUnit &unit, quint32 band, int type, float frequency, float gain, float octaves)
{
    unit.setParameter(NBandEqualizerUnit::kFilterType + band, AudioScope::Global, 0, float(type));
    unit.setParameter(NBandEqualizerUnit::kFrequency + band, AudioScope::Global, 0, frequency);
    unit.setParameter(NBandEqualizerUnit::kGain + band, AudioScope::Global, 0, gain);
    unit.setParameter(NBandEqualizerUnit::kBandwidth + band, AudioScope::Global, 0, octaves);
}

} // namespace

// One band at a time: its gain at the frequency it was set to, and no
// change far from it.
TEST(NBandEqualizerUnit, ABandHasItsGainAtItsFrequencyAndIsFlatFarFromIt)
{
    struct Case
    {
        int type;
        float frequency, gain, octaves;
        double at, expected; // a frequency where the gain is known
        double far;          // a frequency where nothing changes
    };
    // Shelves are measured deep inside the shelf, since at their corner frequency only part of the
    // gain is reached. The Butterworth low-pass is measured right at its corner, where half the
    // power is left: 10 * log10(0.5) = -3.01 dB.
    const Case cases[] = {
        { NBandEqualizerUnit::Parametric, 100, 12, 0.5, 100, 12, 3200 },
        { NBandEqualizerUnit::Parametric, 1000, -9, 1, 1000, -9, 60 },
        { NBandEqualizerUnit::Parametric, 8000, 6, 0.3, 8000, 6, 500 },
        { NBandEqualizerUnit::LowShelf, 200, 6, 0.5, 30, 6, 6000 },
        { NBandEqualizerUnit::HighShelf, 3000, -8, 0.5, 16000, -8, 150 },
        { NBandEqualizerUnit::ButterworthLowPass, 2000, 0, 0.5, 2000, -3.01, 100 },
        { NBandEqualizerUnit::BandStop, 1000, 0, 0.5, 1000, -40, 10000 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.frequency);
        NBandEqualizerUnit unit;
        // Only band 3 is set. The other bands keep their defaults and must not colour the sound,
        // or the reading at `far` would not be 0.
        setBand(unit, 3, c.type, c.frequency, c.gain, c.octaves);
        ToneMeasurement measurement(unit);
        // A band stop has no fixed depth at its centre, so -40 is an upper limit there and not a
        // value to come close to.
        if (c.expected <= -40)
            EXPECT_LT(measurement.gainDecibelsAt(c.at), c.expected);
        else
            EXPECT_NEAR(measurement.gainDecibelsAt(c.at), c.expected, 0.5);
        EXPECT_NEAR(measurement.gainDecibelsAt(c.far), 0, 0.5);
    }
}

// The band count says which bands play; a bypassed band and the global
// gain do what they say; a count out of range is refused.
TEST(NBandEqualizerUnit, PlaysTheBandsOfItsCountWithTheirBypassAndTheGlobalGain)
{
    NBandEqualizerUnit unit;
    EXPECT_EQ(unit.setIntegerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, AudioScope::Global, 0, 4), audiostatus::kNoError);
    // Counts of 33 and 0 lie just outside the accepted range. Refusing them must leave the 4 set
    // before in place, which the read-back shows.
    EXPECT_EQ(unit.setIntegerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, AudioScope::Global, 0, 33), audiostatus::kInvalidPropertyValue);
    EXPECT_EQ(unit.setIntegerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, AudioScope::Global, 0, 0), audiostatus::kInvalidPropertyValue);
    EXPECT_EQ(unit.integerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, AudioScope::Global, 0), 4u);
    setBand(unit, 1, NBandEqualizerUnit::Parametric, 500, 10, 1);
    // Bands count from 0, so a count of 4 plays bands 0 to 3. The settings of band 6 are kept all
    // the same, and come into effect once the count is raised to 8 below.
    setBand(unit, 6, NBandEqualizerUnit::Parametric, 4000, 10, 1); // beyond the count
    ToneMeasurement measurement(unit);
    EXPECT_NEAR(measurement.gainDecibelsAt(500), 10, 0.5);
    EXPECT_NEAR(measurement.gainDecibelsAt(4000), 0, 0.5);

    // The bypass silences the band's effect without touching its gain of 10 dB.
    unit.setParameter(NBandEqualizerUnit::kBypassBand + 1, AudioScope::Global, 0, 1);
    EXPECT_NEAR(measurement.gainDecibelsAt(500), 0, 0.5);
    // The count can also be moved as a parameter, here after tones have already been rendered.
    unit.setParameter(NBandEqualizerUnit::kNumberOfBandsParameter, AudioScope::Global, 0, 8);
    EXPECT_NEAR(measurement.gainDecibelsAt(4000), 10, 0.5);
    // 200 Hz is far from the 4 kHz band that now plays, so only the global gain is heard there.
    unit.setParameter(NBandEqualizerUnit::kGlobalGain, AudioScope::Global, 0, -6);
    EXPECT_NEAR(measurement.gainDecibelsAt(200), -6, 0.5);
}

// A fade steps parameters on the render thread: the change is heard in the
// very next slice.
TEST(NBandEqualizerUnit, AChangeMadeWhileRenderingIsHeard)
{
    NBandEqualizerUnit unit;
    // The band starts at 0 dB, so a reading of -12 can come only from the change made during
    // rendering.
    setBand(unit, 0, NBandEqualizerUnit::Parametric, 1000, 0, 1);
    bool changed = false;
    // The notification runs inside the unit's own render, so setParameter() has to work from there
    // without waiting for the render to finish.
    unit.setRenderNotification([&](RenderPhase phase, int, AudioBuffers &, qint64) {
        // The flag limits the change to the first slice, and its value at the end proves that the
        // notification was called at all.
        if (phase == RenderPhase::PreRender && !changed) {
            changed = true;
            unit.setParameter(NBandEqualizerUnit::kGain, AudioScope::Global, 0, -12);
        }
    });
    ToneMeasurement measurement(unit);
    EXPECT_NEAR(measurement.gainDecibelsAt(1000), -12, 0.5);
    EXPECT_TRUE(changed);
}

TEST(GraphicEqualizerUnit, EachBandCountHasItsBandsAtTheirCentres)
{
    struct Case
    {
        float bandCount; // the band-count parameter
        quint32 band;
        double centre, gain, far;
    };
    // Value 0 selects bands an octave apart, with 32 Hz at band 0, 1000 at 5 and 16000 at 9. Value
    // 1 selects bands a third of an octave apart, with 40 Hz at band 3 and 1000 at 17.
    const Case cases[] = {
        { 0, 5, 1000, 6, 64 },
        { 0, 0, 32, -10, 1000 },
        { 0, 9, 16000, 12, 2000 },
        { 1, 17, 1000, -12, 250 },
        { 1, 3, 40, 8, 400 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " of " << c.bandCount);
        GraphicEqualizerUnit unit;
        unit.setParameter(GraphicEqualizerUnit::kNumberOfBands, AudioScope::Global, 0, c.bandCount);
        // A band's gain has the band's index as its parameter number, with no base to add.
        unit.setParameter(c.band, AudioScope::Global, 0, float(c.gain));
        // The centres must be the nominal round figures exactly, not values worked out from powers
        // of two.
        EXPECT_DOUBLE_EQ(unit.bandFrequency(int(c.band)), c.centre);
        ToneMeasurement measurement(unit);
        EXPECT_NEAR(measurement.gainDecibelsAt(c.centre), c.gain, 0.5);
        EXPECT_NEAR(measurement.gainDecibelsAt(c.far), 0, 0.5);
    }
}

// 3 dB down at the cut-off, flat in the pass band, 12 dB an octave below
// (or above) it, and a resonance lifts the cut-off.
TEST(PassFilterUnit, IsThreeDecibelsDownAtItsCutOff)
{
    for (const bool low : { true, false }) {
        for (const float cutoff : { 82.0f, 8200.0f }) {
            SCOPED_TRACE(testing::Message() << (low ? "low-pass at " : "high-pass at ") << cutoff);
            std::unique_ptr<PassFilterUnit> unit = low ? PassFilterUnit::lowPass() : PassFilterUnit::highPass();
            unit->setParameter(PassFilterUnit::kCutoffFrequency, AudioScope::Global, 0, cutoff);
            ToneMeasurement measurement(*unit);
            EXPECT_NEAR(measurement.gainDecibelsAt(cutoff), -3.01, 0.5);
            // The pass band is tested three octaves below a low-pass. A high-pass is tested at
            // only 2.5 times its cut-off, because 8200 * 8 would be far above the audible range,
            // while 8200 * 2.5 is 20500 Hz.
            EXPECT_NEAR(measurement.gainDecibelsAt(low ? cutoff / 8 : cutoff * 2.5), 0, 0.5);
            // Three octaves at 12 dB each make 36 dB, which leaves a margin over the 30 asked for.
            // The cap keeps the tone for the 8200 Hz low-pass under half of a 48 kHz sample rate.
            EXPECT_LT(measurement.gainDecibelsAt(low ? std::min(cutoff * 8.0f, 23000.0f) : cutoff / 8), -30);
            unit->setParameter(PassFilterUnit::kResonance, AudioScope::Global, 0, 6);
            // Resonance is given in decibels and adds to the gain at the cut-off: 6 - 3.01 is
            // about 3 dB up.
            EXPECT_NEAR(measurement.gainDecibelsAt(cutoff), 6 - 3.01, 0.5);
        }
    }
}

TEST(AudioUnitFactory, MakesTheFiltersAndEqualizersUnderTheirDescriptions)
{
    using namespace audiocodes;
    // The volume booster and the custom equalizer are listed under a manufacturer code of their
    // own, the others under the system's.
    const AudioComponentDescription descriptions[] = {
        { kTypeEffect, kSubTypeNBandEqualizer, kManufacturerSystem, 0, 2 },
        { kTypeEffect, kSubTypeGraphicEqualizer, kManufacturerSystem, 0, 2 },
        { kTypeEffect, kSubTypeLowPassFilter, kManufacturerSystem, 0, 2 },
        { kTypeEffect, kSubTypeHighPassFilter, kManufacturerSystem, 0, 2 },
        { kTypeEffect, kSubTypeMultibandCompressor, kManufacturerSystem, 0, 2 },
        { kTypeEffect, kSubTypeVolumeBooster, kManufacturerOwn, 0, 2 },
        { kTypeEffect, kSubTypeCustomEqualizer, kManufacturerOwn, 0, 0 },
    };
    for (const AudioComponentDescription &description : descriptions) {
        Result<std::unique_ptr<AudioUnit>> unit = AudioUnitFactory::make(description);
        // This has to stop the test on failure, since the next line reaches into the result for
        // the unit.
        ASSERT_TRUE(unit) << description.toString().toStdString();
        // The unit must carry the very description it was asked for, in every field that the
        // comparison covers.
        EXPECT_EQ((*unit)->description(), description);
    }
}
