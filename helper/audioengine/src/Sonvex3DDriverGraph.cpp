/*
 * Splits a source into four equalized surround feeds, a centre feed and a woofer and tweeter pair,
 * then joins them in a final mixer. While rendering, the step on Passthrough classifies the slice
 * as mono, stereo or surround and copies its channels into mCache. The steps on the splitters
 * further down overwrite their buffers from that cache, with gains that depend on the mode.
 * applyOutputFormat sizes the cache, so it has to run before rendering for the feeds to find any
 * channels.
 */
#include "helper/audioengine/Sonvex3DDriverGraph.h"

#include "helper/audioengine/QFAudioChannelLayout.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFNodeWiring.h"
#include "helper/audioengine/SonvexMac3DEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using platform::AudioBuffers;
using platform::AudioFormat;
using platform::AudioUnit;
using platform::RenderPhase;
using Label = QFAudioChannelLayout::Label;

namespace {

using D = QFAudioComponentDescription;

// A channel sounds when its largest magnitude reaches -80 dB.
constexpr float kActiveLevel = 1e-4f;

// Sixteen entries, as many as the nodes named in the connection table: two converters, six
// splitters, two filters, four equalizers and two mixers. A change to the nodes has to be made
// here as well.
std::vector<platform::AudioComponentDescription> driverGraphDescriptions()
{
    const auto splitter = D::getSplitterComponentDescription();
    const auto converter = D::getFormatConverterComponentDescription();
    const auto equalizer = D::getEqualizerDescription();
    return { converter, converter, splitter, splitter, splitter, splitter, splitter, splitter, D::getLowPassDescription(), D::getHighPassDescription(),
             equalizer, equalizer, equalizer, equalizer, D::get3DComponentDescription(), D::multiChannelMixerComponentDescription() };
}

void scale(float *samples, qsizetype frames, float gain)
{
    for (qsizetype i = 0; i < frames; ++i)
        samples[i] *= gain;
}

} // namespace

Sonvex3DDriverGraph::Sonvex3DDriverGraph(SonvexMac3DEffect &effect) : mEffect(effect), mNodes(driverGraphDescriptions()) {}

AudioUnit *Sonvex3DDriverGraph::equalizerForBus(int bus) const
{
    // Relies on the four NBand nodes being numbered in a row; a bus outside 1 to 3 falls back to
    // the first.
    return mNodes.unit(bus >= 1 && bus <= 3 ? NBand0 + bus : NBand0);
}

qint32 Sonvex3DDriverGraph::connect(QFAudioEngineNode *upstream, int upstreamBus, bool direct, QFAudioEngine &engine)
{
    // Each row reads source node, source bus, target node, target bus. RootSplitter sends bus 0 to
    // the surround branch and bus 1 to the filters. The centre leaves SurroundRootSplitter on bus
    // 1 and goes straight to SurroundMixer input 4, so it passes no equalizer.
    static constexpr QFNodeWiring::Connection connections[] = {
        { QFNodeWiring::kOutside, 0, Passthrough, 0 },
        { Passthrough, 0, Converter, 0 },
        { Converter, 0, RootSplitter, 0 },
        { RootSplitter, 0, SurroundRootSplitter, 0 },
        { RootSplitter, 1, FilterSplitter, 0 },
        { SurroundRootSplitter, 0, SurroundSplitter, 0 },
        { SurroundSplitter, 0, LeftSplitter, 0 },
        { SurroundSplitter, 1, RightSplitter, 0 },
        { FilterSplitter, 0, Woofer, 0 },
        { FilterSplitter, 1, Tweeter, 0 },
        { LeftSplitter, 0, NBand0, 0 },
        { LeftSplitter, 1, NBand1, 0 },
        { RightSplitter, 0, NBand2, 0 },
        { RightSplitter, 1, NBand3, 0 },
        { NBand0, 0, SurroundMixer, 0 },
        { NBand1, 0, SurroundMixer, 1 },
        { NBand2, 0, SurroundMixer, 2 },
        { NBand3, 0, SurroundMixer, 3 },
        { SurroundRootSplitter, 1, SurroundMixer, 4 },
        { SurroundMixer, 0, FinalMixer, 0 },
        { Woofer, 0, FinalMixer, 1 },
        { Tweeter, 0, FinalMixer, 2 },
    };
    return QFNodeWiring(mNodes).connect(engine, connections, upstream, upstreamBus, direct, QFNodeWiring::Failure::Stop);
}

