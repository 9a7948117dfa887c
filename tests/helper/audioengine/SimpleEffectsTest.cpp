/*
 * Checks that control values set on the limiter, volume booster and pitch effects arrive as the
 * right parameters of their platform units. Limiter and pitch map each control through a range
 * from a property list, written by the test or shipped, while the booster is tested without one.
 * Each effect is placed in an offline chain before its unit is read. The last test listens to the
 * rendered tone instead of reading parameters.
 */
#include "EffectTables.h"
#include "OfflineChain.h"
#include "helper/audioengine/SonvexLimiterEffect.h"
#include "helper/audioengine/SonvexPitchEffect.h"
#include "helper/audioengine/SonvexVolumeBooster.h"
#include "platform/audio/PeakLimiterUnit.h"
#include "platform/audio/TimePitchUnit.h"
#include "platform/audio/VolumeBoosterUnit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The result is sorted by key, whatever order the entries are given in.
QVariantMap numbers(std::initializer_list<std::pair<const char *, double>> entries)
{
    QVariantMap map;
    for (const auto &[key, value] : entries)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

} // namespace

// Each control through its table entry into the limiter's parameter; a key
// that drives no control keeps its minimum and is told once.
TEST(SonvexLimiterEffect, MapsItsControlsThroughTheTableInTheKeysOrder)
{
    EffectTables tables;
    // Table keys count from 1 and controls from 0: key "1" is the pre-gain range in dB, "2" the
    // attack and "3" the decay, both in milliseconds. The minima are listed out of order, so a
    // pairing by position in the list would show up as wrong values.
    tables.write(QStringLiteral("Limiter.plist"), { { QStringLiteral("MinimumValue"), numbers({ { "3", 2 }, { "1", -12 }, { "2", 1 } }) }, { QStringLiteral("MaximumValue"), numbers({ { "1", 12 }, { "2", 30 }, { "3", 40 } }) } });
    auto limiter = std::make_shared<SonvexLimiterEffect>();
    OfflineChain chain({ limiter });
    using platform::PeakLimiterUnit;
    // The defaults set when loaded: 0 dB, 1 ms, and 5 ms over 1..60 onto 2..40.
    EXPECT_FLOAT_EQ(unitParameterOf(*limiter, PeakLimiterUnit::kPreGain), 0);
    EXPECT_FLOAT_EQ(unitParameterOf(*limiter, PeakLimiterUnit::kAttackTime), 0.001f);
    // 5 lies 4/59 of the way through 1..60, so the decay is 2 + 38 × 4/59 = 4.576 ms, and the unit
    // takes seconds.
    EXPECT_NEAR(unitParameterOf(*limiter, PeakLimiterUnit::kDecayTime), (2 + 38 * 4 / 59.0) * 0.001, 1e-6);

    struct Case
    {
        quint32 control;
        float value;
        quint32 parameter;
        float expected;
    };
    // Control 0 runs over -40..40 and lands on -12..12 dB, so its middle stays at 0. The ends of
    // the other two give the table's limits times 0.001.
    for (const Case &c : { Case { 0, 40, PeakLimiterUnit::kPreGain, 12 }, Case { 0, -40, PeakLimiterUnit::kPreGain, -12 },
                           Case { 0, 0, PeakLimiterUnit::kPreGain, 0 }, Case { 1, 1, PeakLimiterUnit::kAttackTime, 0.001f },
                           Case { 1, 30, PeakLimiterUnit::kAttackTime, 0.03f }, Case { 2, 60, PeakLimiterUnit::kDecayTime, 0.04f } }) {
        limiter->setValue(c.value, c.control);
        EXPECT_NEAR(unitParameterOf(*limiter, c.parameter), c.expected, 1e-6) << c.control << " at " << c.value;
    }

    // Key "7" now stands third, where "3" was, but its position does not make it drive control 2.
    tables.write(QStringLiteral("Limiter.plist"), { { QStringLiteral("MinimumValue"), numbers({ { "1", -12 }, { "2", 1 }, { "7", 4 } }) }, { QStringLiteral("MaximumValue"), numbers({ { "1", 12 }, { "2", 30 }, { "7", 50 } }) } });
    testsupport::LogCapture log;
    // The effect already holds the first table, so it has to load its parameters again to see the
    // new one. The log capture starts before this to catch a message from here too.
    limiter->initializeParameters();
    limiter->setValue(30, 2);
    // A second, different value shows that the decay stays at the minimum of 4 ms and that the
    // message is not repeated.
    limiter->setValue(50, 2);
    EXPECT_FLOAT_EQ(unitParameterOf(*limiter, PeakLimiterUnit::kDecayTime), 0.004f);
    EXPECT_EQ(log.messagesContaining(QStringLiteral("key 7")).size(), 1);
}

