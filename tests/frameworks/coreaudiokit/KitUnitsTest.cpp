/*
 * Tests the kit's audio units, its graph and its output helpers by rendering or by changing
 * buffers in memory, without a sound device. Units come from the kit's factories, get their
 * instance when added to a graph, then their formats or input callback, and render once the graph
 * is initialized. Steady or distinct sample values make each expected number traceable to the
 * channels it came from. The fold-down and clipping tests need no graph and call static functions
 * on buffers they fill themselves.
 */
#include "QFCoreAudioKit/QFAudioGraph.h"
#include "QFCoreAudioKit/QFFirstUnit.h"
#include "QFCoreAudioKit/QFMixerUnit.h"
#include "QFCoreAudioKit/QFOutputAudioUnit.h"
#include "QFCoreAudioKit/QFPlaythroughHost.h"
#include "platform/audio/DynamicsProcessorUnit.h"
#include "platform/audio/PassFilterUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using platform::AudioBuffers;
using platform::AudioFormat;

namespace {

constexpr quint32 kCutoff = platform::PassFilterUnit::kCutoffFrequency;
constexpr quint32 kResonance = platform::PassFilterUnit::kResonance;

// A low-pass in a graph of its own, ready to render silence.
struct RenderedFilter
{
    RenderedFilter()
    {
        // Adding to the graph comes first, as it creates the instance that getAudioUnit() returns;
        // the callback is in place before the graph is initialized.
        EXPECT_EQ(unit->addToGraph(graph), 0);
        unit->getAudioUnit()->setInputCallback(0, [](AudioBuffers &buffers, qint64) {
            buffers.silence();
            return platform::audiostatus::kNoError;
        });
        EXPECT_EQ(graph.initialize(), 0);
    }
    // Ramps advance once per render call, so the number of cycles is what counts here and not the
    // sound. The sample time runs on between calls, as in one continuous stream.
    void renderCycles(int cycles)
    {
        for (int i = 0; i < cycles; ++i) {
            buffers.setFrames(256);
            ASSERT_EQ(unit->getAudioUnit()->render(0, buffers, sampleTime), 0);
            sampleTime += 256;
        }
    }

    platform::AudioGraph graph;
    // Declared after the graph and therefore destroyed before it.
    std::unique_ptr<QFAudioUnit> unit { getLowPassFilter() };
    AudioBuffers buffers { 2, 256 };
    qint64 sampleTime = 0;
};

} // namespace

// A ramp moves each parameter by an 86th of its way at every render cycle,
// stands on the target after 86 and moves no further; a value set meanwhile
// by another is carried along. Outside a graph the ramp cannot run.
TEST(QFAudioUnit, RampsParametersOverEightySixRenderCycles)
{
    RenderedFilter filter;
    QFAudioUnit &unit = *filter.unit;
    // Starting at 1000 leaves 860 to go, which makes a step of exactly 10; resonance goes from 0
    // to 8.6 in steps of 0.1.
    ASSERT_EQ(unit.setParameter(kCutoff, platform::AudioScope::Global, 0, 1000.0f), 0);
    const QFAudioUnitParameter targets[] = { { kCutoff, 1860.0f }, { kResonance, 8.6f } };
    ASSERT_EQ(unit.rampAudioParameters(targets, 2), 0);
    // The unit reports the targets as its parameters at once, while getParameter follows the ramp.
    EXPECT_EQ(unit.parameters(), std::vector<QFAudioUnitParameter>(std::begin(targets), std::end(targets)));

    filter.renderCycles(1);
    EXPECT_NEAR(unit.getParameter(kCutoff), 1010.0f, 1e-3);
    EXPECT_NEAR(unit.getParameter(kResonance), 0.1f, 1e-5);
    filter.renderCycles(41);
    // After 42 cycles the resonance stands at 4.2. It is set to 0 on the instance itself, past the
    // kit; the 44 steps left add 4.4, which is 8.6 - 4.2. The ramp thus adds to the current value
    // and does not compute it from the start.
    unit.getAudioUnit()->setParameter(kResonance, platform::AudioScope::Global, 0, 0.0f);
    filter.renderCycles(44);
    // 1 + 41 + 44 cycles have been rendered.
    EXPECT_EQ(unit.rampStepCounter(), 86);
    EXPECT_FALSE(unit.isRamping());
    // The tolerance is wider than after one cycle because rounding adds up over 86 additions.
    EXPECT_NEAR(unit.getParameter(kCutoff), 1860.0f, 0.05);
    EXPECT_NEAR(unit.getParameter(kResonance), 8.6f - 4.2f, 1e-3);
    filter.renderCycles(3);
    // A ramp still running would have moved on to 1890 by now.
    EXPECT_NEAR(unit.getParameter(kCutoff), 1860.0f, 0.05);

    const QFAudioUnitParameter unknown[] = { { 99, 1.0f } };
    EXPECT_EQ(unit.rampAudioParameters(unknown, 1), platform::audiostatus::kInvalidParameter);
    const std::unique_ptr<QFAudioUnit> outside(getLowPassFilter());
    EXPECT_EQ(outside->rampAudioParameters(targets, 2), QFAudioUnit::kNoInstance);
    // An instance alone is not enough: loaded but in no graph, the unit still refuses the ramp
    // with the same code.
    ASSERT_EQ(outside->loadAudioUnit(), 0);
    EXPECT_EQ(outside->rampAudioParameters(targets, 2), QFAudioUnit::kNoInstance);
}

