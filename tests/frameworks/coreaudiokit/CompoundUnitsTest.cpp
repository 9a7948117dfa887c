#include "QFCoreAudioKit/QFAmbienceAudioUnit.h"
#include "QFCoreAudioKit/QFSpatialAudioUnit.h"
#include "platform/audio/MultibandCompressorUnit.h"
#include "platform/audio/PhaseInverterUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::AudioBuffers;
using platform::AudioFormat;

namespace {

// A source in a graph that plays each channel at a steady value of its own.
struct SteadySource
{
    SteadySource(platform::AudioGraph &graph, std::vector<float> values) : values(std::move(values))
    {
        EXPECT_EQ(unit->addToGraph(graph), 0);
        const int channels = int(this->values.size());
        EXPECT_EQ(unit->setInputFormat({ 48000, channels }), 0);
        unit->getAudioUnit()->setBypass(true);
        unit->getAudioUnit()->setInputCallback(0, [this](AudioBuffers &buffers, qint64) {
            for (int channel = 0; channel < buffers.channels(); ++channel)
                std::fill_n(buffers.channel(channel), buffers.frames(), this->values[size_t(channel)]);
            return platform::audiostatus::kNoError;
        });
    }

    std::vector<float> values;
    std::unique_ptr<QFAudioUnit> unit { getLowPassFilter() };
};

// One slice of the unit's output, the graph made ready first.
std::vector<float> renderOnce(platform::AudioGraph &graph, QFAudioUnit &unit, int channels)
{
    EXPECT_EQ(graph.initialize(), 0);
    AudioBuffers out(channels, 32);
    out.setFrames(32);
    EXPECT_EQ(unit.getAudioUnit()->render(0, out, 0), 0);
    std::vector<float> last;
    for (int channel = 0; channel < channels; ++channel)
        last.push_back(out.channel(channel)[31]);
    return last;
}

} // namespace

// Six channels through the three paths (reverbs let through unchanged): the
// end mixer adds all three reverbs, the centre reverb's bus too, and its own
// mix at a fifth is joined by the paths' channels and the dry centre and LFE.
TEST(QFSpatialAudioUnit, RebuildsSixChannelsFromItsThreePaths)
{
    platform::AudioGraph graph;
    // Left, centre, right, LFE, left and right surround.
    SteadySource source(graph, { 1, 2, 4, 8, 16, 32 });
    QFSpatialAudioUnit spatial;
    ASSERT_EQ(spatial.addToGraph(graph), 0);
    EXPECT_EQ(graph.nodeCount(), 1 + 9);
    ASSERT_EQ(spatial.setInputFormat({ 48000, 6 }), 0);
    ASSERT_EQ(spatial.setOutputFormat({ 48000, 6 }), 0);
    ASSERT_EQ(spatial.connectUnit(graph, source.unit.get()), 0);
    for (const QFSpatialAudioUnit::Stage reverb :
         { QFSpatialAudioUnit::FrontReverb, QFSpatialAudioUnit::SurroundReverb, QFSpatialAudioUnit::CentreReverb })
        spatial.stageUnit(reverb)->setBypass(true);
    for (int bus = 0; bus < QFSpatialAudioUnit::kEndMixerBuses; ++bus)
        EXPECT_TRUE(spatial.getAudioUnit()->isInputConnected(bus)) << bus;

    // The path mixers play their input's first two channels, (1, 2); each
    // path then adds its own pair: front (1.5, 5), surround (16.5, 33),
    // centre (3, 10). The end mixer's own mix is (21, 48, 0, 0, 0, 0).
    const std::vector<float> expected { 0.2f * 21 + 1.5f, 0.2f * 48 + 2, 5, 8, 16.5f, 33 };
    const std::vector<float> heard = renderOnce(graph, spatial, 6);
    for (size_t channel = 0; channel < expected.size(); ++channel)
        EXPECT_NEAR(heard[channel], expected[channel], 1e-4) << channel;

    graph.uninitialize();
    ASSERT_EQ(spatial.removeFromGraph(graph), 0);
    EXPECT_EQ(graph.nodeCount(), 1);
    EXPECT_EQ(spatial.getAudioUnit(), nullptr);
}

