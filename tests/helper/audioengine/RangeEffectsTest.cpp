#include "EffectTables.h"
#include "OfflineChain.h"
#include "helper/audioengine/QFAudioChannelLayout.h"
#include "helper/audioengine/SonvexDRCEffect.h"
#include "helper/audioengine/SonvexSpatialEffect.h"
#include "platform/audio/MatrixReverbUnit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SoundAnalysis.h"

#include <gtest/gtest.h>

namespace {

QVariantList listOf(std::initializer_list<double> values)
{
    QVariantList list;
    for (const double value : values)
        list.append(value);
    return list;
}

double levelOf(const std::vector<float> &samples)
{
    return 20 * std::log10(testsupport::level(samples, 1, 0) / std::sqrt(0.5));
}

} // namespace

// At 0 the tone passes as it is and stops dead; at 1 the room rings on.
TEST(SonvexSpatialEffect, ItsControlMovesTheReverbFromDryToItsRoom)
{
    EffectTables tables;
    auto tailAfterATone = [](float control) {
        auto spatial = std::make_shared<SonvexSpatialEffect>();
        OfflineChain chain({ spatial });
        chain.source->tone.sampleRate = 48000;
        chain.source->tone.soundingFrames = 24576;
        spatial->setValue(control, 0);
        const std::vector<float> sounding = chain.render(24576);
        EXPECT_NEAR(levelOf({ sounding.begin() + 8192, sounding.end() }), 20 * std::log10(0.5), control == 0 ? 0.01 : 3);
        chain.render(1024);
        return testsupport::level(chain.render(4096), 1, 0);
    };
    EXPECT_EQ(tailAfterATone(0), 0);
    EXPECT_GT(tailAfterATone(1), 0.001);

    auto spatial = std::make_shared<SonvexSpatialEffect>();
    OfflineChain chain({ spatial });
    spatial->setValue(0.5f, 0);
    for (quint32 id = 0; id < 14; ++id)
        EXPECT_FLOAT_EQ(unitParameterOf(*spatial, id), 0.5f * (spatial->maximumValues()[id] - spatial->minimumValues()[id]) + spatial->minimumValues()[id])
            << id;
}

// At its top the compressor lifts a quiet tone by its make-up gain and a
// loud one by much less; at 0 it leaves both alone.
TEST(SonvexDRCEffect, ItsControlCompressesQuietAndLoudTogether)
{
    EffectTables tables;
    auto drc = std::make_shared<SonvexDRCEffect>();
    OfflineChain chain({ drc });
    chain.source->tone.sampleRate = 48000;
    auto gainFor = [&](float amplitude) {
        chain.source->tone.amplitude = amplitude;
        chain.render(24576);
        return levelOf(chain.render(24576)) - 20 * std::log10(amplitude);
    };
    drc->setValue(0, 0);
    EXPECT_NEAR(gainFor(0.01f), 0, 0.2);
    EXPECT_NEAR(gainFor(0.5f), 0, 0.2);
    drc->setValue(1, 0);
    EXPECT_NEAR(gainFor(0.01f), 12, 0.5);
    EXPECT_LT(gainFor(0.5f), 4);
}

TEST(SonvexRangeEffect, UnevenTablesAreRefused)
{
    EffectTables tables;
    tables.write(QStringLiteral("DRC.plist"),
                 { { QStringLiteral("MinimumValue"), listOf({ -10, 5, 1 }) }, { QStringLiteral("MaximumValue"), listOf({ -30, 6 }) } });
    testsupport::LogCapture log;
    SonvexDRCEffect drc;
    EXPECT_TRUE(drc.minimumValues().empty());
    EXPECT_EQ(log.messagesContaining(QStringLiteral("3 minima and 2 maxima")).size(), 1);
    EXPECT_FLOAT_EQ(drc.sv_valueForIndex(1), 0);

    EXPECT_FALSE(drc.shouldSkipUnit());
    drc.setMute(true);
    EXPECT_TRUE(drc.shouldSkipUnit());
}

namespace {

using L = QFAudioChannelLayout;

// A chain of six channels in the usual order onto a device of six, a tone on each.
std::unique_ptr<OfflineChain> surroundChain(const std::shared_ptr<SonvexRangeEffect> &effect, float amplitude)
{
    effect->configureInputChannelLayout(L::withLabels({ L::kLeft, L::kRight, L::kCentre, L::kWoofer, L::kLeftSurround, L::kRightSurround }));
    auto chain = std::make_unique<OfflineChain>(QList<QFDefaultAudioSystem::Unit> { effect }, 48000, 6, 6);
    chain->source->tone.sampleRate = 48000;
    chain->source->tone.channelAmplitudes = std::vector<float>(6, amplitude);
    return chain;
}

} // namespace

// A surround source leaves the compressor as it came, in six channels: the
// fronts and surrounds compressed (a quiet tone lifted by the make-up gain),
// centre and woofer untouched; the control reaches both compressors.
TEST(SonvexDRCEffect, CompressesTheFrontsAndSurroundsOfASurroundSourceInTheirPlaces)
{
    EffectTables tables;
    auto drc = std::make_shared<SonvexDRCEffect>();
    auto chain = surroundChain(drc, 0.01f);
    drc->setValue(1, 0);
    chain->renderChannels(24576);
    const auto channels = chain->renderChannels(24576);
    ASSERT_EQ(channels.size(), 6u);
    for (int channel = 0; channel < 6; ++channel) {
        const bool untouched = channel == 2 || channel == 3;
        EXPECT_NEAR(levelOf(channels[size_t(channel)]) - 20 * std::log10(0.01), untouched ? 0.0 : 12.0, untouched ? 0.01 : 0.5) << channel;
    }
    for (const int unit : { QFChannelSplitNetwork::FrontUnit, QFChannelSplitNetwork::RearUnit })
        EXPECT_FLOAT_EQ(drc->network().nodes().unit(unit)->parameter(0).value_or(NAN), drc->sv_valueForIndex(0));
}

// With more channels the reverb plays on both pairs' reverbs: the room rings
// on after the tone, and both take the control's settings.
TEST(SonvexSpatialEffect, RoomsTheFrontAndRearPairsOfASurroundSource)
{
    EffectTables tables;
    auto spatial = std::make_shared<SonvexSpatialEffect>();
    auto chain = surroundChain(spatial, 0.25f);
    chain->source->tone.soundingFrames = 24576;
    spatial->setValue(1, 0);
    chain->renderChannels(24576 + 1024);
    EXPECT_GT(testsupport::level(chain->renderChannels(4096)[0], 1, 0), 0.001);
    spatial->setValue(0.5f, 0);
    for (const int unit : { QFChannelSplitNetwork::FrontUnit, QFChannelSplitNetwork::RearUnit })
        for (quint32 id = 0; id < 14; ++id)
            EXPECT_FLOAT_EQ(spatial->network().nodes().unit(unit)->parameter(id).value_or(NAN), spatial->sv_valueForIndex(id)) << id;
}