qint32 Sonvex3DDriverGraph::disconnect(QFAudioEngine &engine)
{
    // Holds one entry for each of the 22 targets in connect(), so a connection added there needs
    // its input listed here too.
    static constexpr QFNodeWiring::Input inputs[] = {
        { Passthrough, 0 },
        { Converter, 0 },
        { RootSplitter, 0 },
        { SurroundRootSplitter, 0 },
        { SurroundSplitter, 0 },
        { FilterSplitter, 0 },
        { LeftSplitter, 0 },
        { RightSplitter, 0 },
        { Tweeter, 0 },
        { Woofer, 0 },
        { NBand3, 0 },
        { NBand2, 0 },
        { NBand1, 0 },
        { NBand0, 0 },
        { SurroundMixer, 4 },
        { SurroundMixer, 3 },
        { SurroundMixer, 2 },
        { SurroundMixer, 1 },
        { SurroundMixer, 0 },
        { FinalMixer, 2 },
        { FinalMixer, 1 },
        { FinalMixer, 0 },
    };
    QFNodeWiring(mNodes).disconnect(engine, inputs, QFNodeWiring::Order::AsEngineRequires);
    return 0;
}

qint32 Sonvex3DDriverGraph::applyInputFormat(const AudioFormat &format)
{
    const QFNodeWiring wiring(mNodes);
    // Passthrough and Converter accept the source format and everything after them the mixer
    // format, so Converter is where the conversion happens. The counts 5 and 3 equal the inputs
    // wired to SurroundMixer and FinalMixer.
    const AudioFormat mixer = wiring.mixerFormat(SurroundMixer, format);
    wiring.applyFormat({ Passthrough, Converter }, true, 1, format);
    wiring.applyFormat({ RootSplitter, SurroundRootSplitter, SurroundSplitter, FilterSplitter, LeftSplitter, RightSplitter, Woofer, Tweeter, NBand0,
                         NBand1, NBand2, NBand3 },
                       true, 1, mixer);
    wiring.applyFormat({ SurroundMixer }, true, 5, mixer);
    return wiring.applyFormat({ FinalMixer }, true, 3, mixer);
}

// The first node keeps the source's channels, all of which the cache holds:
// the sources further down are fed from them, whatever the output's count.
qint32 Sonvex3DDriverGraph::applyOutputFormat(const AudioFormat &format)
{
    const AudioFormat source { format.sampleRate, mEffect.inputFormat().channels };
    // Allocates one zeroed buffer per source channel here, so the render steps only copy. A slice
    // may hold at most kMaximumFramesPerSlice frames, the length of each buffer. The effect's
    // input format must already be set, as the channel count comes from it; a negative count
    // becomes an empty cache.
    mCache.assign(size_t(std::max(0, source.channels)), std::vector<float>(size_t(platform::kMaximumFramesPerSlice), 0.0f));
    const QFNodeWiring wiring(mNodes);
    const AudioFormat mixer = wiring.mixerFormat(SurroundMixer, format);
    wiring.applyFormat({ Passthrough }, false, 1, source);
    wiring.applyFormat({ Converter, NBand0, NBand1, NBand2, NBand3, Woofer, Tweeter, SurroundMixer, FinalMixer }, false, 1, mixer);
    // Splitters get the format on both of their outputs, the other nodes on one. Only the status
    // of this last call is returned.
    return wiring.applyFormat({ RootSplitter, SurroundRootSplitter, SurroundSplitter, FilterSplitter, LeftSplitter, RightSplitter }, false, 2, mixer);
}

void Sonvex3DDriverGraph::deleteCache()
{
    // With no buffers left, hasCached() is false for every channel and copyCached() copies
    // nothing. No slice may be in progress, since the render steps read these vectors.
    mCache.clear();
}

void Sonvex3DDriverGraph::setTestMix(const TestMix &mix)
{
    // These are atomics because the feed steps read them during rendering while the mix may be set
    // from elsewhere.
    mTestLeftFront.store(mix.leftFront);
    mTestRightFront.store(mix.rightFront);
    mTestCenter.store(mix.center);
    mTestPresent.store(mix.present);
}

