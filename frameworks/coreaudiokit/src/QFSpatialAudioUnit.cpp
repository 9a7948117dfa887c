/*
 * Six-channel audio is split into a front, a surround and a centre path, each running through its
 * own mixer and reverb into one bus of an end mixer. Render notifications do the work the graph's
 * links cannot: they copy the splitter's input and the reverbs' output, and add chosen channels to
 * the path mixers. The end mixer's output is then composed from its own mix and those copies. The
 * formats have to be set before rendering, as that is when the copies get their memory.
 */
#include "QFCoreAudioKit/QFSpatialAudioUnit.h"

#include "KitNodeLinks.h"
#include "platform/audio/MixerUnit.h"

#include <algorithm>
#include <cstring>

using platform::AudioBuffers;
using platform::AudioScope;
using platform::AudioStatus;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kSpatialSite { "QFCustomAudioUnit", "QFCoreAudioKit/QFCoreAudioKit/QFSpatialAudioUnit" };
constexpr int kSixChannels = 6;
constexpr float kEndMixGain = 0.2f;

// The values index mReverbCopies.
enum ReverbCopy { FrontCopies,
                  SurroundCopies,
                  CentreCopies };

void addInto(float *to, const float *from, qsizetype frames)
{
    for (qsizetype i = 0; i < frames; ++i)
        to[i] += from[i];
}

// The frames in use into copies made ahead with room enough: nothing is
// allocated on the render thread.
void copyRendered(const AudioBuffers &from, AudioBuffers &into)
{
    into.setFrames(from.frames());
    for (int channel = 0; channel < std::min(from.channels(), into.channels()); ++channel)
        std::memcpy(into.channel(channel), from.channel(channel), size_t(into.frames()) * sizeof(float));
}

} // namespace

QFSpatialAudioUnit::QFSpatialAudioUnit() : QFAudioUnit(getMultiChannelMixerComponentDescription())
{
}

AudioStatus QFSpatialAudioUnit::addStage(platform::AudioGraph &graph, Stage stage, const AudioComponentDescription &description)
{
    return loggedStatus(kSpatialSite, addSingleNode(graph, description, mNodes[size_t(stage)], mUnits[size_t(stage)]), __LINE__);
}

// Every bus given at its full volume and enabled.
void QFSpatialAudioUnit::setUpMixer(platform::AudioUnit *mixer, int buses)
{
    if (!mixer)
        return;
    for (int bus = 0; bus < buses; ++bus) {
        loggedStatus(kSpatialSite, mixer->setParameter(platform::MixerUnit::kEnable, AudioScope::Input, quint32(bus), 1.0f), __LINE__);
        loggedStatus(kSpatialSite, mixer->setParameter(platform::MixerUnit::kVolume, AudioScope::Input, quint32(bus), 1.0f), __LINE__);
    }
    loggedStatus(kSpatialSite, mixer->setParameter(platform::MixerUnit::kVolume, AudioScope::Output, 0, 1.0f), __LINE__);
}

// The units render at most kMaximumFramesPerSlice frames each, so the first
// splitter's slice size is set by being made.
AudioStatus QFSpatialAudioUnit::addToGraph(platform::AudioGraph &graph)
{
    // Only this status is returned. A failure of the other stages is logged and leaves their unit
    // empty, which the later methods check for.
    const AudioStatus result = addStage(graph, Splitter1, getSplitterComponentDescription());
    addStage(graph, Splitter2, getSplitterComponentDescription());
    for (const Stage reverb : { FrontReverb, SurroundReverb, CentreReverb })
        addStage(graph, reverb, getMatrixReverbComponentDescription());
    for (const Stage mixer : { FrontMixer, SurroundMixer, CentreMixer }) {
        addStage(graph, mixer, getMultiChannelMixerComponentDescription());
        setUpMixer(mUnits[size_t(mixer)], 1);
    }
    // The end mixer is the base class's unit, so it has to be in the graph before its buses can be
    // set up.
    loggedStatus(kSpatialSite, QFAudioUnit::addToGraph(graph), __LINE__);
    setUpMixer(getAudioUnit(), kEndMixerBuses);
    watchStages();
    return result;
}

