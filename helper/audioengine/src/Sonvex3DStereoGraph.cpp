/*
 * Builds the stereo variant of the effect inside the effect's own engine node: a left and a right
 * branch, each equalized twice, and a woofer and tweeter branch beside them. During rendering, the
 * effect captures the channels at SurroundRootSplitter, and the two converters behind it then
 * replace their output with one side each. The filter steps and the analysis are also handed to
 * the effect, so this class keeps no audio itself.
 */
#include "helper/audioengine/Sonvex3DStereoGraph.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFNodeWiring.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexMac3DEffect.h"

using platform::AudioFormat;
using platform::AudioUnit;
using platform::RenderPhase;

namespace {

using D = QFAudioComponentDescription;

// Fourteen entries, one for each node the wiring names: a 3D mixer, five splitters, two filters,
// two converters and four equalizers.
std::vector<platform::AudioComponentDescription> stereoGraphDescriptions()
{
    const auto splitter = D::getSplitterComponentDescription();
    const auto converter = D::getFormatConverterComponentDescription();
    const auto equalizer = D::getEqualizerDescription();
    return { D::get3DComponentDescription(), splitter, splitter, D::getLowPassDescription(), D::getHighPassDescription(), splitter, splitter, splitter,
             converter, converter, equalizer, equalizer, equalizer, equalizer };
}

} // namespace

Sonvex3DStereoGraph::Sonvex3DStereoGraph(SonvexMac3DEffect &effect) : mEffect(effect), mNodes(stereoGraphDescriptions()) {}

AudioUnit *Sonvex3DStereoGraph::equalizerForBus(int bus) const
{
    // Needs NBand0 to NBand3 numbered in a row; any other bus gets the first band.
    return mNodes.unit(bus >= 1 && bus <= 3 ? NBand0 + bus : NBand0);
}

qint32 Sonvex3DStereoGraph::connect(QFAudioEngineNode *upstream, bool direct, QFAudioEngine &engine)
{
    using W = QFNodeWiring;
    // kOutside as a source stands for the upstream node, as a target for the effect's engine node.
    // That node takes the surround mix on input 0 and, if joined, the filters on inputs 1 and 2.
    static constexpr W::Connection connections[] = {
        { W::kOutside, 0, RootSplitter, 0 },
        { RootSplitter, 0, SurroundRootSplitter, 0 },
        { RootSplitter, 1, FilterSplitter, 0 },
        { FilterSplitter, 0, Woofer, 0 },
        { FilterSplitter, 1, Tweeter, 0 },
        { SurroundRootSplitter, 0, LeftConverter, 0 },
        { SurroundRootSplitter, 1, RightConverter, 0 },
        { LeftConverter, 0, LeftSplitter, 0 },
        { RightConverter, 0, RightSplitter, 0 },
        { LeftSplitter, 0, NBand0, 0 },
        { LeftSplitter, 1, NBand1, 0 },
        { RightSplitter, 0, NBand2, 0 },
        { RightSplitter, 1, NBand3, 0 },
        { NBand0, 0, SurroundMixer, 0 },
        { NBand1, 0, SurroundMixer, 1 },
        { NBand2, 0, SurroundMixer, 2 },
        { NBand3, 0, SurroundMixer, 3 },
        { SurroundMixer, 0, W::kOutside, 0 },
    };
    // Under the global quality the woofer and tweeter stay out of the effect's own mixer.
    static constexpr W::Connection filterOutlets[] = {
        { Woofer, 0, W::kOutside, 1 },
        { Tweeter, 0, W::kOutside, 2 },
    };
    const QFQualityConsultant *consultant = mEffect.qualityConsultant();
    // Without a consultant the filters are joined.
    const bool filtersJoined = !(consultant && consultant->useGlobal());
    const W wiring(mNodes, mEffect.engineNode().node());
    // GoOn asks for the remaining connections even after one fails. When the filters are joined,
    // the second table's status is the one returned.
    qint32 status = wiring.connect(engine, connections, upstream, 0, direct, W::Failure::GoOn);
    if (filtersJoined)
        status = wiring.connect(engine, filterOutlets, upstream, 0, direct, W::Failure::GoOn);
    return status;
}

