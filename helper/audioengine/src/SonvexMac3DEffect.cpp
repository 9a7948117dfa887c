/*
 * Renders 3D sound through one of two node graphs, which channelMode picks by the number of input
 * channels. Both graphs are loaded and tuned alike, but only the chosen one is connected. Settings
 * reach the render steps through atomics, and wooferStep sends the middle level back through
 * mMessages. A timer drains that queue on the effect's thread and refreshes some of the atomics,
 * so the render steps need not ask the consultant.
 */
#include "helper/audioengine/SonvexMac3DEffect.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFDebugOverrides.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/Sonvex3DDynamics.h"
#include "platform/audio/MixerUnit.h"
#include "platform/audio/NBandEqualizerUnit.h"
#include "platform/audio/PassFilterUnit.h"
#include "platform/audio/SpatialMixerUnit.h"

#include <algorithm>
#include <cstring>
#include <utility>

using platform::AudioScope;
using platform::NBandEqualizerUnit;
using platform::SpatialMixerUnit;

namespace {

constexpr qint32 kMidLevelMessage = 1;
// The middle level goes through the queue as a whole number of millionths.
constexpr double kLevelScale = 1e6;

} // namespace

// The two channel buffers get their largest size here, so captureChannels can copy on the render
// thread without allocating.
SonvexMac3DEffect::SonvexMac3DEffect()
    : QFSonvex3DEffect(QFAudioComponentDescription::stereoChanneMixerComponentDescription()),
      mStereo(*this),
      mDriver(*this),
      mLeftData(size_t(platform::kMaximumFramesPerSlice), 0.0f),
      mRightData(size_t(platform::kMaximumFramesPerSlice), 0.0f)
{
    setUnitType(kUnitType);
    // The table comes first because setQualitySetting walks the source curves by way of
    // qf_apply3DRenderingBands.
    mSurroundProperties = tuningTable(kRenderingUnit, QStringLiteral("Varaha")).root();
    setQualitySetting(1);
    setReduceBass(true);
    QFSonvex3DEffect::setFullBassValue(0.41f);
    for (quint32 id = 0; id <= 5; ++id)
        SonvexEffect::setValue(1.0f, id);
    // The timer is only set up here; applySettings starts it and unloadSettings stops it.
    mDrainTimer.setInterval(20);
    mDrainTimer.callOnTimeout([this] { drainMessages(); });
}

SonvexMac3DEffect::~SonvexMac3DEffect() = default;

// Gives 1 for the stereo graph; 0 for one channel and 2 for more than two both mean the other
// graph. No channels at all counts as stereo, so six channels give 2 and an unset format gives 1.
int SonvexMac3DEffect::channelMode() const
{
    const int channels = inputFormat().channels;
    return channels == 0 || channels == 2 ? 1 : (channels == 1 ? 0 : 2);
}

platform::AudioFormat SonvexMac3DEffect::supportedOutputFormat() const
{
    platform::AudioFormat format = QFSonvex3DEffect::supportedOutputFormat();
    format.channels = 2;
    return format;
}

// The own node (the final mixer of the stereo graph), the stereo graph's
// nodes, then the other graph's; the first error of all.
void SonvexMac3DEffect::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    // The three loads run one inside the other, and an error does not stop the later ones. The bus
    // counts wait until both graphs are through, because their setters write to mixers of both.
    QFSonvex3DEffect::loadAudioNodesIntoGraph(engine, [this, &engine, completion](const platform::Error &ownError) {
        mStereo.nodes().load(engine, [this, &engine, completion, ownError](const platform::Error &stereoError) {
            mDriver.nodes().load(engine, [this, completion, ownError, stereoError](const platform::Error &error) {
                qf_setMixerBusCount(getSurroundMixerBusCount());
                qf_setFinalMixerBusCount(3);
                completion(ownError ? ownError : (stereoError ? stereoError : error));
            });
        });
    });
}

