#pragma once

#include "platform/audio/AudioUnit.h"

#include <memory>
#include <vector>

namespace platform {

// Units joined bus to bus and rendered by pull: the output node asks its
// inputs, which ask theirs. The graph owns its nodes. Changed on one thread;
// a connection made or removed while the graph renders takes effect at the
// next slice.
class AudioGraph
{
public:
    using Node = qint32;

    struct Connection
    {
        Node source;
        int sourceBus;
        Node destination;
        int destinationBus;
        bool operator==(const Connection &) const = default;
    };

    // A node number, unique in the graph.
    Node addNode(std::unique_ptr<AudioUnit> unit);
    // Takes the node's connections with it.
    AudioStatus removeNode(Node node);
    AudioUnit *unit(Node node) const;
    int nodeCount() const { return int(mNodes.size()); }
    template<typename Visit>
    void forEachUnit(Visit visit) const
    {
        for (const Entry &entry : mNodes)
            visit(*entry.unit);
    }

    AudioStatus connect(Node source, int sourceBus, Node destination, int destinationBus);
    AudioStatus disconnect(Node destination, int destinationBus);
    const std::vector<Connection> &connections() const { return mConnections; }

    // Initialises every node; the first failure answers.
    AudioStatus initialize();
    void uninitialize();
    bool isInitialized() const { return mInitialized; }

private:
    struct Entry
    {
        Node node;
        std::unique_ptr<AudioUnit> unit;
    };

    std::vector<Entry> mNodes;
    std::vector<Connection> mConnections;
    Node mNextNode = 1;
    bool mInitialized = false;
};

} // namespace platform