namespace {

struct AmbienceInAGraph
{
    AmbienceInAGraph()
    {
        EXPECT_EQ(ambience.addToGraph(graph), 0);
        EXPECT_EQ(ambience.setInputFormat({ 48000, 2 }), 0);
        EXPECT_EQ(ambience.setOutputFormat({ 48000, 2 }), 0);
        EXPECT_EQ(ambience.connectUnit(graph, source.unit.get()), 0);
    }

    platform::AudioGraph graph;
    SteadySource source { graph, { 1, 2 } };
    QFAmbienceAudioUnit ambience;
};

} // namespace

// Both branches meet in the end mixer, the left one's phase turned over by
// the inverter's amount (the compressors let through unchanged).
TEST(QFAmbienceAudioUnit, MixesTheBranchesWithTheLeftOnesPhaseTurned)
{
    const struct
    {
        float amount;
        std::vector<float> expected;
    } cases[] = {
        { 0.0f, { 2, 4 } },
        { 1.0f, { 0, 4 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        AmbienceInAGraph fixture;
        QFAmbienceAudioUnit &ambience = fixture.ambience;
        ASSERT_EQ(ambience.getAudioUnit()->description().componentSubType, platform::fourCharCode("mcmx"));
        ambience.leftMultibandUnit()->setBypass(true);
        ambience.rightMultibandUnit()->setBypass(true);
        const QFAudioUnitParameter invert[] = { { platform::PhaseInverterUnit::kAmount, c.amount },
                                                { platform::PhaseInverterUnit::kLeftChannel, 0 } };
        ASSERT_EQ(ambience.setParameterToPhaseInvert(invert, 2), 0);
        EXPECT_EQ(renderOnce(fixture.graph, ambience, 2), c.expected);
    }
}

// The values set last survive a rebuild of the graph: the new units get
// them back from reApplyParameters.
TEST(QFAmbienceAudioUnit, GivesRebuiltUnitsTheirLastValues)
{
    AmbienceInAGraph fixture;
    QFAmbienceAudioUnit &ambience = fixture.ambience;
    using platform::MultibandCompressorUnit;
    const QFAudioUnitParameter left[] = { { MultibandCompressorUnit::kPostGain, 3.0f } };
    const QFAudioUnitParameter right[] = { { MultibandCompressorUnit::kPreGain, -4.0f } };
    const QFAudioUnitParameter invert[] = { { platform::PhaseInverterUnit::kAmount, 0.75f } };
    ASSERT_EQ(ambience.setParameterToMultibandCompressor(left, 1), 0);
    ASSERT_EQ(ambience.setParameterToRightMultibandCompressor(right, 1), 0);
    ASSERT_EQ(ambience.setParameterToPhaseInvert(invert, 1), 0);
    EXPECT_EQ(ambience.leftMultibandUnit()->parameter(MultibandCompressorUnit::kPostGain), 3.0f);

    ASSERT_EQ(ambience.removeFromGraph(fixture.graph), 0);
    EXPECT_EQ(fixture.graph.nodeCount(), 1);
    ASSERT_EQ(ambience.addToGraph(fixture.graph), 0);
    EXPECT_NE(ambience.rightMultibandUnit()->parameter(MultibandCompressorUnit::kPreGain), -4.0f);
    ambience.reApplyParameters();
    EXPECT_EQ(ambience.leftMultibandUnit()->parameter(MultibandCompressorUnit::kPostGain), 3.0f);
    EXPECT_EQ(ambience.rightMultibandUnit()->parameter(MultibandCompressorUnit::kPreGain), -4.0f);
    EXPECT_EQ(ambience.phaseInverterUnit()->parameter(platform::PhaseInverterUnit::kAmount), 0.75f);
}
