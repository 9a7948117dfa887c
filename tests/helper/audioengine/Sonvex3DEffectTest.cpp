#include "EffectTables.h"
#include "OfflineChain.h"
#include "helper/audioengine/QFAudioChannelLayout.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/Sonvex3DDynamics.h"
#include "helper/audioengine/SonvexGraphicEQEffect.h"
#include "helper/audioengine/SonvexMac3DEffect.h"
#include "platform/audio/NBandEqualizerUnit.h"
#include "platform/audio/SpatialMixerUnit.h"
#include "testsupport/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::SpatialMixerUnit;

namespace {

double earLevel(const std::vector<float> &samples)
{
    return 20 * std::log10(std::max(1e-9, testsupport::level(samples, 1, 0)));
}

// The table's value of one source.
float tableValue(const SonvexMac3DEffect &effect, int bus, const QString &key)
{
    return effect.surroundProperties().value(QStringLiteral("3DChannels")).toList().value(bus).toMap().value(key).toFloat();
}

} // namespace

TEST(Sonvex3DDynamics, WooferAndTweeterGainsKeepTheirFloorsAndCaps)
{
    struct WooferCase
    {
        float fullBass, bass, q;
        bool reduceBass;
        float fade, woofer, gain;
    };
    const WooferCase woofers[] = {
        { 0.41f, 1, 0, true, 1, 1, 1.1f },       // 0.8906, raised to the floor
        { 0.41f, 1, 0, false, 1, 1, 1.3286f },   // (0.41 + 0.32) × 1.82
        { 0.41f, 1, 0, false, 0.01f, 1, 1.1f },  // the first slice after a connect
        { 0.41f, 1, 10, false, 1, 1, 5.0f },     // the cap
        { 0.41f, 0.5f, 2, true, 1, 2, 2.3706f }, // ((0.73 × 0.5) × 1.22 + 2 × 0.37) × 2
        { 0.41f, 1, 0, true, 1, 0, 0.0f },       // switched off stays off
    };
    for (const WooferCase &c : woofers)
        EXPECT_NEAR(Sonvex3DDynamics::wooferGain(c.fullBass, c.bass, c.q, c.reduceBass, c.fade, c.woofer), c.gain, 1e-4) << c.bass << " " << c.q;
    struct TweeterCase
    {
        float treble, q;
        bool reduceTreble;
        float tweeter, gain;
    };
    const TweeterCase tweeters[] = {
        { 1, 1, false, 1, 3.8f },
        { 1, 3, false, 1, 4.82f },
        { 0.1f, 0, true, 1, 1.31f },
        { 1, 0, true, 1, 1.82f },
        { 1, 1, false, 0, 0.0f },
    };
    for (const TweeterCase &c : tweeters)
        EXPECT_NEAR(Sonvex3DDynamics::tweeterGain(c.treble, c.q, c.reduceTreble, c.tweeter), c.gain, 1e-4) << c.treble << " " << c.q;
    float fade = 0;
    for (int slice = 0; slice < 150; ++slice)
        fade = Sonvex3DDynamics::nextFadeLevel(fade);
    EXPECT_NEAR(fade, 1.0f, 0.011f);
}

// A negative-going channel sounds as much as a positive one; only left and
// right sounding is stereo, more is surround.
TEST(Sonvex3DDriverGraph, FindsTheSoundingChannelsByTheirMagnitude)
{
    struct Case
    {
        std::vector<float> levels; // a constant per channel
        quint64 mode;
        int active;
    };
    const Case cases[] = {
        { { 0, 0, 0, 0, 0, 0 }, 0, -1 },
        { { 0, 0, -0.5f, 0, 0, 0 }, Sonvex3DDriverGraph::Mono, 2 },
        { { 0.3f, -0.3f, 0, 0, 0, 0 }, Sonvex3DDriverGraph::Stereo, 1 },
        { { 0.3f, 0.3f, 0.3f, 0, 0, 0 }, Sonvex3DDriverGraph::Surround, 2 },
        { { 0.3f, 0, 0, 0, 0, -0.3f }, Sonvex3DDriverGraph::Surround, 5 },
        { { 0.00001f, 0.00001f, 0, 0, 0, 0 }, 0, -1 },
    };
    for (const Case &c : cases) {
        platform::AudioBuffers buffers(int(c.levels.size()), 256);
        buffers.setFrames(256);
        for (int channel = 0; channel < buffers.channels(); ++channel)
            std::fill_n(buffers.channel(channel), 256, c.levels[size_t(channel)]);
        int active = -1;
        EXPECT_EQ(Sonvex3DDriverGraph::sourceModeOf(buffers, 0, 1, active), c.mode);
        EXPECT_EQ(active, c.active);
    }
}

