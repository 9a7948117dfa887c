/*
 * Builds one effect out of five audio nodes. The splitter feeds two multiband units; the left one
 * goes through a phase inverter to mixer bus 0, the right one straight to mixer bus 1, and the
 * mixer's output is the mix of the two branches. The nodes are loaded first and connected
 * afterwards, and formats, mute state and settings are then spread over all of them. Parameter 0
 * sets how strongly the inverter acts, while the multiband units get fixed presets from the tuning
 * table.
 */
#include "helper/audioengine/SonvexAmbience.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "platform/audio/MixerUnit.h"
#include "platform/audio/PhaseInverterUnit.h"

#include <optional>
#include <vector>

using platform::PhaseInverterUnit;

namespace {

platform::AudioUnit *unitOf(const std::shared_ptr<QFAudioEngineNode> &node)
{
    return node ? node->audioUnit() : nullptr;
}

// The format on one side of one bus, when it differs; the first fault logged.
qint32 applyFormat(platform::AudioUnit *unit, bool input, int bus, const platform::AudioFormat &format)
{
    // A missing unit counts as success, so formats can be applied before the nodes have loaded. An
    // equal format is skipped to spare the unit a needless change.
    if (!unit || (input ? unit->inputFormat(bus) : unit->outputFormat(bus)) == format)
        return 0;
    const qint32 status = input ? unit->setInputFormat(bus, format) : unit->setOutputFormat(bus, format);
    if (status)
        QF_LOG_AUDIO_STATUS(status);
    return status;
}

} // namespace

// What one load waits for: the nodes still to come, and the first error.
struct SonvexAmbience::Loading
{
    int pending = 0;
    platform::Error error;
    Completion completion;

    void done(const platform::Error &failure)
    {
        // Later failures are dropped, so the caller sees the one that came first. The error is
        // kept before the count drops, because the last answer may itself be the failure.
        if (failure && !error)
            error = failure;
        if (--pending == 0)
            completion(error);
    }
};

SonvexAmbience::SonvexAmbience() : SonvexUnitEffect(QFAudioComponentDescription::getSplitterComponentDescription())
{
    setUnitType(kUnitType);
}

void SonvexAmbience::initializeParameters()
{
    mPresetValues = tuningTable(kRenderingUnit, QStringLiteral("Ambience")).root();
}

qint32 SonvexAmbience::applySettings()
{
    const qint32 status = SonvexUnitEffect::applySettings();
    // The mixer is set up only when the base succeeded, and a mixer fault returns before the
    // preset table is read.
    if (status == 0)
        if (const qint32 mixer = setMixerParameters()) {
            QF_LOG_AUDIO_STATUS(mixer);
            return mixer;
        }
    initializeParameters();
    return status;
}

qint32 SonvexAmbience::unloadSettings()
{
    const qint32 status = SonvexUnitEffect::unloadSettings();
    mPresetValues.clear();
    return status;
}

std::array<std::shared_ptr<QFAudioEngineNode> *, 4> SonvexAmbience::ownedNodes()
{
    // Pointers to the members themselves, so that loading can fill the slots and unloading can
    // clear them with the same loop.
    return { &mLeftMultibandUnit, &mRightMultibandUnit, &mPhaseInverterUnit, &mMixerUnit };
}

// The own node (the splitter) through the base, the four others here; the
// completion gets the first error once all five have answered.
void SonvexAmbience::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    // With the splitter already there the nodes count as loaded, and the caller is answered at
    // once without an error.
    if (engineNode().node()) {
        completion({});
        return;
    }
    auto loading = std::make_shared<Loading>();
    // The full count is set before the first request. If it grew with each request, a node that
    // answered at once would bring it to zero and complete the load early.
    loading->pending = 5;
    loading->completion = std::move(completion);
    SonvexUnitEffect::loadAudioNodesIntoGraph(engine, [loading](const platform::Error &error) { loading->done(error); });
    const std::array<platform::AudioComponentDescription, 4> descriptions {
        QFAudioComponentDescription::getMultibandDescription(), QFAudioComponentDescription::getMultibandDescription(),
        QFAudioComponentDescription::getPhaseInvertComponentDescription(), QFAudioComponentDescription::multiChannelMixerComponentDescription()
    };
    const auto nodes = ownedNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        std::shared_ptr<QFAudioEngineNode> *slot = nodes[i];
        engine.instantiateAudioEngineNode(descriptions[i], [slot, loading, &engine](const std::shared_ptr<QFAudioEngineNode> &node, const platform::Error &error) {
            // A node that fails leaves its slot empty while the others still load; connectToUnit()
            // then refuses to wire the incomplete set.
            if (node && !error) {
                *slot = node;
                engine.addNode(*node);
            }
            loading->done(error);
        });
    }
}