// Scheduling re-applies the values set before, so a parameter missing from
// the new events keeps its last value; cancelling a ramp puts its targets at once.
TEST(QFAudioUnit, SchedulingKeepsEarlierValuesAndCancellingStandsOnTheTargets)
{
    RenderedFilter filter;
    QFAudioUnit &unit = *filter.unit;
    const QFAudioUnitParameter first[] = { { kCutoff, 500.0f }, { kResonance, 3.0f } };
    ASSERT_EQ(unit.scheduleParameters(first, 2), 0);
    // Changes the instance without the kit knowing, so only values the kit remembers can bring
    // back the 3.
    unit.getAudioUnit()->setParameter(kResonance, platform::AudioScope::Global, 0, -5.0f);
    const QFAudioUnitParameter second[] = { { kCutoff, 700.0f } };
    ASSERT_EQ(unit.scheduleParameters(second, 1), 0);
    // The remembered 500 must not win over the new event, so old values have to be applied before
    // new ones.
    EXPECT_FLOAT_EQ(unit.getParameter(kCutoff), 700.0f);
    EXPECT_FLOAT_EQ(unit.getParameter(kResonance), 3.0f);

    const QFAudioUnitParameter target[] = { { kCutoff, 2000.0f } };
    ASSERT_EQ(unit.rampAudioParameters(target, 1), 0);
    filter.renderCycles(10);
    // After 10 of 86 steps the cutoff is near 851 on its way from 700 to 2000; cancelling makes it
    // jump the rest.
    unit.cancelRamping();
    // Two more cycles show that no further step is added on top of the target.
    filter.renderCycles(2);
    EXPECT_FLOAT_EQ(unit.getParameter(kCutoff), 2000.0f);
    EXPECT_FALSE(unit.isRamping());
}

TEST(QFAudioUnit, TheKitsUnitsAreMadeByTheirDescriptions)
{
    struct Case
    {
        // The factories return a bare pointer that the caller owns; the loop puts it into a
        // unique_ptr at once.
        QFAudioUnit *(*make)();
        const char *codes;
        // False means that the kit describes the unit but no such component can be found: making
        // the object works, adding it to a graph does not.
        bool exists;
    } cases[] = {
        { getVarispeedUnit, "'aufc' 'vari' 'appl'", true },
        { getLeftDataFilter, "'aufx' 'qfs3' 'qfsv'", true },
        { getRightDataFilter, "'aufx' 'qfs4' 'qfsv'", true },
        { get3DMixer, "'aumx' '3dmx' 'appl'", true },
        { getAuFilter, "'aufx' 'filt' 'appl'", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes);
        const std::unique_ptr<QFAudioUnit> unit(c.make());
        EXPECT_EQ(unit->getComponentDescription().toString(), QString::fromLatin1(c.codes));
        EXPECT_EQ(unit->getComponentDescription().componentFlagsMask, 2u);
        EXPECT_EQ(unit->isComponentExists(), c.exists);
    }
    platform::AudioGraph graph;
    const std::unique_ptr<QFAudioUnit> missing(getAuFilter());
    EXPECT_NE(missing->addToGraph(graph), 0);
    // The failed add must not leave a node behind.
    EXPECT_EQ(graph.nodeCount(), 0);
}