// Its parameters as made; a source switched off is turned down in the 3D
// mixer and comes back at the table's gain; a muted effect changes no unit.
TEST(SonvexMac3DEffect, SwitchesItsSourcesInTheMixer)
{
    EffectTables tables;
    auto effect = std::make_shared<SonvexMac3DEffect>();
    for (quint32 id = 0; id <= 16; ++id)
        EXPECT_FLOAT_EQ(effect->valueForParameterId(id), id <= 5 ? 1.0f : 0.0f) << id;
    effect->setInputFormat({ 48000, 6 });
    EXPECT_EQ(effect->supportedOutputFormat().channels, 2);
    effect->setInputFormat({ 48000, 2 });

    OfflineChain chain({ effect });
    const float tableGain = tableValue(*effect, 2, QStringLiteral("Gain"));
    EXPECT_FLOAT_EQ(effect->qf_getMixerParameter(SpatialMixerUnit::kGain, 2), tableGain);
    EXPECT_FLOAT_EQ(effect->qf_getMixerParameter(SpatialMixerUnit::kAzimuth, 2), tableValue(*effect, 2, QStringLiteral("Azimuth")));
    effect->setValue(0, 2);
    EXPECT_FLOAT_EQ(effect->qf_getMixerParameter(SpatialMixerUnit::kGain, 2), -120);
    effect->setValue(1, 2);
    EXPECT_FLOAT_EQ(effect->qf_getMixerParameter(SpatialMixerUnit::kGain, 2), tableGain);
    effect->setMute(true);
    effect->setValue(0, 2);
    EXPECT_FLOAT_EQ(effect->qf_getMixerParameter(SpatialMixerUnit::kGain, 2), tableGain);
}

// Each source's curve goes to its band equalizer in both graphs, scaled by
// the equalizers' global gain.
TEST(SonvexMac3DEffect, SetsEachSourcesCurveByTheGlobalGain)
{
    EffectTables tables;
    QVariantMap table = platform::Bundle::mainBundle().propertyListResource(QStringLiteral("Varaha")).value().toMap();
    QVariantList channels = table.value(QStringLiteral("3DChannels")).toList();
    QVariantMap rearLeft = channels[1].toMap();
    QVariantMap curve = rearLeft.value(QStringLiteral("EQ")).toMap();
    curve.insert(QStringLiteral("Gain"), QVariantList { 6.0, -2.0, 0.0, 0.0, 0.0 });
    rearLeft.insert(QStringLiteral("EQ"), curve);
    channels[1] = rearLeft;
    table.insert(QStringLiteral("3DChannels"), channels);
    tables.write(QStringLiteral("Varaha.plist"), table);

    auto effect = std::make_shared<SonvexMac3DEffect>();
    OfflineChain chain({ effect });
    effect->qualityConsultant()->setEqualizerGlobalGain(0.86f);
    effect->setValue(1, 0);
    for (platform::AudioUnit *equalizer : { effect->stereoGraph().equalizerForBus(1), effect->driverGraph().equalizerForBus(1) }) {
        ASSERT_NE(equalizer, nullptr);
        EXPECT_FLOAT_EQ(equalizer->parameter(platform::NBandEqualizerUnit::kGain + 0).value_or(NAN), 5.16f);
        EXPECT_FLOAT_EQ(equalizer->parameter(platform::NBandEqualizerUnit::kGain + 1).value_or(NAN), -1.72f);
        EXPECT_FLOAT_EQ(equalizer->parameter(platform::NBandEqualizerUnit::kFrequency + 0).value_or(NAN), 120.0f);
        EXPECT_EQ(equalizer->integerProperty(platform::NBandEqualizerUnit::kNumberOfBandsProperty, platform::AudioScope::Global, 0), 5u);
    }
    EXPECT_FLOAT_EQ(effect->stereoGraph().equalizerForBus(0)->parameter(platform::NBandEqualizerUnit::kGain + 0).value_or(NAN), 0.0f);
}

