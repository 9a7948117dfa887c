/*
 * Checks the equalizer-side effects by the parameters that arrive on their audio units, mostly
 * without rendering sound. A test usually sets up `EffectTables`, replaces a table where it needs
 * known numbers, constructs the effect, and loads it through an `OfflineChain` before reading the
 * unit with `unitParameterOf`. The generator is the exception: it is called directly with a preset
 * and a map of gains. Where bad tables are tried, a `LogCapture` made before the effect counts
 * what is logged.
 */
#include "EffectTables.h"
#include "OfflineChain.h"
#include "helper/audioengine/BandAdjustmentFilter.h"
#include "helper/audioengine/QFCustomEqualizerUnit.h"
#include "helper/audioengine/QFDynamicMultibandEqGenerator.h"
#include "helper/audioengine/SonvexClarityEffect.h"
#include "helper/audioengine/SonvexEqualizerEffect.h"
#include "helper/audioengine/SonvexNotifications.h"
#include "platform/audio/NBandEqualizerUnit.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::NBandEqualizerUnit;

namespace {

// Builds the gains map the effects take: the key is the band number as decimal text, and both
// `first` and `last` are included.
QVariantMap bandsAt(int first, int last, double gain)
{
    QVariantMap gains;
    for (int band = first; band <= last; ++band)
        gains.insert(QString::number(band), gain);
    return gains;
}

// Turns the floats into doubles, the form in which a property list holds real numbers.
QVariantList numberList(const std::vector<float> &values)
{
    QVariantList list;
    for (const float value : values)
        list.append(double(value));
    return list;
}

} // namespace