qint32 Sonvex3DStereoGraph::disconnect(QFAudioEngine &engine)
{
    using W = QFNodeWiring;
    // Covers both tables of connect(), including engine node inputs 1 and 2, whether or not the
    // filters were joined. Any connection added there needs its target here.
    static constexpr W::Input inputs[] = {
        { RootSplitter, 0 },
        { FilterSplitter, 0 },
        { SurroundRootSplitter, 0 },
        { LeftConverter, 0 },
        { RightConverter, 0 },
        { LeftSplitter, 0 },
        { RightSplitter, 0 },
        { NBand0, 0 },
        { NBand1, 0 },
        { NBand2, 0 },
        { NBand3, 0 },
        { SurroundMixer, 0 },
        { SurroundMixer, 1 },
        { SurroundMixer, 2 },
        { SurroundMixer, 3 },
        { Woofer, 0 },
        { Tweeter, 0 },
        { W::kOutside, 0 },
        { W::kOutside, 1 },
        { W::kOutside, 2 },
    };
    W(mNodes, mEffect.engineNode().node()).disconnect(engine, inputs, W::Order::Listed);
    return 0;
}

qint32 Sonvex3DStereoGraph::applyInputFormat(const AudioFormat &format)
{
    const QFNodeWiring wiring(mNodes);
    const AudioFormat mixer = wiring.mixerFormat(SurroundMixer, format);
    // The converters take the source format in and give the mixer format out, so the side branches
    // behind them run in the mixer format, while the filters stay in the source format.
    wiring.applyFormat({ RootSplitter, FilterSplitter, Woofer, Tweeter, SurroundRootSplitter, LeftConverter, RightConverter }, true, 1, format);
    wiring.applyFormat({ LeftSplitter, RightSplitter, NBand0, NBand1, NBand2, NBand3 }, true, 1, mixer);
    wiring.applyFormat({ SurroundMixer }, true, 4, mixer);
    // The effect's mixer is prepared for three inputs even if only the surround mix is connected.
    return QFNodeWiring::applyFormat(mEffect.engineNode().unit(), true, 3, format);
}

// Each call's failure is logged; the plan goes on and answers the last.
qint32 Sonvex3DStereoGraph::applyOutputFormat(const AudioFormat &format)
{
    const QFNodeWiring wiring(mNodes);
    const AudioFormat mixer = wiring.mixerFormat(SurroundMixer, format);
    wiring.applyFormat({ RootSplitter, FilterSplitter, SurroundRootSplitter }, false, 2, format);
    wiring.applyFormat({ LeftSplitter, RightSplitter }, false, 2, mixer);
    // SurroundMixer returns to the plain format here, because its output enters the effect's mixer
    // alongside the filters and all three inputs there share one format.
    wiring.applyFormat({ Woofer, Tweeter, SurroundMixer }, false, 1, format);
    wiring.applyFormat({ LeftConverter, RightConverter, NBand0, NBand1, NBand2, NBand3 }, false, 1, mixer);
    return QFNodeWiring::applyFormat(mEffect.engineNode().unit(), false, 1, format);
}

void Sonvex3DStereoGraph::addRenderNotifications()
{
    // Skips nodes without a unit. Unlike a shared wrapper, it passes both phases on, so each
    // handler has to test for PostRender itself.
    auto on = [this](int node, platform::AudioUnit::RenderNotification notification) {
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setRenderNotification(std::move(notification));
    };
    // This splitter feeds both converters, so the channels are captured before the converters'
    // handlers ask the effect for them.
    on(SurroundRootSplitter, [this](RenderPhase phase, int bus, platform::AudioBuffers &buffers, qint64) { capture(phase, bus, buffers); });
    // True selects the left side and false the right; swapping them would exchange the two
    // branches.
    on(LeftConverter, [this](RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) {
        if (phase == RenderPhase::PostRender)
            mEffect.replaceWithChannel(true, buffers);
    });
    on(RightConverter, [this](RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) {
        if (phase == RenderPhase::PostRender)
            mEffect.replaceWithChannel(false, buffers);
    });
    on(Woofer, [this](RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) {
        if (phase == RenderPhase::PostRender)
            mEffect.wooferStep(buffers);
    });
    on(Tweeter, [this](RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) {
        if (phase == RenderPhase::PostRender)
            mEffect.tweeterStep(buffers);
    });
    // Analyses the signal on its way into the filters, before the woofer and tweeter steps change
    // it.
    on(FilterSplitter, [this](RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) {
        if (phase == RenderPhase::PostRender)
            mEffect.analyse(buffers);
    });
}

void Sonvex3DStereoGraph::removeRenderNotifications()
{
    // The same six nodes as in addRenderNotifications(); a handler left behind would still refer
    // to this object after its end.
    for (const int node : { SurroundRootSplitter, LeftConverter, RightConverter, Woofer, Tweeter, FilterSplitter })
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setRenderNotification(nullptr);
}

void Sonvex3DStereoGraph::capture(RenderPhase phase, int bus, platform::AudioBuffers &buffers)
{
    // Before rendering, the buffers don't yet hold this slice, so only the later phase is
    // captured.
    if (phase == RenderPhase::PostRender)
        mEffect.captureChannels(bus, buffers);
}
