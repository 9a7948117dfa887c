#include "EffectTables.h"
#include "OfflineChain.h"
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

TEST(SonvexRangeEffect, UnevenTablesAreRefusedAndMultichannelInputLeavesTheEffectOut)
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
    drc.setInputFormat({ 48000, 6 });
    EXPECT_TRUE(drc.shouldSkipUnit());
    drc.setInputFormat({ 48000, 2 });
    drc.setMute(true);
    EXPECT_TRUE(drc.shouldSkipUnit());
}