TEST(QFDynamicMultibandEqGenerator, LowersACompressorBandWhereTheEqualizerLiftsItsRange)
{
    // The preset needs all 19 entries; only the last four, one for each compressor band, are
    // looked at here.
    std::vector<float> preset(19, 0.0f);
    preset[15] = 4;
    preset[16] = 3;
    preset[17] = -2;
    preset[18] = 2;
    struct Case
    {
        double threshold;
        QVariantMap gains;
        std::array<float, 4> expected; // entries 15 to 18
    };
    // Lifts two groups of bands at once: eight low ones by 10 and the seven top ones by 12.
    QVariantMap lowAndTop = bandsAt(0, 7, 10);
    lowAndTop.insert(bandsAt(24, 30, 12));
    // A group's gains are summed and compared with the threshold times its number of bands. Eight
    // bands at 10 make 80, which is 40 over 8 * 5; the range up to 8 * 12 is 56, so entry 15 falls
    // by 6 * 40 / 56, from 4 to about -0.29. The seven top bands at 12 use their whole range, 84 -
    // 35 = 49, and entry 18 falls by the full 3, from 2 to -1. With a threshold of 12 the sums
    // only equal their thresholds, so nothing moves.
    const Case cases[] = {
        { 5, bandsAt(0, 7, 10), { 4 + (-6.0f / 56) * 40, 3, -2, 2 } },
        { 5, lowAndTop, { 4 + (-6.0f / 56) * 40, 3, -2, -1 } },
        { 5, bandsAt(8, 15, 5), { 4, 3, -2, 2 } }, // the group sums to its threshold
        { 12, bandsAt(0, 30, 12), { 4, 3, -2, 2 } },
        { 5, {}, { 4, 3, -2, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", " << c.gains.size() << " bands");
        const QFDynamicMultibandEqGenerator generator(c.threshold);
        const std::optional<std::vector<float>> values = generator.dynamicMultibandPresetValues(preset, c.gains);
        ASSERT_TRUE(values);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR((*values)[15 + i], c.expected[i], 1e-5) << 15 + i;
        EXPECT_EQ(preset[15], 4) << "the preset stays as it was";
    }
}

// A preset too short is refused, and a threshold that leaves a group no
// range keeps the value and is told once, where it would divide by zero.
TEST(QFDynamicMultibandEqGenerator, ShortPresetsAndEmptyRangesAreFaultsNotReadsOrDivisions)
{
    testsupport::LogCapture log;
    const QFDynamicMultibandEqGenerator generator(12);
    EXPECT_FALSE(generator.dynamicMultibandPresetValues(std::vector<float>(18, 1.0f), {}));
    std::vector<float> preset(19, 2.0f);
    for (int round = 0; round < 2; ++round) {
        // Eight gains of 13 sum to 104, above the threshold of 8 * 12 = 96, so the calculation is
        // reached with a range of 96 - 96 = 0. The second round shows that the same generator
        // doesn't log it again.
        const auto values = generator.dynamicMultibandPresetValues(preset, bandsAt(0, 7, 13));
        ASSERT_TRUE(values);
        EXPECT_EQ((*values)[15], 2.0f);
    }
    EXPECT_EQ(log.messagesContaining(QStringLiteral("18 values")).size(), 1);
    EXPECT_EQ(log.messagesContaining(QStringLiteral("no range")).size(), 1);
}

TEST(SonvexClarityEffect, ItsAmountRunsFromTheMinimaToTheMaximaTheEqualizerLeaves)
{
    EffectTables tables;
    std::vector<float> minima(19, 0.0f), maxima(19, 0.0f);
    // The minima cycle through 0, -1, -2 and the maxima through 2, 3, 4, 5, so no entry has the
    // same value in both and neighbours differ.
    for (size_t i = 0; i < 19; ++i) {
        minima[i] = -1.0f * float(i % 3);
        maxima[i] = 2.0f + float(i % 4);
    }
    // With equal ends these entries keep their value whatever the amount is.
    minima[2] = maxima[2] = 120; // crossovers
    minima[3] = maxima[3] = 700;
    minima[4] = maxima[4] = 3000;
    tables.write(QStringLiteral("Multiband.plist"), { { QStringLiteral("MinimumValue"), numberList(minima) }, { QStringLiteral("MaximumValue"), numberList(maxima) } });
    auto clarity = std::make_shared<SonvexClarityEffect>();
    OfflineChain chain({ clarity });
    // An amount of 0 has to give the minima exactly, and 1 further down the maxima, with nothing
    // left over from interpolation.
    clarity->setValue(0, 0);
    for (const quint32 id : { 0u, 5u, 15u, 18u })
        EXPECT_FLOAT_EQ(unitParameterOf(*clarity, id), minima[id]) << id;
    clarity->setValue(1, 0);
    for (const quint32 id : { 1u, 9u, 16u, 17u })
        EXPECT_FLOAT_EQ(unitParameterOf(*clarity, id), maxima[id]) << id;

    // The equalizer lifts its lowest bands: the clarity's lowest band gives way.
    const std::vector<float> before = clarity->presetMaxValues();
    // Only the lowest group is lifted, so entry 15 has to fall while entry 16 keeps its value.
    clarity->sv_generateMaxValuesForMultibandForPreset(bandsAt(0, 7, 12));
    EXPECT_LT(clarity->presetMaxValues()[15], before[15]);
    EXPECT_EQ(clarity->presetMaxValues()[16], before[16]);

    // Muted, it leaves its maxima as they are when the equalizer changes.
    const std::vector<float> generated = clarity->presetMaxValues();
    clarity->setMute(true);
    // Announces a parameter change by hand; no equalizer takes part in this chain. The maxima are
    // compared with the copy taken just before muting.
    platform::NotificationCenter::defaultCenter().post(kSVUnitParameterDidChangeNotification, nullptr, { { kSVUnitTypeKey, 3 } });
    EXPECT_EQ(clarity->presetMaxValues(), generated);
}

TEST(SonvexClarityEffect, AShortTableLeavesItNeutral)
{
    EffectTables tables;
    // The minima are complete and only the maxima are short, with 12 values instead of 19. The
    // effect still has to refuse the table as a whole.
    tables.write(QStringLiteral("Multiband.plist"), { { QStringLiteral("MinimumValue"), numberList(std::vector<float>(19, -30.0f)) }, { QStringLiteral("MaximumValue"), numberList(std::vector<float>(12, -30.0f)) } });
    testsupport::LogCapture log;
    auto clarity = std::make_shared<SonvexClarityEffect>();
    OfflineChain chain({ clarity });
    // Read before the amount is set, so the check below compares the unit with its own earlier
    // state and not with an assumed default.
    const float threshold = unitParameterOf(*clarity, 5);
    clarity->setValue(1, 0);
    EXPECT_EQ(unitParameterOf(*clarity, 5), threshold);
    EXPECT_TRUE(clarity->presetMaxValues().empty());
    EXPECT_EQ(log.messagesContaining(QStringLiteral("Multiband")).size(), 1);
}

TEST(SonvexEqualizerEffect, PlaysItsActivePresetBandByBand)
{
    EffectTables tables;
    auto equalizer = std::make_shared<SonvexEqualizerEffect>(4);
    // Indexes count from 0, so 1 is the second preset.
    EXPECT_EQ(equalizer->indexOfPresetWithName(QStringLiteral("Flat")), 1);
    EXPECT_EQ(equalizer->indexOfPresetWithName(QStringLiteral("No such preset")), SonvexEqualizerEffect::kNotFound);
    OfflineChain chain({ equalizer });
    EXPECT_EQ(equalizer->engineNode().unit()->integerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, platform::AudioScope::Global, 0), 16u);
    EXPECT_EQ(equalizer->activeFilter().presetName(), QStringLiteral("Flat")) << "the second preset, picked when connected";

    // Ten gains set bands 0 to 9; the others stay as they were.
    equalizer->setValue(-3, 0); // any change applies the active preset
    // Has to reach the unit by itself: no `setValue` follows before the parameters are read.
    equalizer->setActiveFilter(SonvexEqualizerPreset({ { QStringLiteral("PresetName"), QStringLiteral("Ten") },
                                                       { QStringLiteral("PresetDetails"), bandsAt(0, 9, 6) } }));
    const float globalGain = equalizer->qualityConsultant()->equalizerGlobalGain();
    // A parameter id is the base of its kind plus the band number, so this is the gain of band 4.
    // The preset's 6 arrives multiplied by the consultant's global gain, which is read after the
    // preset is set.
    EXPECT_FLOAT_EQ(unitParameterOf(*equalizer, NBandEqualizerUnit::kGain + 4), 6 * globalGain);
    EXPECT_FLOAT_EQ(unitParameterOf(*equalizer, NBandEqualizerUnit::kFrequency + 4), equalizer->midFrequency()[4]);
    EXPECT_FLOAT_EQ(unitParameterOf(*equalizer, NBandEqualizerUnit::kBandwidth + 4), 0.6f);
    // The bandwidth isn't the same for all bands: band 4 has 0.6 and band 9 has 0.5.
    EXPECT_FLOAT_EQ(unitParameterOf(*equalizer, NBandEqualizerUnit::kBandwidth + 9), 0.5f);
    // Band 12 is beyond the ten gains given and keeps its gain of 0.
    EXPECT_FLOAT_EQ(unitParameterOf(*equalizer, NBandEqualizerUnit::kGain + 12), 0);

    equalizer->setMute(true);
    // The gain is read after another value change, which applies the preset again while muted.
    // Muting flattens the gain but leaves the band's frequency in place.
    equalizer->setValue(0, 0);
    EXPECT_FLOAT_EQ(unitParameterOf(*equalizer, NBandEqualizerUnit::kGain + 4), 0);
    EXPECT_FLOAT_EQ(unitParameterOf(*equalizer, NBandEqualizerUnit::kFrequency + 4), equalizer->midFrequency()[4]);
}