void Sonvex3DDriverGraph::addRenderNotifications()
{
    // Wraps a step so that it runs only after its node has rendered; writing earlier would be lost
    // when the node fills the buffers. Nodes without a unit are skipped.
    auto post = [this](int node, auto handle) {
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setRenderNotification([handle](RenderPhase phase, int bus, AudioBuffers &buffers, qint64) {
                if (phase == RenderPhase::PostRender)
                    handle(bus, buffers);
            });
    };
    // This node is upstream of all the others, so the cache and the mode belong to the current
    // slice by the time the steps below use them.
    post(Passthrough, [this](int, AudioBuffers &buffers) { analyseAndCache(buffers); });
    post(LeftSplitter, [this](int bus, AudioBuffers &buffers) { feedSide(true, bus, buffers); });
    post(RightSplitter, [this](int bus, AudioBuffers &buffers) { feedSide(false, bus, buffers); });
    post(SurroundRootSplitter, [this](int bus, AudioBuffers &buffers) { feedCentre(bus, buffers); });
    post(FilterSplitter, [this](int bus, AudioBuffers &buffers) { feedFilters(bus, buffers); });
    post(Woofer, [this](int, AudioBuffers &buffers) { mEffect.wooferStep(buffers); });
    post(Tweeter, [this](int, AudioBuffers &buffers) { mEffect.tweeterStep(buffers); });
}

void Sonvex3DDriverGraph::removeRenderNotifications()
{
    // Must name the same seven nodes as addRenderNotifications(). The handlers hold this object's
    // address, so they have to be gone before it is.
    for (const int node : { Passthrough, LeftSplitter, RightSplitter, SurroundRootSplitter, FilterSplitter, Woofer, Tweeter })
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setRenderNotification(nullptr);
}

quint64 Sonvex3DDriverGraph::sourceModeOf(const AudioBuffers &buffers, int left, int right, int &activeChannel)
{
    // Judges by what sounds, not by the channel count: a six-channel source with only left and
    // right active is Stereo, one with a single active channel is Mono, and left plus centre is
    // Surround. Silence returns 0 and leaves activeChannel as it was; otherwise it ends up as the
    // last active channel.
    int active = 0;
    bool onlyFront = true;
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        const float *samples = buffers.channel(channel);
        float peak = 0;
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            peak = std::max(peak, std::abs(samples[i]));
        if (peak < kActiveLevel)
            continue;
        ++active;
        activeChannel = channel;
        onlyFront = onlyFront && (channel == left || channel == right);
    }
    if (active == 0)
        return 0;
    if (active == 1)
        return Mono;
    return onlyFront ? Stereo : Surround;
}

bool Sonvex3DDriverGraph::hasCached(int channel) const
{
    // The negative check comes first, because a negative index cast to size_t would become a very
    // large number.
    return channel >= 0 && size_t(channel) < mCache.size();
}

bool Sonvex3DDriverGraph::copyCached(int channel, float *into, qsizetype frames) const
{
    // On false the target keeps its contents. feedSide() scales it all the same, while the centre
    // and filter feeds leave it alone.
    if (!hasCached(channel))
        return false;
    std::memcpy(into, mCache[size_t(channel)].data(), size_t(frames) * sizeof(float));
    return true;
}

void Sonvex3DDriverGraph::analyseAndCache(const AudioBuffers &buffers)
{
    const auto frames = size_t(buffers.frames());
    const int channels = std::min(buffers.channels(), int(mCache.size()));
    // Clearing comes before the test for silence, so that a silent slice leaves zeros behind and
    // the feeds don't repeat the previous slice.
    for (int channel = 0; channel < channels; ++channel)
        std::fill_n(mCache[size_t(channel)].begin(), frames, 0.0f);
    const int left = mEffect.channelIndexOfLabel(Label::kLeft);
    const int right = mEffect.channelIndexOfLabel(Label::kRight);
    int activeChannel = -1;
    const quint64 mode = sourceModeOf(buffers, left, right, activeChannel);
    // Silence keeps the last mode, so a quiet passage doesn't switch gains or equalizers back and
    // forth.
    if (mode == 0)
        return;
    mSourceMode.store(mode, std::memory_order_relaxed);
    auto keep = [&](int channel) {
        if (channel >= 0 && channel < channels)
            std::memcpy(mCache[size_t(channel)].data(), buffers.channel(channel), frames * sizeof(float));
    };
    // A mono signal goes into every slot, so the feeds find it under whichever label they ask for,
    // even if it arrived on the centre channel.
    if (mode == Mono) {
        for (int slot = 0; slot < channels; ++slot)
            std::memcpy(mCache[size_t(slot)].data(), buffers.channel(activeChannel), frames * sizeof(float));
    } else {
        // For stereo, channels other than left and right stay zero, which drops their residue
        // below the active level. Surround keeps everything, quiet channels included.
        for (int channel = 0; channel < channels; ++channel)
            if (mode == Surround || channel == left || channel == right)
                keep(channel);
    }
    // The equalizers work on mono and stereo only; surround passes through them unchanged.
    for (const int node : { NBand0, NBand1, NBand2, NBand3 })
        if (AudioUnit *equalizer = mNodes.unit(node))
            equalizer->setBypass(mode == Surround);
}

