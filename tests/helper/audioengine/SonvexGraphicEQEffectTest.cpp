/*
 * Sets band gains on the equalizer and compares what arrives at its unit, or what its band curve
 * returns, with values worked out by hand. Gains travel as a map from band number to dB under
 * parameter 0, while the other parameters shape how they are turned into unit values. The device
 * profile and global gain come from the effect's quality consultant, so a test sets those before
 * it sends gains. The last two tests render as well, one to move a fade along and one to measure
 * the tone.
 */
#include "helper/audioengine/SonvexGraphicEQEffect.h"
#include "EffectTables.h"
#include "OfflineChain.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexClarityEffect.h"
#include "helper/audioengine/SonvexNotifications.h"
#include "platform/audio/GraphicEqualizerUnit.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SoundAnalysis.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QVariantMap gainsOf(std::initializer_list<std::pair<int, double>> entries)
{
    // The keys are the band numbers as text. A band given twice keeps its last gain.
    QVariantMap gains;
    for (const auto &[band, gain] : entries)
        gains.insert(QString::number(band), gain);
    return gains;
}

struct LoadedEqualizer
{
    // The equalizer is declared before the chain and so exists when the chain takes it. A global
    // gain of 1 makes the unit's values equal to the gains in dB unless a test changes it.
    LoadedEqualizer() : chain({ equalizer }) { consultant().setEqualizerGlobalGain(1.0f); }
    QFQualityConsultant &consultant() { return *equalizer->qualityConsultant(); }

    std::shared_ptr<SonvexGraphicEQEffect> equalizer = std::make_shared<SonvexGraphicEQEffect>();
    OfflineChain chain;
};

} // namespace

// Without the 3D effect's bass the unit gets the clipped gains, fine tuned:
// the lowest six bands rest on the internal speakers.
TEST(SonvexGraphicEQEffect, PlainGainsAreClippedAndFineTuned)
{
    LoadedEqualizer loaded;
    SonvexGraphicEQEffect &equalizer = *loaded.equalizer;
    // Bands 10 and 17 are cut from 20 and -30 to the default limits of 12 and -12, and band 6
    // passes as it is. Band 3 is one of the lowest six and ends at 0.
    equalizer.setCustomValue(gainsOf({ { 3, 6 }, { 6, 4 }, { 10, 20 }, { 17, -30 } }), 0);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 3), 0);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 6), 4);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 10), 12);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 17), -12);

    equalizer.setEqGainThreshold(std::pair { -6.0f, 6.0f });
    loaded.consultant().setDeviceProfile(1);
    loaded.consultant().setEqualizerGlobalGain(0.5f);
    equalizer.setReduceInputGain(true);
    // Setting a parameter sends the gains again, so that the new limits, profile and global gain
    // show in the unit.
    equalizer.setValue(0, 1);
    // Band 3 is within the new limit of 6: 6 * 0.5 / 1.5 = 2. Band 10 is cut from 20 to 6 first,
    // and 6 * 0.5 * 0.82 gives 2.46; band 17 is its mirror image.
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 3), 6 * 0.5f / 1.5f) << "no low band rests on other outputs";
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 10), float(6 * 0.5 * 0.82));
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 17), float(-6 * 0.5 * 0.82));
}

// With the 3D effect's bass, full rendering and everything else 0, a band
// carries its base term twice.
TEST(SonvexGraphicEQEffect, TheCurvesShapeEachBandWhenTheBassIsIndependent)
{
    LoadedEqualizer loaded;
    SonvexGraphicEQEffect &equalizer = *loaded.equalizer;
    equalizer.setShouldSupport3DIndepedentBass(true);
    EXPECT_FLOAT_EQ(equalizer.bandValue(3, 0), -0.5f);
    EXPECT_FLOAT_EQ(equalizer.bandValue(10, 0), 2.44f);
    // The band's own gain is added on top of the curve: 2.44 + 3.
    EXPECT_FLOAT_EQ(equalizer.bandValue(10, 3), 5.44f);
    // -0.0 compares equal to 0 but its sign bit is set, so a check by comparison would take this
    // for off. The plain 0 set further down has no bit set and switches it off again.
    equalizer.setValue(-0.0f, 5); // full bass: on by its bits
    equalizer.setValue(2, 6);
    EXPECT_FLOAT_EQ(equalizer.bandValue(3, 0), 2 * (2 * 1.6f + 1));
    equalizer.setValue(1, 1);
    EXPECT_FLOAT_EQ(equalizer.bandValue(27, 0), 1.6f + 2 * 1.22f);
    // The middle bands take their steps and stay within 16 dB.
    equalizer.setValue(0, 5);
    // Works out as 12 - 0.5 + 0.5 - 2.8 = 9.2, below the limit of 16.
    EXPECT_FLOAT_EQ(equalizer.bandValue(24, 12), std::min(16.0f, 12 - 0.5f + (0.5f + (0 * -2.8f + 1 * -2.8f))));

    equalizer.setMute(true);
    EXPECT_FLOAT_EQ(equalizer.bandValue(10, 9), 2.44f + 0.5f) << "muted: the curve terms only";
    EXPECT_TRUE(equalizer.shouldSkipUnit());
    // A muted equalizer can be skipped only while 3D is not supported; with it the unit has to
    // stay in use.
    loaded.consultant().setSupports3D(true);
    EXPECT_FALSE(equalizer.shouldSkipUnit());
}