qint32 SonvexMac3DEffect::unloadUnitFromEngine(QFAudioEngine &engine)
{
    // Settings go first, while the nodes that carry the render notifications still exist.
    unloadSettings();
    const qint32 status = unloadAudioNodesFromEngine(engine);
    mStereo.nodes().unload(engine);
    mDriver.nodes().unload(engine);
    return status;
}

qint32 SonvexMac3DEffect::connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine)
{
    // Starting again from 0 makes wooferStep fade the new connection in.
    mFadeInLevel.store(0);
    // Having nothing upstream is no error: nothing is connected and the active mark is left as it
    // was.
    if (!upstream)
        return 0;
    const bool direct = upstream->isAudioUnitWithoutNode();
    if (channelMode() != 1) {
        // A failure here returns before the connection is marked active, so a later
        // removeConnectionfromGraph does nothing.
        if (const qint32 status = mDriver.connect(upstream->getOutputAudioUnit(), int(upstream->engineNode().outputBus()), direct, engine)) {
            QF_LOG_AUDIO_STATUS(status);
            return status;
        }
        const_cast<SonvexUnitNode &>(engineNode()).setHasActiveConnection(true);
        return 0;
    }
    const qint32 status = mStereo.connect(upstream->getOutputAudioUnit(), direct, engine);
    const_cast<SonvexUnitNode &>(engineNode()).setHasActiveConnection(true);
    return status;
}

qint32 SonvexMac3DEffect::removeConnectionfromGraph(QFAudioEngine &engine)
{
    // Makes a second disconnect harmless: it returns 0 without touching either graph.
    if (!engineNode().hasActiveConnection())
        return 0;
    mFadeInLevel.store(0);
    // The graph is picked by the current input format, so the channel count must not change its
    // mode between connecting and disconnecting.
    if (channelMode() == 1)
        mStereo.disconnect(engine);
    else
        mDriver.disconnect(engine);
    const_cast<SonvexUnitNode &>(engineNode()).setHasActiveConnection(false);
    return 0;
}

qint32 SonvexMac3DEffect::applyInputFormat(const platform::AudioFormat &format)
{
    return channelMode() == 1 ? mStereo.applyInputFormat(format) : mDriver.applyInputFormat(format);
}

qint32 SonvexMac3DEffect::applyOutputFormat(const platform::AudioFormat &format)
{
    return channelMode() == 1 ? mStereo.applyOutputFormat(format) : mDriver.applyOutputFormat(format);
}

qint32 SonvexMac3DEffect::applySettings()
{
    mDriver.resetSourceMode();
    const qint32 status = QFSonvex3DEffect::applySettings();
    // Both graphs get their notifications whichever is in use, and unloadSettings and pause remove
    // both again.
    mStereo.addRenderNotifications();
    mDriver.addRenderNotifications();
    mDrainTimer.start();
    qf_setEqualizerBands();
    qf_initializeParameters();
    return status;
}

qint32 SonvexMac3DEffect::unloadSettings()
{
    const qint32 status = QFSonvex3DEffect::unloadSettings();
    mStereo.removeRenderNotifications();
    mDriver.removeRenderNotifications();
    mDriver.deleteCache();
    mDrainTimer.stop();
    return status;
}

void SonvexMac3DEffect::applyInitialValues()
{
    qf_initializeParameters();
    qf_setEqualizerBands();
}

void SonvexMac3DEffect::pause()
{
    // The notifications go before the base class pauses, and resume adds them after it has
    // resumed, so the two methods mirror each other. The drain timer runs on.
    mStereo.removeRenderNotifications();
    mDriver.removeRenderNotifications();
    QFSonvex3DEffect::pause();
}

void SonvexMac3DEffect::resume()
{
    QFSonvex3DEffect::resume();
    mStereo.addRenderNotifications();
    mDriver.addRenderNotifications();
}

QFAudioEngineNode *SonvexMac3DEffect::getInputAudioUnit() const
{
    return channelMode() == 1 ? mStereo.nodes().node(Sonvex3DStereoGraph::RootSplitter) : mDriver.nodes().node(Sonvex3DDriverGraph::Passthrough);
}