// A tone on the right channel alone reaches both ears through the sources
// around the head, the right one louder; with both right sources off it is gone.
TEST(SonvexMac3DEffect, PlacesAStereoSourceAroundTheHead)
{
    EffectTables tables;
    auto effect = std::make_shared<SonvexMac3DEffect>();
    OfflineChain chain({ effect });
    chain.source->tone.sampleRate = 48000;
    chain.source->tone.channelAmplitudes = { 0.0f, 0.5f };
    chain.renderChannels(8192);
    const auto ears = chain.renderChannels(24576);
    const double left = earLevel(ears[0]), right = earLevel(ears[1]);
    EXPECT_GT(left, -40);
    EXPECT_GT(right, left + 3);
    EXPECT_NEAR(testsupport::loudestFrequency(ears[1], 1, 0, 48000), 440, 5);

    effect->setValue(0, 2);
    effect->setValue(0, 3);
    chain.renderChannels(3 * 48000); // the room's tail dies away
    const auto quiet = chain.renderChannels(8192);
    EXPECT_LT(earLevel(quiet[1]), right - 60);
}

// The woofer path adds a low tone once its level is given, and nothing before.
TEST(SonvexMac3DEffect, TheWooferAddsBassOnceItsLevelIsSet)
{
    EffectTables tables;
    auto bassLevel = [](float wooferLevel) {
        auto effect = std::make_shared<SonvexMac3DEffect>();
        OfflineChain chain({ effect });
        chain.source->tone.sampleRate = 48000;
        chain.source->tone.frequency = 50;
        effect->setValue(wooferLevel, 15);
        chain.renderChannels(512 * 120); // past the woofer's fade-in
        return earLevel(chain.renderChannels(24576)[0]);
    };
    EXPECT_GT(bassLevel(1), bassLevel(0) + 3);
}

// Five channels with a layout: each source is driven from its own channel,
// the centre through its own input; only the fronts sounding is stereo and
// spreads over the rear sources too.
TEST(SonvexMac3DEffect, DrivesItsSourcesFromTheChannelsOfASurroundSource)
{
    EffectTables tables;
    using L = QFAudioChannelLayout;
    struct Case
    {
        std::vector<float> amplitudes; // L R C LFE Ls Rs
        quint64 mode;
        bool equalizersBypassed;
    };
    const Case cases[] = {
        { { 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f }, Sonvex3DDriverGraph::Surround, true },
        { { 0.3f, 0.3f, 0, 0, 0, 0 }, Sonvex3DDriverGraph::Stereo, false },
        { { 0, 0, 0, 0, 0.4f, 0 }, Sonvex3DDriverGraph::Mono, false },
    };
    for (const Case &c : cases) {
        auto effect = std::make_shared<SonvexMac3DEffect>();
        effect->configureInputChannelLayout(L::withLabels({ L::kLeft, L::kRight, L::kCentre, L::kWoofer, L::kLeftSurround, L::kRightSurround }));
        OfflineChain chain({ effect }, 48000, 6);
        for (quint32 id : { 10u, 11u, 12u, 13u, 16u })
            effect->setValue(1, id);
        effect->setValue(1, 6);
        chain.source->tone.sampleRate = 48000;
        chain.source->tone.channelAmplitudes = c.amplitudes;
        chain.renderChannels(8192);
        const auto ears = chain.renderChannels(8192);
        EXPECT_EQ(effect->driverGraph().sourceMode(), c.mode);
        EXPECT_EQ(effect->driverGraph().equalizerForBus(1)->isBypassed(), c.equalizersBypassed);
        EXPECT_GT(earLevel(ears[0]), -40);
        EXPECT_GT(earLevel(ears[1]), -40);
        EXPECT_NEAR(testsupport::loudestFrequency(ears[0], 1, 0, 48000), 440, 5);
    }
}

// The middle level the render thread measures reaches the graphic equalizer
// on the effect's own thread, never from the render thread.
TEST(SonvexMac3DEffect, TellsTheMiddleLevelOnItsOwnThread)
{
    EffectTables tables;
    auto effect = std::make_shared<SonvexMac3DEffect>();
    auto equalizer = std::make_shared<SonvexGraphicEQEffect>(SonvexGraphicEQEffect::kUnitType);
    OfflineChain chain({ effect });
    effect->qualityConsultant()->addAudioUnitForQualityConsultion(equalizer);
    chain.source->tone.sampleRate = 48000;
    chain.source->tone.frequency = 3000;
    equalizer->setValue(-1, 3);
    chain.renderChannels(48000);
    EXPECT_FLOAT_EQ(equalizer->valueForParameterId(3), -1);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return equalizer->valueForParameterId(3) != -1; }));
    EXPECT_GE(equalizer->valueForParameterId(3), 0);
    EXPECT_LE(equalizer->valueForParameterId(3), 1);
}