// The effect's level for a source: 0 while its switch is off.
float Sonvex3DDriverGraph::level(quint32 sourceSwitch, quint32 levelId) const
{
    return mEffect.renderParameter(sourceSwitch) != 0 ? mEffect.renderParameter(levelId) : 0.0f;
}

// Front (bus 0) and rear (bus 1) of one side.
void Sonvex3DDriverGraph::feedSide(bool left, int bus, AudioBuffers &buffers)
{
    const quint64 mode = sourceMode();
    const bool spread = mode == Mono || mode == Stereo;
    const Label front = left ? Label::kLeft : Label::kRight;
    const Label rear = left ? Label::kLeftSurround : Label::kRightSurround;
    // Mono and stereo have no rear signal, so the rear bus takes the front channel of its side.
    // Surround uses the real rear channel.
    const int channel = mEffect.channelIndexOfLabel(bus == 1 && !spread ? rear : front);
    // Switch and level ids per feed: left front 0 and 10, left rear 1 and 11, right front 2 and
    // 12, right rear 3 and 13.
    const float user = left ? level(bus == 0 ? 0 : 1, bus == 0 ? 10 : 11) : level(bus == 0 ? 2 : 3, bus == 0 ? 12 : 13);
    // A user level of 0.5 gives 0.2 for mono or stereo and 0.32 for surround.
    float gain = (spread ? 0.4f : 0.64f) * user;
    // A test mix replaces the whole gain, user level and switch included, for front and rear
    // alike.
    if (spread && mTestPresent.load(std::memory_order_relaxed))
        gain = (left ? mTestLeftFront : mTestRightFront).load(std::memory_order_relaxed);
    // Every channel of the buffer receives the same source channel, so each feed carries one
    // signal.
    for (int i = 0; i < buffers.channels(); ++i) {
        copyCached(channel, buffers.channel(i), buffers.frames());
        scale(buffers.channel(i), buffers.frames(), gain);
    }
}

void Sonvex3DDriverGraph::feedCentre(int bus, AudioBuffers &buffers)
{
    const quint64 mode = sourceMode();
    // Mono and stereo have no centre of their own, so it is silent unless a test mix sets a level.
    // This applies to bus 0 too, whose signal feedSide() later replaces from the cache.
    if (mode == Mono || mode == Stereo) {
        const float gain = mTestPresent.load(std::memory_order_relaxed) ? mTestCenter.load(std::memory_order_relaxed) : 0.0f;
        for (int i = 0; i < buffers.channels(); ++i)
            scale(buffers.channel(i), buffers.frames(), gain);
        return;
    }
    // Only bus 1 leads to the centre input of the mixer; bus 0 continues to the side splitters.
    if (bus != 1)
        return;
    const int centre = mEffect.channelIndexOfLabel(Label::kCentre);
    // Fills at most the first two channels. With switch 6 on and level 16 at 0.5 the gain is
    // 0.385.
    for (int i = 0; i < std::min(buffers.channels(), 2); ++i)
        if (copyCached(centre, buffers.channel(i), buffers.frames()))
            scale(buffers.channel(i), buffers.frames(), 0.77f * level(6, 16));
}

// Woofer (bus 0) and tweeter (bus 1) feeds, then the analysers.
void Sonvex3DDriverGraph::feedFilters(int bus, AudioBuffers &buffers)
{
    const quint64 mode = sourceMode();
    const bool spread = mode == Mono || mode == Stereo;
    const int left = mEffect.channelIndexOfLabel(Label::kLeft);
    const int right = mEffect.channelIndexOfLabel(Label::kRight);
    const int woofer = mEffect.channelIndexOfLabel(Label::kWoofer);
    for (int i = 0; i < buffers.channels(); ++i) {
        // In surround the woofer bus gets the woofer channel on all its channels. Otherwise the
        // first channel takes left and the rest take right. If the chosen channel isn't cached,
        // the splitter's own signal stays at its level.
        const int channel = !spread && bus == 0 ? woofer : (i == 0 ? left : right);
        if (copyCached(channel, buffers.channel(i), buffers.frames()))
            scale(buffers.channel(i), buffers.frames(), spread ? 0.4f : 0.64f);
    }
    // Runs after the scaling, so the analysers measure the levels that the filters receive.
    mEffect.analyse(buffers);
}