TEST(SonvexVolumeBooster, PassesItsControlsOnWithTheClipModeWhole)
{
    auto booster = std::make_shared<SonvexVolumeBooster>();
    OfflineChain chain({ booster });
    booster->setValue(9, 0);
    booster->setValue(-3, 1);
    booster->setValue(2.7f, 2);
    booster->setValue(5, 3);
    EXPECT_FLOAT_EQ(unitParameterOf(*booster, platform::VolumeBoosterUnit::kGain), 9);
    EXPECT_FLOAT_EQ(unitParameterOf(*booster, platform::VolumeBoosterUnit::kCeiling), -3);
    EXPECT_FLOAT_EQ(unitParameterOf(*booster, platform::VolumeBoosterUnit::kClipMode), 1); // 2, limited to the last mode
    // The unit has no parameter 3, so the 5 set above leaves nothing behind.
    EXPECT_EQ(booster->engineNode().unit()->parameter(3), std::nullopt);
}

TEST(SonvexPitchEffect, SpreadsItsControlOverTheTableWithSmoothnessAndTightness)
{
    EffectTables tables;
    tables.write(QStringLiteral("Pitch.plist"), { { QStringLiteral("MinimumValue"), numbers({ { "1", -600 } }) }, { QStringLiteral("MaximumValue"), numbers({ { "1", 1000 } }) }, { QStringLiteral("Smoothness"), 0.9 }, { QStringLiteral("Tightness"), 0.2 } });
    auto pitch = std::make_shared<SonvexPitchEffect>();
    OfflineChain chain({ pitch });
    // The control's -8..8 is spread evenly over -600..1000 cents. Its middle therefore gives -600
    // + 1600 / 2 = 200 cents, not zero, because this table is uneven.
    for (const auto &[control, cents] : { std::pair { -8.0f, -600.0f }, std::pair { 8.0f, 1000.0f }, std::pair { 0.0f, 200.0f } }) {
        pitch->setValue(control, 0);
        EXPECT_FLOAT_EQ(unitParameterOf(*pitch, platform::TimePitchUnit::kPitch), cents) << control;
    }
    // These two come straight from the table's top level; no control was set for them.
    EXPECT_FLOAT_EQ(unitParameterOf(*pitch, platform::TimePitchUnit::kSmoothness), 0.9f);
    EXPECT_FLOAT_EQ(unitParameterOf(*pitch, platform::TimePitchUnit::kTightness), 0.2f);
}

// With the shipped table the top of the control is 8 semitones up.
TEST(SonvexPitchEffect, AtEightATonesPitchGoesUpEightSemitones)
{
    EffectTables tables;
    auto pitch = std::make_shared<SonvexPitchEffect>();
    OfflineChain chain({ pitch });
    pitch->setValue(8, 0);
    chain.render(24000); // past the delay
    const std::vector<float> samples = chain.render(48000);
    // Eight semitones above 440 Hz is about 698.5 Hz. The next semitone is some 41 Hz away, so a
    // tolerance of 3 Hz cannot mistake one for the other.
    EXPECT_NEAR(testsupport::loudestFrequency(samples, 1, 0, 48000, 100, 2000, 1), 440 * std::pow(2.0, 8 / 12.0), 3);
}