TEST(QFFirstUnit, DynamicsSettingsFollowTheBoost)
{
    for (const bool boost : { true, false }) {
        SCOPED_TRACE(boost ? "boost" : "no boost");
        platform::AudioGraph graph;
        QFFirstUnit unit;
        unit.dynamicsEnabled = true;
        unit.boost = boost;
        ASSERT_EQ(unit.addToGraph(graph), 0);
        // No source is given, so the only links made are those between the unit's own stages.
        ASSERT_EQ(unit.connectUnit(graph, nullptr), 0);
        // The unit shows its last stage to the outside: the first link ends in its node, which is
        // the varispeed, while the dynamics processor is reached through dynamicsUnit().
        EXPECT_EQ(unit.getAudioNode(), graph.connections().front().destination);
        EXPECT_EQ(unit.getAudioUnit()->description().componentSubType, platform::fourCharCode("vari"));
        const platform::AudioUnit &dynamics = *unit.dynamicsUnit();
        using D = platform::DynamicsProcessorUnit;
        EXPECT_FLOAT_EQ(*dynamics.parameter(D::kThreshold), boost ? -30.0f : -10.0f);
        EXPECT_FLOAT_EQ(*dynamics.parameter(D::kHeadRoom), boost ? 10.0f : 30.0f);
        EXPECT_FLOAT_EQ(*dynamics.parameter(D::kMasterGain), boost ? 18.0f : 0.0f);
        EXPECT_FLOAT_EQ(*dynamics.parameter(D::kReleaseTime), 0.3f);
    }
}

// A branch runs [reverb ->] data filter [-> multiband]; its node is the last
// stage's, and a source's bus feeds the first stage.
TEST(QFMixerUnit, ChainsItsStagesByItsSwitches)
{
    platform::AudioGraph graph;
    const std::unique_ptr<QFAudioUnit> splitter(getSplitter());
    ASSERT_EQ(splitter->addToGraph(graph), 0);
    // False makes the right branch, whose data filter is "qfs4".
    QFMixerUnit branch(false);
    branch.reverbEnabled = true;
    branch.multibandEnabled = true;
    ASSERT_EQ(branch.addToGraph(graph), 0);
    EXPECT_EQ(branch.getAudioUnit()->description().componentSubType, platform::fourCharCode("mcmp"));
    ASSERT_EQ(branch.connectUnitToBus(graph, splitter.get(), 1), 0);
    const std::vector<platform::AudioGraph::Connection> &links = graph.connections();
    // Splitter to reverb, reverb to data filter, data filter to multiband; the splitter's bus 1
    // must lead into the reverb, since that is the first stage here.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].source, splitter->getAudioNode());
    EXPECT_EQ(links[0].sourceBus, 1);
    EXPECT_EQ(graph.unit(links[0].destination)->description().componentSubType, platform::fourCharCode("mrev"));
    EXPECT_EQ(graph.unit(links[1].destination)->description().componentSubType, platform::fourCharCode("qfs4"));
    EXPECT_EQ(links[2].destination, branch.getAudioNode());

    branch.multibandEnabled = false;
    // The last stage is picked by the switch at the time of the call: the answer changes although
    // the graph has not been rebuilt.
    EXPECT_EQ(branch.getAudioUnit()->description().componentSubType, platform::fourCharCode("qfs4"));
}