// The stereo graph ends in this effect's own node, while the other graph brings a final mixer of
// its own.
QFAudioEngineNode *SonvexMac3DEffect::getOutputAudioUnit() const
{
    return channelMode() == 1 ? engineNode().node() : mDriver.nodes().node(Sonvex3DDriverGraph::FinalMixer);
}

platform::AudioUnit *SonvexMac3DEffect::getSurroundMixerUnit() const
{
    return surroundMixers()[channelMode() == 1 ? 0 : 1];
}

// Both graphs are set up alike, so that either plays as the table says.
std::array<platform::AudioUnit *, 2> SonvexMac3DEffect::surroundMixers() const
{
    // Either entry can be null as long as its graph has no such unit, so callers test each one.
    return { mStereo.nodes().unit(Sonvex3DStereoGraph::SurroundMixer), mDriver.nodes().unit(Sonvex3DDriverGraph::SurroundMixer) };
}

std::array<platform::AudioUnit *, 2> SonvexMac3DEffect::equalizersForBus(int bus) const
{
    return { mStereo.equalizerForBus(bus), mDriver.equalizerForBus(bus) };
}

qint32 SonvexMac3DEffect::qf_setMixerParameter(float value, quint32 id, int bus)
{
    // The value goes to both mixers, and the status returned is that of the last one written. If
    // there is neither, kUninitialized stays.
    qint32 status = platform::audiostatus::kUninitialized;
    for (platform::AudioUnit *mixer : surroundMixers())
        if (mixer)
            status = mixer->setParameter(id, AudioScope::Input, quint32(bus), value);
    return status;
}

float SonvexMac3DEffect::qf_getMixerParameter(quint32 id, int bus) const
{
    // Unlike the setter, this asks only the mixer in use; a missing mixer or parameter reads as 0.
    const platform::AudioUnit *mixer = getSurroundMixerUnit();
    return mixer ? mixer->parameter(id, AudioScope::Input, quint32(bus)).value_or(0.0f) : 0.0f;
}

qint32 SonvexMac3DEffect::qf_setMixerBusCount(int count)
{
    qint32 status = platform::audiostatus::kUninitialized;
    for (platform::AudioUnit *mixer : surroundMixers())
        if (mixer) {
            status = mixer->setIntegerProperty(SpatialMixerUnit::kElementCountProperty, AudioScope::Input, 0, quint32(count));
            // The output volume is set only if the bus count was accepted, and the first error of
            // the two is kept for this mixer.
            status = status ? status : mixer->setParameter(SpatialMixerUnit::kOutputVolume, AudioScope::Output, 0, 1.0f);
        }
    return status;
}

qint32 SonvexMac3DEffect::qf_setFinalMixerBusCount(int count)
{
    qint32 status = platform::audiostatus::kUninitialized;
    // These are the two ends of the graphs: the effect's own node for stereo and the other graph's
    // final mixer.
    for (platform::AudioUnit *mixer : { engineNode().unit(), mDriver.nodes().unit(Sonvex3DDriverGraph::FinalMixer) }) {
        if (!mixer)
            continue;
        for (int bus = 0; bus < count; ++bus) {
            mixer->setParameter(platform::MixerUnit::kEnable, AudioScope::Input, quint32(bus), 1.0f);
            mixer->setParameter(platform::MixerUnit::kVolume, AudioScope::Input, quint32(bus), 1.0f);
        }
        status = mixer->setParameter(platform::MixerUnit::kVolume, AudioScope::Output, 0, 1.0f);
    }
    return status;
}

QVariantMap SonvexMac3DEffect::channelEntry(int bus) const
{
    // A missing list or a bus beyond its end gives an empty map, whose entries then read as 0 or
    // as empty lists.
    return mSurroundProperties.value(QStringLiteral("3DChannels")).toList().value(bus).toMap();
}