qint32 SonvexAmbience::unloadAudioNodesFromEngine(QFAudioEngine &engine)
{
    const qint32 status = SonvexUnitEffect::unloadAudioNodesFromEngine(engine);
    for (std::shared_ptr<QFAudioEngineNode> *node : ownedNodes())
        if (*node) {
            // The node leaves the engine before its pointer is dropped, since removeNode() needs
            // the live object.
            engine.removeNode(**node);
            node->reset();
        }
    return status;
}

qint32 SonvexAmbience::unloadUnitFromEngine(QFAudioEngine &engine)
{
    unloadSettings();
    return unloadAudioNodesFromEngine(engine);
}

qint32 SonvexAmbience::connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine)
{
    QFAudioEngineNode *splitter = engineNode().node();
    if (!upstream || !splitter || !mLeftMultibandUnit || !mRightMultibandUnit || !mPhaseInverterUnit || !mMixerUnit)
        return platform::audiostatus::kNoConnection;
    QFAudioEngineNode *from = upstream->getOutputAudioUnit();
    if (!from)
        return platform::audiostatus::kNoConnection;
    // The kind of upstream decides how the whole chain is joined: if it has no node, the inner
    // links are also made unit to unit.
    const bool direct = upstream->isAudioUnitWithoutNode();
    auto join = [&](QFAudioEngineNode &source, QFAudioEngineNode &destination, quint8 fromBus, quint8 toBus) {
        return direct ? engine.connectSourceUnit(source, destination, fromBus, toBus) : engine.connectSource(source, destination, fromBus, toBus);
    };
    join(*from, *splitter, quint8(upstream->engineNode().outputBus()), 0);
    // The splitter's two output buses start the branches: bus 0 for the side that is inverted, bus
    // 1 for the side that is not.
    join(*splitter, *mLeftMultibandUnit, 0, 0);
    join(*splitter, *mRightMultibandUnit, 1, 0);
    join(*mLeftMultibandUnit, *mPhaseInverterUnit, 0, 0);
    join(*mPhaseInverterUnit, *mMixerUnit, 0, 0);
    const qint32 status = join(*mRightMultibandUnit, *mMixerUnit, 0, 1);
    mConnected = true;
    return status;
}

qint32 SonvexAmbience::removeConnectionfromGraph(QFAudioEngine &engine)
{
    if (!mConnected)
        return 0;
    if (mMixerUnit) {
        engine.disconnectDestinationNode(*mMixerUnit, 0);
        engine.disconnectDestinationNode(*mMixerUnit, 1);
    }
    // Each remaining node has a single input, so cutting bus 0 is enough. Going from the inverter
    // back to the splitter undoes the links from the end of the chain, and nodes that never loaded
    // are passed over.
    for (QFAudioEngineNode *node : { mPhaseInverterUnit.get(), mRightMultibandUnit.get(), mLeftMultibandUnit.get(), engineNode().node() })
        if (node)
            engine.disconnectDestinationNode(*node, 0);
    mConnected = false;
    return 0;
}

qint32 SonvexAmbience::applyInputFormat(const platform::AudioFormat &format)
{
    // The mixer appears twice because both branches end in it and each input bus has a format of
    // its own.
    for (const auto &[unit, bus] : { std::pair { nodeUnit(), 0 }, std::pair { unitOf(mLeftMultibandUnit), 0 }, std::pair { unitOf(mRightMultibandUnit), 0 },
                                     std::pair { unitOf(mPhaseInverterUnit), 0 }, std::pair { unitOf(mMixerUnit), 0 }, std::pair { unitOf(mMixerUnit), 1 } })
        if (const qint32 status = applyFormat(unit, true, bus, format))
            return status;
    // The inverter's channel numbers depend on the input format, so they are set again after every
    // successful change.
    return setPhaseInvertParameters();
}

qint32 SonvexAmbience::applyOutputFormat(const platform::AudioFormat &format)
{
    // Here it is the splitter that appears twice, with one output bus for each branch.
    for (const auto &[unit, bus] : { std::pair { nodeUnit(), 0 }, std::pair { nodeUnit(), 1 }, std::pair { unitOf(mLeftMultibandUnit), 0 },
                                     std::pair { unitOf(mRightMultibandUnit), 0 }, std::pair { unitOf(mPhaseInverterUnit), 0 }, std::pair { unitOf(mMixerUnit), 0 } })
        if (const qint32 status = applyFormat(unit, false, bus, format))
            return status;
    return 0;
}