// The left data filter keeps the left channels, the right one the others;
// side by side they give the sound back whole.
TEST(QFMixerUnit, DataFiltersKeepOneSideEach)
{
    for (const bool left : { true, false }) {
        SCOPED_TRACE(left ? "left" : "right");
        platform::AudioGraph graph;
        QFMixerUnit branch(left);
        ASSERT_EQ(branch.addToGraph(graph), 0);
        platform::AudioUnit &filter = *branch.dataFilterUnit();
        // Channels carry 1, 2, 3 and 4, none of them zero, so a silenced channel cannot be taken
        // for a kept one.
        filter.setInputCallback(0, [](AudioBuffers &buffers, qint64) {
            for (int channel = 0; channel < buffers.channels(); ++channel)
                std::fill_n(buffers.channel(channel), buffers.frames(), float(channel + 1));
            return platform::audiostatus::kNoError;
        });
        ASSERT_EQ(branch.setInputFormat({ 48000, 4 }), 0);
        ASSERT_EQ(branch.setOutputFormat({ 48000, 4 }), 0);
        ASSERT_EQ(graph.initialize(), 0);
        AudioBuffers out(4, 16);
        out.setFrames(16);
        ASSERT_EQ(filter.render(0, out, 0), 0);
        // Left keeps channels 0 and 2 and gives 1, 0, 3, 0; right gives 0, 2, 0, 4. Added together
        // they are the input again.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(out.channel(channel)[7], (channel % 2 == 0) == left ? float(channel + 1) : 0.0f) << channel;
    }
}