// Band frequencies fewer than the preset's gains: nothing is read past them.
TEST(SonvexEqualizerEffect, TooFewBandFrequenciesAreRefused)
{
    EffectTables tables;
    // Gives two frequencies under the key for 16 bands. The list is dropped as a whole, so
    // `midFrequency` is empty and does not hold the two.
    tables.write(QStringLiteral("Kurma.plist"),
                 { { QStringLiteral("MidFrequency"), QVariantMap { { QStringLiteral("16"), QVariantList { 100.0, 200.0 } } } },
                   { QStringLiteral("Presets"), QVariantList {} } });
    testsupport::LogCapture log;
    auto equalizer = std::make_shared<SonvexEqualizerEffect>(4);
    OfflineChain chain({ equalizer });
    EXPECT_TRUE(equalizer->midFrequency().empty());
    // Ten gains now meet no frequencies at all; band 0 has to stay at 0 and not take the 6.
    equalizer->setActiveFilter(SonvexEqualizerPreset({ { QStringLiteral("PresetDetails"), bandsAt(0, 9, 6) } }));
    EXPECT_FLOAT_EQ(unitParameterOf(*equalizer, NBandEqualizerUnit::kGain + 0), 0);
    EXPECT_FALSE(log.messagesContaining(QStringLiteral("Kurma")).isEmpty());
}