// The sources where the table puts them, each through the head-related responses.
void SonvexMac3DEffect::qf_initializeParameters()
{
    for (platform::AudioUnit *mixer : surroundMixers())
        if (mixer)
            mixer->setIntegerProperty(SpatialMixerUnit::kUsesInternalReverbProperty, AudioScope::Global, 0, 1);
    // Reading the table again drops any test properties taken over by an earlier call.
    mSurroundProperties = tuningTable(kRenderingUnit, QStringLiteral("Varaha")).root();
    // The override replaces the whole table, and only when its TestMode is true; values it leaves
    // out are not filled in from the table.
    if (const std::optional<QVariantMap> test = QFDebugOverrides::dictionaryAt(QStringLiteral("Music/Varaha.plist")))
        if (test->value(QStringLiteral("TestMode")).toBool())
            mSurroundProperties = test->value(QStringLiteral("SurroundProperties")).toMap();
    // For the stereo mix the presence of the dictionary is enough. A key missing from it gives a
    // level of 0.
    if (const std::optional<QVariantMap> mix = QFDebugOverrides::dictionaryAt(QStringLiteral("Music/StereoMix.plist")))
        mDriver.setTestMix({ true, mix->value(QStringLiteral("left_front")).toFloat(), mix->value(QStringLiteral("right_front")).toFloat(),
                             mix->value(QStringLiteral("center")).toFloat() });
    // The names must match the table's keys letter for letter, spelling included, since a key that
    // is not found is written to the mixer as 0.
    static const std::pair<quint32, const char *> keys[] = {
        { SpatialMixerUnit::kAzimuth, "Azimuth" },
        { SpatialMixerUnit::kElevation, "Elavation" },
        { SpatialMixerUnit::kDistance, "Distance" },
        { SpatialMixerUnit::kGain, "Gain" },
        { SpatialMixerUnit::kReverbBlend, "ReverbBlend" },
        { SpatialMixerUnit::kOcclusion, "Occlusion" },
        { SpatialMixerUnit::kObstruction, "Obstruction" },
    };
    for (int bus = 0; bus < getSurroundMixerBusCount(); ++bus) {
        const QVariantMap entry = channelEntry(bus);
        for (platform::AudioUnit *mixer : surroundMixers())
            if (mixer)
                mixer->setIntegerProperty(SpatialMixerUnit::kSpatializationAlgorithmProperty, AudioScope::Input, quint32(bus), SpatialMixerUnit::HeadRelated);
        for (const auto &[id, key] : keys)
            qf_setMixerParameter(entry.value(QLatin1String(key)).toFloat(), id, bus);
    }
    // The curves follow last because they are read from the properties chosen above.
    qf_apply3DRenderingBands();
}

void SonvexMac3DEffect::qf_setEqualizerBands()
{
    qint32 status = 0;
    // Only sources 0 to 3 have equalizers set up here; source 4, which parameter 6 switches, is
    // handled by the surround mixer alone.
    for (int bus = 0; bus < 4; ++bus)
        for (platform::AudioUnit *equalizer : equalizersForBus(bus))
            if (equalizer)
                status = equalizer->setIntegerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, AudioScope::Global, 0, quint32(mNumberOfBands));
    if (status)
        qCWarning(lcAudioEngine) << "error while setting up EQ bands";
}