void QFSpatialAudioUnit::watchStages()
{
    // Notifications come before and after each render; only the later one finds samples in the
    // buffers. The handlers capture this object, so removeFromGraph has to clear them.
    const auto watch = [this](Stage stage, std::function<void(AudioBuffers &)> rendered) {
        if (platform::AudioUnit *unit = mUnits[size_t(stage)])
            unit->setRenderNotification([rendered = std::move(rendered)](platform::RenderPhase phase, int, AudioBuffers &buffers, qint64) {
                if (phase == platform::RenderPhase::PostRender)
                    rendered(buffers);
            });
    };
    watch(Splitter1, [this](AudioBuffers &buffers) { splitterRendered(buffers); });
    // The channel pairs follow the order front-left, front-centre, front-right, LFE, rear-left,
    // rear-right: 0 and 2 are the front pair, 4 and 5 the rear pair, 1 and 3 the centre with the
    // LFE.
    watch(FrontMixer, [this](AudioBuffers &buffers) { pathMixerRendered(buffers, 0.5f, 0, 2); });
    watch(SurroundMixer, [this](AudioBuffers &buffers) { pathMixerRendered(buffers, 0.5f, 4, 5); });
    watch(CentreMixer, [this](AudioBuffers &buffers) { pathMixerRendered(buffers, 1.0f, 1, 3); });
    const std::pair<Stage, ReverbCopy> reverbs[] = { { FrontReverb, FrontCopies }, { SurroundReverb, SurroundCopies }, { CentreReverb, CentreCopies } };
    // The capture is spelled copy = copy because a structured binding cannot be captured by its
    // plain name before C++20.
    for (const auto &[stage, copy] : reverbs)
        watch(stage, [this, copy = copy](AudioBuffers &buffers) { copyRendered(buffers, mReverbCopies[size_t(copy)]); });
}

// Notifications go first, while the units still exist. Each node is zeroed once removed, so a
// second call finds nothing left to remove.
AudioStatus QFSpatialAudioUnit::removeFromGraph(platform::AudioGraph &graph)
{
    for (platform::AudioUnit *unit : mUnits)
        if (unit)
            unit->setRenderNotification({});
    for (AUNode &node : mNodes)
        if (node) {
            graph.removeNode(node);
            node = 0;
        }
    mUnits = {};
    return QFAudioUnit::removeFromGraph(graph);
}

// Two splitters with two outputs each make three paths: the first feeds the front and the second
// splitter, which feeds surround and centre. Without a source nothing is linked, and that is no
// error.
AudioStatus QFSpatialAudioUnit::connectUnit(platform::AudioGraph &graph, QFAudioUnit *source)
{
    if (!source)
        return audiostatus::kNoError;
    return connectKitLinks(graph, {
                                      { source->getAudioNode(), 0, stageNode(Splitter1), 0 },
                                      { stageNode(Splitter1), 0, stageNode(FrontMixer), 0 },
                                      { stageNode(Splitter1), 1, stageNode(Splitter2), 0 },
                                      { stageNode(Splitter2), 0, stageNode(SurroundMixer), 0 },
                                      { stageNode(Splitter2), 1, stageNode(CentreMixer), 0 },
                                      { stageNode(FrontMixer), 0, stageNode(FrontReverb), 0 },
                                      { stageNode(SurroundMixer), 0, stageNode(SurroundReverb), 0 },
                                      { stageNode(CentreMixer), 0, stageNode(CentreReverb), 0 },
                                      { stageNode(FrontReverb), 0, getAudioNode(), 0 },
                                      { stageNode(SurroundReverb), 0, getAudioNode(), 1 },
                                      { stageNode(CentreReverb), 0, getAudioNode(), 2 },
                                  },
                           kSpatialSite);
}

// Each failure is logged, but only the status of the last call is returned; missing units are
// skipped.
AudioStatus QFSpatialAudioUnit::setStageFormats(const std::initializer_list<Stage> &stages, bool input, const platform::AudioFormat &format)
{
    AudioStatus last = audiostatus::kNoError;
    for (const Stage stage : stages) {
        platform::AudioUnit *unit = mUnits[size_t(stage)];
        if (!unit)
            continue;
        // Both of a splitter's outputs play what it is given.
        const int buses = input ? 1 : unit->outputBusCount();
        for (int bus = 0; bus < buses; ++bus)
            last = loggedStatus(kSpatialSite, input ? unit->setInputFormat(bus, format) : unit->setOutputFormat(bus, format), __LINE__);
    }
    return last;
}