TEST(QFCustomEqualizerUnit, RunsOnTheProgramsOwnEqualizerAndTakesNoPresets)
{
    EffectTables tables;
    auto custom = std::make_shared<QFCustomEqualizerUnit>(4);
    OfflineChain chain({ custom });
    const platform::AudioUnit &unit = *custom->engineNode().unit();
    EXPECT_EQ(unit.description(), QFAudioComponentDescription::getCustomEqualizerDescription());
    // This unit tells its number of bands through a parameter, where the tests of the other
    // equalizers read a property.
    EXPECT_FLOAT_EQ(*unit.parameter(QFCustomEqualizerUnit::kNumberOfBandsParameter), 16);
    // The same kind of preset that moves the bands of `SonvexEqualizerEffect` has no effect here.
    custom->setActiveFilter(SonvexEqualizerPreset({ { QStringLiteral("PresetDetails"), bandsAt(0, 9, 6) } }));
    EXPECT_FLOAT_EQ(unitParameterOf(*custom, NBandEqualizerUnit::kGain + 0), 0);
}

TEST(BandAdjustmentFilter, SpreadsTheTablesRangeOverTheUserValueOfASwitchedOnBand)
{
    EffectTables tables;
    // The cast isn't checked at run time, so the assertion below only catches a null result, not
    // an effect of another class.
    auto filter = std::static_pointer_cast<BandAdjustmentFilter>(SonvexAudioFactory::bandAdjustmentEffect());
    ASSERT_TRUE(filter);
    OfflineChain chain({ filter });
    // Three bands are expected: a low shelf, a middle band at 900 with bandwidth 2, and a high
    // shelf.
    EXPECT_EQ(filter->engineNode().unit()->integerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, platform::AudioScope::Global, 0), 3u);
    EXPECT_FLOAT_EQ(unitParameterOf(*filter, NBandEqualizerUnit::kFilterType + 0), NBandEqualizerUnit::LowShelf);
    EXPECT_FLOAT_EQ(unitParameterOf(*filter, NBandEqualizerUnit::kFrequency + 1), 900);
    EXPECT_FLOAT_EQ(unitParameterOf(*filter, NBandEqualizerUnit::kBandwidth + 1), 2);
    EXPECT_FLOAT_EQ(unitParameterOf(*filter, NBandEqualizerUnit::kFilterType + 2), NBandEqualizerUnit::HighShelf);

    struct Case
    {
        quint32 gainId, switchId, band;
        float user;
        bool on;
        float expected;
    };
    // The cases run in order on one filter, so each starts from what the one before left. The
    // first two give the same value of 3 with the switch off and then on: off, both the filter and
    // the unit answer 0; on, both answer 3.
    for (const Case &c : { Case { 7, 11, 0, 3, false, 0 }, Case { 7, 11, 0, 3, true, 3 }, Case { 7, 11, 0, -6, true, -6 },
                           Case { 5, 13, 1, 6, true, 6 }, Case { 8, 12, 2, 1.5f, true, 1.5f } }) {
        filter->setValue(c.on ? 1 : 0, c.switchId);
        filter->setValue(c.user, c.gainId);
        EXPECT_FLOAT_EQ(filter->valueForParameterId(c.gainId), c.expected) << c.gainId;
        EXPECT_FLOAT_EQ(unitParameterOf(*filter, NBandEqualizerUnit::kGain + c.band), c.expected) << c.gainId;
    }
}