TEST(SonvexGraphicEQEffect, ThresholdTablesCutTheBandsInPlaceOfFineTuning)
{
    LoadedEqualizer loaded;
    SonvexGraphicEQEffect &equalizer = *loaded.equalizer;
    loaded.consultant().setDeviceProfile(2);
    const QVariantMap common { { QStringLiteral("Common"), gainsOf({ { 4, 2 }, { 5, 5 } }) } };
    QVariantMap info = common;
    // A preset's entry holds a table of its own, one level deeper than the common one.
    info.insert(QStringLiteral("Rock"), QVariantMap { { QStringLiteral("Common"), gainsOf({ { 6, 1 } }) } });
    equalizer.setPresetThresholdInfo(info);
    equalizer.setCustomValue(gainsOf({ { 4, 3 }, { 5, 3 }, { 6, 3 } }), 0);
    // Each table entry is an upper limit: band 4 is cut from 3 to 2, band 5 stays below its 5, and
    // band 6 has no common entry and keeps its 3. Once the preset is Rock, that preset's limit
    // cuts band 6 to 1.
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 4), 2);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 5), 3);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 6), 3);
    equalizer.setPresetIdentifier(QStringLiteral("Rock"));
    equalizer.setValue(0, 1);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 6), 1);
}

// Parameter 4 alone changes nothing until another one does; unloaded, the
// effect sends nothing at all.
TEST(SonvexGraphicEQEffect, SomeChangesWaitAndAnUnloadedEffectSendsNothing)
{
    LoadedEqualizer loaded;
    SonvexGraphicEQEffect &equalizer = *loaded.equalizer;
    equalizer.setShouldSupport3DIndepedentBass(true);
    equalizer.setSoftRendering(true);
    equalizer.setCustomValue(gainsOf({ { 8, 6 } }), 0);
    const float before = unitParameterOf(equalizer, 8);
    equalizer.setValue(1, 4);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 8), before);
    equalizer.setValue(0.5f, 2);
    EXPECT_NE(unitParameterOf(equalizer, 8), before);

    equalizer.unloadSettings();
    // Read after unloading, so that only the gain set next could make a difference.
    const float unloaded = unitParameterOf(equalizer, 8);
    equalizer.setCustomValue(gainsOf({ { 8, -6 } }), 0);
    EXPECT_FLOAT_EQ(unitParameterOf(equalizer, 8), unloaded);
}

// A fade's stages follow the render cycles but are applied, and told, on
// the effect's own thread; the clarity effect follows the equalizer there.
TEST(SonvexGraphicEQEffect, AFadeIsAppliedAndToldOnTheEffectsThread)
{
    EffectTables tables;
    auto clarity = std::make_shared<SonvexClarityEffect>();
    auto equalizer = std::make_shared<SonvexGraphicEQEffect>();
    OfflineChain chain({ equalizer, clarity });
    equalizer->qualityConsultant()->setDeviceProfile(1);
    int told = 0;
    bool elsewhere = false;
    // The observer notes whether any notification came on a thread other than the application's;
    // once set, the flag stays set.
    const platform::ObserverToken observer
        = platform::NotificationCenter::defaultCenter().addObserver(kSVUnitParameterDidChangeNotification, [&](const platform::Notification &) {
              ++told;
              elsewhere |= QThread::currentThread() != QCoreApplication::instance()->thread();
          });
    const float lowGainBefore = clarity->presetMaxValues()[15];
    // With a gain of 0 the check for -0.5 times this value at the end would prove nothing.
    ASSERT_NE(lowGainBefore, 0);
    equalizer->rampPresetChanges(gainsOf({ { 0, 12 }, { 1, 12 }, { 2, 12 }, { 3, 12 }, { 4, 12 }, { 5, 12 }, { 6, 12 }, { 7, 12 } }));
    // Rendering moves the fade along, but the event loop has to run afterwards for the stages to
    // be applied on this thread, so the results are read only once the fade reports its end.
    for (int slice = 0; slice < 100; ++slice)
        chain.render(512);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !equalizer->isFading(); })) << told;
    // An exact count, so that a notification lost or sent twice shows.
    EXPECT_EQ(told, 86);
    EXPECT_FALSE(elsewhere);
    EXPECT_NEAR(equalizer->customValueForParameterId(0).toMap().value(QStringLiteral("5")).toFloat(), 12, 1e-3);
    EXPECT_NEAR(unitParameterOf(*equalizer, 5), 12 * equalizer->qualityConsultant()->equalizerGlobalGain(), 1e-3);
    // Every low band at 12 dB: the compressor's low band is turned over to half.
    EXPECT_NEAR(clarity->presetMaxValues()[15], -0.5f * lowGainBefore, 1e-4);
}

// Heard: a band's gain at its centre, and nothing once the effect is off.
TEST(SonvexGraphicEQEffect, ABandIsHeardAtItsCentreAndNotWhenSwitchedOff)
{
    LoadedEqualizer loaded;
    loaded.consultant().setDeviceProfile(1);
    loaded.chain.source->tone.frequency = 1000;
    loaded.chain.source->tone.sampleRate = 48000;
    loaded.equalizer->setCustomValue(gainsOf({ { 17, 6 } }), 0);
    // Lets a change settle for 12288 frames, then gives the level of the next 24576 in dB relative
    // to a sine with a peak of 0.5.
    auto levelNow = [&] {
        loaded.chain.render(12288);
        return 20 * std::log10(testsupport::level(loaded.chain.render(24576), 1, 0) / (0.5 / std::sqrt(2.0)));
    };
    // Read back after the profile is set instead of being taken as 1, since the heard gain is the
    // band's 6 dB times this factor.
    const float globalGain = loaded.consultant().equalizerGlobalGain();
    EXPECT_NEAR(levelNow(), 6 * globalGain, 0.5);
    loaded.equalizer->setMute(true);
    loaded.equalizer->applyMuteState();
    EXPECT_NEAR(levelNow(), 0, 0.1);
}
