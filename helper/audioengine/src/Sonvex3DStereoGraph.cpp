#include "helper/audioengine/Sonvex3DStereoGraph.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexMac3DEffect.h"

using platform::AudioFormat;
using platform::AudioUnit;
using platform::RenderPhase;

namespace {

using D = QFAudioComponentDescription;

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
    return mNodes.unit(bus >= 1 && bus <= 3 ? NBand0 + bus : NBand0);
}

qint32 Sonvex3DStereoGraph::connect(QFAudioEngineNode *upstream, bool direct, QFAudioEngine &engine)
{
    struct Step
    {
        int source; // -1: the upstream unit
        int fromBus;
        int destination; // -1: the effect's own node, the final mixer
        int toBus;
    };
    static constexpr Step steps[] = {
        { -1, 0, RootSplitter, 0 },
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
        { SurroundMixer, 0, -1, 0 },
        { Woofer, 0, -1, 1 },
        { Tweeter, 0, -1, 2 },
    };
    const QFQualityConsultant *consultant = mEffect.qualityConsultant();
    const bool filtersJoined = !(consultant && consultant->useGlobal());
    QFAudioEngineNode *own = mEffect.engineNode().node();
    qint32 status = 0;
    for (const Step &step : steps) {
        if (step.source == Woofer || step.source == Tweeter)
            if (step.destination == -1 && !filtersJoined)
                continue;
        QFAudioEngineNode *source = step.source < 0 ? upstream : mNodes.node(step.source);
        QFAudioEngineNode *destination = step.destination < 0 ? own : mNodes.node(step.destination);
        status = QFEffectNodeSet::join(engine, direct, source, step.fromBus, destination, step.toBus);
    }
    return status;
}

qint32 Sonvex3DStereoGraph::disconnect(QFAudioEngine &engine)
{
    static constexpr std::pair<int, int> inputs[] = {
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
        { -1, 0 },
        { -1, 1 },
        { -1, 2 },
    };
    for (const auto &[node, bus] : inputs)
        if (QFAudioEngineNode *destination = node < 0 ? mEffect.engineNode().node() : mNodes.node(node))
            engine.disconnectDestinationNode(*destination, quint8(bus));
    return 0;
}

// What the 3D mixer takes on its input, at the stream's rate.
AudioFormat Sonvex3DStereoGraph::mixerFormat(const AudioFormat &format) const
{
    const AudioUnit *mixer = mNodes.unit(SurroundMixer);
    return { format.sampleRate, mixer ? mixer->inputFormat(0).channels : 2 };
}

qint32 Sonvex3DStereoGraph::applyInputFormat(const AudioFormat &format)
{
    const AudioFormat mixer = mixerFormat(format);
    qint32 status = 0;
    for (const int node : { RootSplitter, FilterSplitter, Woofer, Tweeter, SurroundRootSplitter, LeftConverter, RightConverter })
        status = QFEffectNodeSet::applyFormat(mNodes.unit(node), true, 0, format);
    for (const int node : { LeftSplitter, RightSplitter, NBand0, NBand1, NBand2, NBand3 })
        status = QFEffectNodeSet::applyFormat(mNodes.unit(node), true, 0, mixer);
    for (int bus = 0; bus < 4; ++bus)
        status = QFEffectNodeSet::applyFormat(mNodes.unit(SurroundMixer), true, bus, mixer);
    for (int bus = 0; bus < 3; ++bus)
        status = QFEffectNodeSet::applyFormat(mEffect.engineNode().unit(), true, bus, format);
    return status;
}

// Each call's failure is logged; the plan goes on and answers the last.
qint32 Sonvex3DStereoGraph::applyOutputFormat(const AudioFormat &format)
{
    const AudioFormat mixer = mixerFormat(format);
    for (const int node : { RootSplitter, FilterSplitter, SurroundRootSplitter, LeftSplitter, RightSplitter }) {
        const AudioFormat &side = node == LeftSplitter || node == RightSplitter ? mixer : format;
        for (int bus = 0; bus < 2; ++bus)
            QFEffectNodeSet::applyFormat(mNodes.unit(node), false, bus, side);
    }
    for (const int node : { Woofer, Tweeter, SurroundMixer })
        QFEffectNodeSet::applyFormat(mNodes.unit(node), false, 0, format);
    for (const int node : { LeftConverter, RightConverter, NBand0, NBand1, NBand2, NBand3 })
        QFEffectNodeSet::applyFormat(mNodes.unit(node), false, 0, mixer);
    return QFEffectNodeSet::applyFormat(mEffect.engineNode().unit(), false, 0, format);
}

void Sonvex3DStereoGraph::addRenderNotifications()
{
    auto on = [this](int node, platform::AudioUnit::RenderNotification notification) {
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setRenderNotification(std::move(notification));
    };
    on(SurroundRootSplitter, [this](RenderPhase phase, int bus, platform::AudioBuffers &buffers, qint64) { capture(phase, bus, buffers); });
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
    on(FilterSplitter, [this](RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) {
        if (phase == RenderPhase::PostRender)
            mEffect.analyse(buffers);
    });
}

void Sonvex3DStereoGraph::removeRenderNotifications()
{
    for (const int node : { SurroundRootSplitter, LeftConverter, RightConverter, Woofer, Tweeter, FilterSplitter })
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setRenderNotification(nullptr);
}

void Sonvex3DStereoGraph::capture(RenderPhase phase, int bus, platform::AudioBuffers &buffers)
{
    if (phase == RenderPhase::PostRender)
        mEffect.captureChannels(bus, buffers);
}