// Six buffers on a device of one or two channels: centre, surround and LFE
// go into the front channels (found by the layout, else where 5.1 has them).
TEST(QFOutputAudioUnit, FoldsSixChannelsDownOntoTheFront)
{
    using namespace platform::channellabel;
    struct Case
    {
        const char *what;
        int deviceChannels;
        // Empty means the usual 5.1 order, where the right front is buffer 2; in the last case the
        // labels move it to buffer 1.
        std::vector<quint32> labels;
        // The inputs are powers of two, so a sum names its parts: 27 on the left is left, centre,
        // left surround and LFE (1 + 2 + 16 + 8), and 63 in mono is all six. Buffers other than
        // the two fronts keep their content.
        std::array<float, 6> expected;
    } cases[] = {
        // Buffers hold 1, 2, 4, 8, 16, 32: left 0, centre 1, right 2, LFE 3, surrounds 4 and 5.
        { "stereo, usual order", 2, {}, { 1 + 2 + 16 + 8, 2, 4 + 2 + 32 + 8, 8, 16, 32 } },
        { "mono", 1, {}, { 63, 2, 63, 8, 16, 32 } },
        { "three channels: untouched", 3, {}, { 1, 2, 4, 8, 16, 32 } },
        { "a layout with the centre at buffer 2", 2, { kLeft, kRight, kCenter, kLFEScreen, kLeftSurround, kRightSurround }, { 1 + 4 + 16 + 8, 2 + 4 + 32 + 8, 4, 8, 16, 32 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AudioBuffers buffers(6, 4);
        buffers.setFrames(4);
        for (int channel = 0; channel < 6; ++channel)
            std::fill_n(buffers.channel(channel), 4, float(1 << channel));
        QFOutputAudioUnit::foldDown(buffers, c.deviceChannels, c.labels);
        for (int channel = 0; channel < 6; ++channel)
            EXPECT_EQ(buffers.channel(channel)[3], c.expected[size_t(channel)]) << channel;
    }
    // With only two buffers there is nothing to fold, and the sound must pass unchanged.
    AudioBuffers stereo(2, 4);
    stereo.setFrames(4);
    std::fill_n(stereo.channel(0), 4, 0.5f);
    QFOutputAudioUnit::foldDown(stereo, 2, {});
    EXPECT_EQ(stereo.channel(0)[0], 0.5f);
}

TEST(QFAudioGraph, GivesEveryUnitItsFormatsAndChainsThem)
{
    // The graph works on bare pointers, so the units are declared before it and outlive it.
    const std::unique_ptr<QFAudioUnit> first(getLowPassFilter());
    const std::unique_ptr<QFAudioUnit> second(getReverbUnit());
    QFAudioGraph graph({ first.get(), second.get() });
    ASSERT_EQ(graph.prepare(), 0);
    // Before any formats are given the units keep theirs.
    ASSERT_EQ(graph.updateGraph(), 0);
    // A default AudioFormat shows that updateGraph has not imposed a format of its own.
    EXPECT_EQ(first->getAudioUnit()->inputFormat(0), AudioFormat());
    ASSERT_EQ(graph.graph()->connections().size(), 1u);

    graph.setFormatDescription({ 44100, 1 }, { 44100, 1 });
    ASSERT_EQ(graph.updateGraph(), 0);
    // The first format goes to the input of the first unit, the second to the output of the last.
    EXPECT_EQ(first->getAudioUnit()->inputFormat(0), AudioFormat({ 44100, 1 }));
    EXPECT_EQ(second->getAudioUnit()->outputFormat(0), AudioFormat({ 44100, 1 }));
    EXPECT_EQ(graph.graph()->connections().front().source, first->getAudioNode());
    EXPECT_TRUE(graph.graph()->isInitialized());

    // Takes the nodes out and the units lose their instances, but the graph still knows its units,
    // so prepare() can build it again.
    graph.clearConnetions();
    EXPECT_EQ(graph.graph()->nodeCount(), 0);
    EXPECT_EQ(first->getAudioUnit(), nullptr);
    ASSERT_EQ(graph.prepare(), 0);
    EXPECT_EQ(graph.graph()->nodeCount(), 2);
}

// Runaway output: a buffer whose largest sample the clip lowers, or that
// holds a sample that is no number, goes silent; one that only runs far
// below is clipped and kept. The last buffer reaching the limit is told.
TEST(QFPlaythroughHost, ClipsRunawayOutput)
{
    // Comparisons with a NaN are false, so a test against the limit alone would let it through; it
    // needs a case of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char *what;
        std::array<float, 2> left;
        std::array<float, 2> right;
        std::array<float, 2> leftAfter;
        std::array<float, 2> rightAfter;
        // Tells that a buffer was silenced, not that a sample was changed: -600 is raised to -500
        // and the flag stays false.
        bool clipped;
        // Speaks for the last buffer alone, so 600 in the first one sets clipped but leaves this
        // false.
        bool lastRanAway;
    } cases[] = {
        { "ordinary sound", { 0.5f, -0.5f }, { 0.2f, 0.1f }, { 0.5f, -0.5f }, { 0.2f, 0.1f }, false, false },
        { "600 in the last buffer", { 0.5f, -0.5f }, { 600.0f, 0.1f }, { 0.5f, -0.5f }, { 0, 0 }, true, true },
        { "600 in the first buffer", { 600.0f, 0.1f }, { 0.2f, 0.1f }, { 0, 0 }, { 0.2f, 0.1f }, true, false },
        { "far below only", { 0.2f, -600.0f }, { 0.2f, 0.1f }, { 0.2f, -500.0f }, { 0.2f, 0.1f }, false, false },
        { "no number", { 0.2f, 0.1f }, { nan, 0.1f }, { 0.2f, 0.1f }, { 0, 0 }, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AudioBuffers buffers(2, 2);
        buffers.setFrames(2);
        std::copy(c.left.begin(), c.left.end(), buffers.channel(0));
        std::copy(c.right.begin(), c.right.end(), buffers.channel(1));
        const QFPlaythroughHost::ClipResult result = QFPlaythroughHost::clipOutput(buffers);
        EXPECT_EQ(result.clipped, c.clipped);
        EXPECT_EQ(result.lastRanAway, c.lastRanAway);
        for (int i = 0; i < 2; ++i) {
            // An exact comparison also catches a NaN left in the buffer, since a NaN equals
            // nothing.
            EXPECT_EQ(buffers.channel(0)[i], c.leftAfter[size_t(i)]);
            EXPECT_EQ(buffers.channel(1)[i], c.rightAfter[size_t(i)]);
        }
    }
}