void SonvexMac3DEffect::apply3DEqforBus(int bus)
{
    const QVariantMap eq = channelEntry(bus).value(QStringLiteral("EQ")).toMap();
    const QVariantList gains = eq.value(QStringLiteral("Gain")).toList();
    const QVariantList frequencies = eq.value(QStringLiteral("Frequency")).toList();
    const QVariantList bandwidths = eq.value(QStringLiteral("Bandwidth")).toList();
    // Frequencies and bandwidths may be longer than the gains but not shorter, since the loop
    // below indexes them by gain. A faulty entry leaves the equalizers with the curve they had.
    if (frequencies.size() < gains.size() || bandwidths.size() < gains.size()) {
        QFEffectTable::logFault(QStringLiteral("Varaha"), QStringLiteral("the curve of source %1 has lists of unequal length").arg(bus));
        return;
    }
    // Without a consultant the gains go out as the table has them. Otherwise they are scaled, so a
    // gain of 4 with a global gain of 0.5 is written as 2.
    const float globalGain = qualityConsultant() ? qualityConsultant()->equalizerGlobalGain() : 1.0f;
    for (platform::AudioUnit *equalizer : equalizersForBus(bus))
        for (int band = 0; equalizer && band < std::min<int>(int(gains.size()), NBandEqualizerUnit::kMaximumBands); ++band) {
            // Each band's parameters lie at the base id plus the band number, so the third band's
            // gain is kGain + 2. Bands beyond kMaximumBands are dropped, because their ids would
            // run past the block.
            const auto i = quint32(band);
            equalizer->setParameter(NBandEqualizerUnit::kFilterType + i, AudioScope::Global, 0, 0.0f);
            equalizer->setParameter(NBandEqualizerUnit::kFrequency + i, AudioScope::Global, 0, frequencies[band].toFloat());
            equalizer->setParameter(NBandEqualizerUnit::kBypassBand + i, AudioScope::Global, 0, 0.0f);
            equalizer->setParameter(NBandEqualizerUnit::kGain + i, AudioScope::Global, 0, gains[band].toFloat() * globalGain);
            equalizer->setParameter(NBandEqualizerUnit::kBandwidth + i, AudioScope::Global, 0, bandwidths[band].toFloat());
        }
}

void SonvexMac3DEffect::qf_apply3DRenderingBands()
{
    for (const int bus : { 0, 2, 1, 3 })
        apply3DEqforBus(bus);
    // The crossover filters are written along with the curves, so each pass sets them in both
    // graphs again.
    applyWooferTweeterGain();
}

void SonvexMac3DEffect::applyWooferTweeterGain()
{
    using platform::PassFilterUnit;
    // The woofer and tweeter filters get the same two cut-off frequencies in both graphs, so that
    // changing graph does not move the crossover.
    const std::pair<platform::AudioUnit *, float> filters[] = {
        { mStereo.nodes().unit(Sonvex3DStereoGraph::Woofer), 82.0f },
        { mDriver.nodes().unit(Sonvex3DDriverGraph::Woofer), 82.0f },
        { mStereo.nodes().unit(Sonvex3DStereoGraph::Tweeter), 8200.0f },
        { mDriver.nodes().unit(Sonvex3DDriverGraph::Tweeter), 8200.0f },
    };
    for (const auto &[unit, cutoff] : filters)
        if (unit) {
            unit->setParameter(PassFilterUnit::kCutoffFrequency, AudioScope::Global, 0, cutoff);
            unit->setParameter(PassFilterUnit::kResonance, AudioScope::Global, 0, 0.0f);
        }
}

void SonvexMac3DEffect::qf_didChangeParameter(quint32 id)
{
    // The render copy is stored before the mute test, so a change made while muted is not lost to
    // it. The mixer gains and curves are left alone until a later change.
    if (id < quint32(kParameterCount))
        mRenderParameters[id].store(valueForParameterId(id), std::memory_order_relaxed);
    if (isMute())
        return;
    if (id <= 3 || id == 6) {
        // Parameters 0 to 3 switch the source of the same number, and parameter 6 switches source
        // 4. Zero writes a gain of -120 and any other value writes the table's gain, so the size
        // of the value does not matter.
        const int bus = id == 6 ? 4 : int(id);
        qf_setMixerParameter(valueForParameterId(id) != 0 ? channelEntry(bus).value(QStringLiteral("Gain")).toFloat() : -120.0f, SpatialMixerUnit::kGain, bus);
    }
    // Number 5 is also the one under which SonvexGraphicEQEffect reads its full-bass switch.
    if (id == 5 && qualityConsultant())
        qualityConsultant()->setParameter(valueForParameterId(id), 5, QFQualityConsultant::kGraphicEqualizerUnit);
    // The curves are written again on any change that gets this far, which also picks up a new
    // global gain from the consultant.
    qf_apply3DRenderingBands();
}

