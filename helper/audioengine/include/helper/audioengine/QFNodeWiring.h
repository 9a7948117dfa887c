#pragma once

#include "helper/audioengine/QFEffectNodeSet.h"

#include <initializer_list>
#include <span>

// Joins and parts the nodes of an effect's graph by tables that each graph
// keeps as data in its own file, and gives its nodes their formats. In a
// table, kOutside stands for the node beyond the set: the upstream unit
// where it is a source, the effect's own node where it is a destination.
class QFNodeWiring
{
public:
    static constexpr int kOutside = -1;
    struct Connection
    {
        int source;
        int fromBus; // the upstream unit's bus is given to connect()
        int destination;
        int toBus;
    };
    struct Input
    {
        int node;
        int bus;
    };
    // On a failed connection: stop there with its status (logged), or go on and answer the last one.
    enum class Failure { Stop,
                         GoOn };
    // Inputs are parted as listed, or from the last where the engine asks for the reverse of connection.
    enum class Order { Listed,
                       AsEngineRequires };

    explicit QFNodeWiring(const QFEffectNodeSet &nodes, QFAudioEngineNode *own = nullptr) : mNodes(nodes), mOwn(own) {}

    qint32 connect(QFAudioEngine &engine, std::span<const Connection> connections, QFAudioEngineNode *upstream, int upstreamBus, bool direct,
                   Failure failure) const;
    // Missing nodes are passed over; answers the last disconnection's status (0 when none).
    qint32 disconnect(QFAudioEngine &engine, std::span<const Input> inputs, Order order) const;
    // One side of each node, on its buses 0 to buses - 1; answers the last call's status.
    qint32 applyFormat(std::initializer_list<int> nodes, bool input, int buses, const platform::AudioFormat &format) const;
    // What the mixer at `node` takes on its input, at the stream's rate: two channels until it is made.
    platform::AudioFormat mixerFormat(int node, const platform::AudioFormat &format) const;

    static qint32 applyFormat(platform::AudioUnit *unit, bool input, int buses, const platform::AudioFormat &format);

private:
    QFAudioEngineNode *node(int index) const { return index == kOutside ? mOwn : mNodes.node(index); }

    const QFEffectNodeSet &mNodes;
    QFAudioEngineNode *mOwn;
};
