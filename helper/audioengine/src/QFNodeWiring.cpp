/*
 * Connects and disconnects the nodes of an effect from tables of steps, and sets stream formats
 * bus by bus. Node numbers in the tables are looked up in mNodes, while the source kOutside stands
 * for the upstream node the caller supplies.
 */
#include "helper/audioengine/QFNodeWiring.h"

#include "AudioEngineLog.h"

using platform::AudioFormat;

qint32 QFNodeWiring::connect(QFAudioEngine &engine, std::span<const Connection> connections, QFAudioEngineNode *upstream, int upstreamBus,
                             bool direct, Failure failure) const
{
    qint32 status = 0;
    for (const Connection &step : connections) {
        // For an outside source both the node and the bus come from the caller, and the step's own
        // fromBus is not used.
        const bool fromUpstream = step.source == kOutside;
        status = QFEffectNodeSet::join(engine, direct, fromUpstream ? upstream : mNodes.node(step.source), fromUpstream ? upstreamBus : step.fromBus,
                                       node(step.destination), step.toBus);
        if (status && failure == Failure::Stop) {
            QF_LOG_AUDIO_STATUS(status);
            return status;
        }
    }
    return status;
}

qint32 QFNodeWiring::disconnect(QFAudioEngine &engine, std::span<const Input> inputs, Order order) const
{
    // Reversed only if the caller leaves the order to the engine and the engine asks for it. With
    // three inputs, i = 0 then picks index 3 - 1 - 0 = 2.
    const bool reverse = order == Order::AsEngineRequires && engine.requiresDisconnectionInReverseOrderOfConnection();
    qint32 status = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const Input &input = inputs[reverse ? inputs.size() - 1 - i : i];
        // An input whose node is absent is skipped and leaves the status as it was.
        if (QFAudioEngineNode *destination = node(input.node))
            status = engine.disconnectDestinationNode(*destination, quint8(input.bus));
    }
    return status;
}

qint32 QFNodeWiring::applyFormat(std::initializer_list<int> nodes, bool input, int buses, const AudioFormat &format) const
{
    qint32 status = 0;
    for (const int index : nodes)
        status = applyFormat(mNodes.unit(index), input, buses, format);
    return status;
}

AudioFormat QFNodeWiring::mixerFormat(int node, const AudioFormat &format) const
{
    const platform::AudioUnit *mixer = mNodes.unit(node);
    // Only the rate is taken from the format; the mixer keeps its own channel count, or 2 if there
    // is no mixer.
    return { format.sampleRate, mixer ? mixer->inputFormat(0).channels : 2 };
}

qint32 QFNodeWiring::applyFormat(platform::AudioUnit *unit, bool input, int buses, const AudioFormat &format)
{
    qint32 status = 0;
    for (int bus = 0; bus < buses; ++bus)
        status = QFEffectNodeSet::applyFormat(unit, input, bus, format);
    return status;
}