void SonvexMac3DEffect::setQualitySetting(qint64 setting)
{
    QFSonvex3DEffect::setQualitySetting(setting);
    // The band count is 5 whatever the setting, and it is set on the equalizers before the curves
    // are written.
    mNumberOfBands = 5;
    qf_setEqualizerBands();
    qf_apply3DRenderingBands();
    for (platform::AudioUnit *mixer : surroundMixers())
        for (int bus = 0; mixer && bus < getSurroundMixerBusCount(); ++bus)
            mixer->setIntegerProperty(SpatialMixerUnit::kSpatializationAlgorithmProperty, AudioScope::Input, quint32(bus), SpatialMixerUnit::HeadRelated);
}

void SonvexMac3DEffect::setFullBassValue(float value)
{
    QFSonvex3DEffect::setFullBassValue(value);
    // wooferStep reads this copy, so the render thread does not touch the base class's value.
    mFullBassForRender.store(value, std::memory_order_relaxed);
    // Number 6 is the one SonvexGraphicEQEffect uses for the full-bass amount.
    if (qualityConsultant())
        qualityConsultant()->setParameter(value, 6, QFQualityConsultant::kGraphicEqualizerUnit);
}

void SonvexMac3DEffect::setSoftRendering(bool soft)
{
    QFSonvex3DEffect::setSoftRendering(soft);
    // Both mixers change their reverb room, type 0 for soft and 1 otherwise, so the graph that is
    // not in use stays in step.
    for (platform::AudioUnit *mixer : surroundMixers())
        if (mixer)
            mixer->setIntegerProperty(SpatialMixerUnit::kReverbRoomTypeProperty, AudioScope::Global, 0, soft ? 0 : 1);
    mLeftAnalyser.setSoftMode(soft);
    mRightAnalyser.setSoftMode(soft);
}

// On the effect's thread, from the render thread's report.
void SonvexMac3DEffect::midLevelChanged(float level)
{
    if (QFQualityConsultant *consultant = qualityConsultant()) {
        // Numbers 3 and 4 are those that midBandValue and otherBandValue read in
        // SonvexGraphicEQEffect. The bass level has no message of its own and is taken from the
        // analysers at this moment, as the mean of both sides.
        consultant->setParameter(level, 3, QFQualityConsultant::kGraphicEqualizerUnit);
        consultant->setParameter((mLeftAnalyser.bassLevel() + mRightAnalyser.bassLevel()) * 0.5f, 4, QFQualityConsultant::kGraphicEqualizerUnit);
    }
}

void SonvexMac3DEffect::drainMessages()
{
    // The queue is emptied on each tick and the level is scaled back, so a message of 500000 gives
    // 0.5.
    while (const std::optional<platform::RenderMessage> message = mMessages.pop())
        if (message->kind == kMidLevelMessage)
            midLevelChanged(float(double(message->value) / kLevelScale));
    const QFQualityConsultant *consultant = qualityConsultant();
    // These copies are refreshed here for wooferStep and tweeterStep, so a change in the
    // consultant or in the bass reduction reaches them with the next tick, set at 20 ms. Without a
    // consultant the quality is 0.
    mEqualizerQuality.store(consultant ? consultant->qualityParameter(1, QFQualityConsultant::kGraphicEqualizerUnit) : 0.0f);
    mReduceBassForRender.store(reduceBass());
}