AudioStatus QFSpatialAudioUnit::setInputFormat(const platform::AudioFormat &format)
{
    // Room for the largest slice is made here, so that copyRendered only has to set a frame count
    // while rendering. The reverb copies are stereo, like the reverbs.
    mInputCopies.allocate(format.channels, platform::kMaximumFramesPerSlice);
    for (AudioBuffers &copies : mReverbCopies)
        copies.allocate(2, platform::kMaximumFramesPerSlice);
    setStageFormats({ Splitter1, Splitter2, FrontMixer, SurroundMixer, CentreMixer }, true, format);
    AudioStatus last = setStageFormats({ FrontReverb, SurroundReverb, CentreReverb }, true, stereoForm(format));
    if (platform::AudioUnit *endMixer = getAudioUnit())
        for (int bus = 0; bus < kEndMixerBuses; ++bus)
            last = loggedStatus(kSpatialSite, endMixer->setInputFormat(bus, stereoForm(format)), __LINE__);
    return last;
}

// The splitters pass on all channels and the path mixers are where each path becomes stereo. Only
// the end mixer takes the given format on its output.
AudioStatus QFSpatialAudioUnit::setOutputFormat(const platform::AudioFormat &format)
{
    setStageFormats({ Splitter1, Splitter2 }, false, format);
    setStageFormats({ FrontMixer, SurroundMixer, CentreMixer, FrontReverb, SurroundReverb, CentreReverb }, false, stereoForm(format));
    return QFAudioUnit::setOutputFormat(format);
}

// The path mixers pull from this splitter, so the copy already holds the current slice when
// pathMixerRendered adds from it.
void QFSpatialAudioUnit::splitterRendered(const AudioBuffers &buffers)
{
    copyRendered(buffers, mInputCopies);
}

void QFSpatialAudioUnit::pathMixerRendered(AudioBuffers &buffers, float ownGain, int firstInput, int secondInput) const
{
    // The higher input index must exist: the surround path needs six channels and the centre path
    // four. With a stereo input each mixer's output stays as it was.
    if (buffers.channels() < 2 || mInputCopies.channels() <= std::max(firstInput, secondInput))
        return;
    const qsizetype frames = std::min(buffers.frames(), mInputCopies.frames());
    const int inputs[] = { firstInput, secondInput };
    for (int channel = 0; channel < 2; ++channel) {
        float *to = buffers.channel(channel);
        const float *from = mInputCopies.channel(inputs[channel]);
        // With a gain of 0.5, a mixed sample of 0.4 and an input sample of 0.3 give 0.5 * 0.4 +
        // 0.3 = 0.5.
        for (qsizetype i = 0; i < frames; ++i)
            to[i] = ownGain * to[i] + from[i];
    }
}

// The end mixer's own mix at a fifth, the front and surround reverbs added
// on their channels, the centre and LFE added dry.
void QFSpatialAudioUnit::unitDidRender(AudioBuffers &buffers)
{
    // With fewer than six channels on either side the end mixer's output goes out unchanged, not
    // even scaled.
    if (buffers.channels() < kSixChannels || mInputCopies.channels() < kSixChannels)
        return;
    // Scaling comes before the additions, so they keep their full level: a mix of 0.5 becomes 0.1,
    // and a front reverb sample of 0.3 brings it to 0.4.
    buffers.scale(kEndMixGain);
    const qsizetype frames = std::min(buffers.frames(), mInputCopies.frames());
    const AudioBuffers &front = mReverbCopies[FrontCopies];
    const AudioBuffers &surround = mReverbCopies[SurroundCopies];
    // A reverb's right channel is its channel 1, but front-right is channel 2 of the output. Each
    // sum stops at the shorter buffer, since a copy may hold fewer frames than the output.
    addInto(buffers.channel(0), front.channel(0), std::min(frames, front.frames()));
    addInto(buffers.channel(2), front.channel(1), std::min(frames, front.frames()));
    addInto(buffers.channel(4), surround.channel(0), std::min(frames, surround.frames()));
    addInto(buffers.channel(5), surround.channel(1), std::min(frames, surround.frames()));
    addInto(buffers.channel(1), mInputCopies.channel(1), frames);
    addInto(buffers.channel(3), mInputCopies.channel(3), frames);
}