void SonvexAmbience::applyMuteState()
{
    // All five units switch together, so that no half of the effect stays active when it is muted.
    for (platform::AudioUnit *unit : { nodeUnit(), unitOf(mLeftMultibandUnit), unitOf(mRightMultibandUnit), unitOf(mPhaseInverterUnit), unitOf(mMixerUnit) })
        if (unit)
            unit->setBypass(shouldSkipUnit());
}

// Stereo: the left channel is 0 and the right 1; otherwise the channels come
// from the input's layout (-1 for a label it has not).
qint32 SonvexAmbience::setPhaseInvertParameters()
{
    platform::AudioUnit *inverter = unitOf(mPhaseInverterUnit);
    if (!inverter)
        return 0;
    // Zero channels means that no format has been set yet, and this is treated as stereo. Six
    // channels would give mode 1 and look up four labelled channels.
    const bool stereo = inputFormat().channels == 0 || inputFormat().channels == 2;
    inverter->setParameter(PhaseInverterUnit::kChannelMode, platform::AudioScope::Global, 0, stereo ? 0.0f : 1.0f);
    if (stereo) {
        inverter->setParameter(PhaseInverterUnit::kLeftChannel, platform::AudioScope::Global, 0, 0);
        inverter->setParameter(PhaseInverterUnit::kRightChannel, platform::AudioScope::Global, 0, 1);
        return 0;
    }
    const std::pair<quint32, quint32> channels[] = { { PhaseInverterUnit::kLeftChannel, QFAudioChannelLayout::kLeft },
                                                     { PhaseInverterUnit::kRightChannel, QFAudioChannelLayout::kRight },
                                                     { PhaseInverterUnit::kLeftRearChannel, QFAudioChannelLayout::kLeftSurround },
                                                     { PhaseInverterUnit::kRightRearChannel, QFAudioChannelLayout::kRightSurround } };
    for (const auto &[parameter, label] : channels)
        inverter->setParameter(parameter, platform::AudioScope::Global, 0, float(channelIndexOfLabel(label)));
    return 0;
}

qint32 SonvexAmbience::setMixerParameters()
{
    platform::AudioUnit *mixer = unitOf(mMixerUnit);
    // Unlike the inverter's setup, a missing mixer is an error here, because without it the
    // branches have no common output.
    if (!mixer)
        return platform::audiostatus::kUninitialized;
    qint32 status = 0;
    // Both branches enter at full volume. On a mixer with eight input buses, 0 and 1 are enabled
    // here and 2 to 7 are switched off below.
    for (quint32 bus = 0; bus < 2; ++bus) {
        status = mixer->setParameter(platform::MixerUnit::kEnable, platform::AudioScope::Input, bus, 1.0f);
        status = mixer->setParameter(platform::MixerUnit::kVolume, platform::AudioScope::Input, bus, 1.0f);
    }
    // Only the two branches are heard.
    for (quint32 bus = 2; bus < quint32(mixer->inputBusCount()); ++bus)
        mixer->setParameter(platform::MixerUnit::kEnable, platform::AudioScope::Input, bus, 0.0f);
    const qint32 output = mixer->setParameter(platform::MixerUnit::kVolume, platform::AudioScope::Output, 0, 1.0f);
    return output ? output : status;
}

// A preset shorter than the compressor's parameters is refused.
void SonvexAmbience::sendPreset(const QString &key, QFAudioEngineNode *node) const
{
    platform::AudioUnit *unit = node ? node->audioUnit() : nullptr;
    const std::optional<std::vector<float>> values = QFEffectTable(mPresetValues, QStringLiteral("Ambience")).numberList(key, 19);
    if (!unit || !values)
        return;
    // A value's place in the list is its parameter id, so the table's order has to match the
    // unit's parameters.
    for (quint32 id = 0; id < values->size(); ++id)
        unit->setParameter(id, platform::AudioScope::Global, 0, (*values)[id]);
}

void SonvexAmbience::qf_didChangeParameter(quint32 id)
{
    if (id != 0)
        return;
    // Both presets are sent whole and do not depend on the parameter's value; only the inverter's
    // amount does.
    sendPreset(QStringLiteral("MultiBand1"), mLeftMultibandUnit.get());
    sendPreset(QStringLiteral("MultiBand2"), mRightMultibandUnit.get());
    if (platform::AudioUnit *inverter = unitOf(mPhaseInverterUnit))
        inverter->setParameter(PhaseInverterUnit::kAmount, platform::AudioScope::Global, 0, valueForParameterId(0));
}