// The surround root splitter's output: its left channel on bus 0, its right on either.
void SonvexMac3DEffect::captureChannels(int bus, const platform::AudioBuffers &buffers)
{
    // The frame count must not exceed kMaximumFramesPerSlice, the size the two buffers got in the
    // constructor.
    const auto bytes = size_t(buffers.frames()) * sizeof(float);
    if (bus == 0 && buffers.channels() > 0)
        std::memcpy(mLeftData.data(), buffers.channel(0), bytes);
    // The right channel is taken whatever the bus, so a later call in the cycle overwrites it,
    // while the left changes on bus 0 only.
    if (buffers.channels() > 1)
        std::memcpy(mRightData.data(), buffers.channel(1), bytes);
}

void SonvexMac3DEffect::replaceWithChannel(bool left, platform::AudioBuffers &buffers) const
{
    // Each channel of the buffer gets the same captured side. captureChannels must have run before
    // with at least as many frames, or older samples would be played.
    const float *from = left ? mLeftData.data() : mRightData.data();
    for (int channel = 0; channel < buffers.channels(); ++channel)
        std::memcpy(buffers.channel(channel), from, size_t(buffers.frames()) * sizeof(float));
}

// Feeds the levels that wooferStep and tweeterStep read. With one channel only the left analyser
// moves on, and the right keeps its last levels.
void SonvexMac3DEffect::analyse(const platform::AudioBuffers &buffers)
{
    if (buffers.channels() > 0)
        mLeftAnalyser.process(buffers.channel(0), buffers.frames());
    if (buffers.channels() > 1)
        mRightAnalyser.process(buffers.channel(1), buffers.frames());
}

void SonvexMac3DEffect::wooferStep(platform::AudioBuffers &buffers)
{
    const float q = mEqualizerQuality.load(std::memory_order_relaxed);
    // The fade moves on once per call and not per channel, so the channels of one buffer share the
    // same level.
    const float fade = Sonvex3DDynamics::nextFadeLevel(mFadeInLevel.load(std::memory_order_relaxed));
    mFadeInLevel.store(fade, std::memory_order_relaxed);
    const float woofer = renderParameter(5);
    // Parameter 5 at 0 silences the woofer; otherwise parameter 15 gives the level that multiplies
    // the computed gain.
    const float level = woofer != 0 ? renderParameter(15) : 0.0f;
    float bass = 1.0f;
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        // The first two channels follow their own analyser, and any further channel keeps the
        // right side's level.
        bass = channel == 0 ? mLeftAnalyser.bassLevel() : (channel == 1 ? mRightAnalyser.bassLevel() : bass);
        const float gain = Sonvex3DDynamics::wooferGain(mFullBassForRender.load(std::memory_order_relaxed), bass, q,
                                                        mReduceBassForRender.load(std::memory_order_relaxed), fade, woofer);
        float *samples = buffers.channel(channel);
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            samples[i] *= gain * level;
    }
    // The level is reported only while an analyser is adapting, which keeps the queue quiet
    // otherwise. It is the mean of both sides in millionths, so 0.25 and 0.75 give 500000.
    if (mLeftAnalyser.isMidLevelAdapting() || mRightAnalyser.isMidLevelAdapting())
        mMessages.push({ kMidLevelMessage, qint64(double(mLeftAnalyser.midLevel() + mRightAnalyser.midLevel()) * 0.5 * kLevelScale) });
}

// Works as wooferStep does, with parameter 4 as the switch and 14 as the level, but without a fade
// or a report.
void SonvexMac3DEffect::tweeterStep(platform::AudioBuffers &buffers)
{
    const float q = mEqualizerQuality.load(std::memory_order_relaxed);
    const float tweeter = renderParameter(4);
    const float level = tweeter != 0 ? renderParameter(14) : 0.0f;
    float treble = 1.0f;
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        // As with the bass, channels after the second reuse the right side's level.
        treble = channel == 0 ? mLeftAnalyser.trebleLevel() : (channel == 1 ? mRightAnalyser.trebleLevel() : treble);
        const float gain = Sonvex3DDynamics::tweeterGain(treble, q, reduceTreble(), tweeter);
        float *samples = buffers.channel(channel);
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            samples[i] *= gain * level;
    }
}
