/*
 * Owns audio units under node numbers and records which output feeds which input. connect() and
 * disconnect() change the unit first and the record only when the unit agreed, so the two stay in
 * step. removeNode() relies on that record to detach a unit's neighbours before destroying it,
 * since they hold plain pointers to it.
 */
#include "platform/audio/AudioGraph.h"

#include <algorithm>

namespace platform {

AudioGraph::Node AudioGraph::addNode(std::unique_ptr<AudioUnit> unit)
{
    if (!unit)
        return 0;
    // Numbers count up and are not handed out again after a removal; 0 tells the caller that
    // nothing was added.
    const Node node = mNextNode++;
    mNodes.push_back({ node, std::move(unit) });
    return node;
}

AudioUnit *AudioGraph::unit(Node node) const
{
    const auto found = std::find_if(mNodes.begin(), mNodes.end(), [node](const Entry &entry) { return entry.node == node; });
    return found == mNodes.end() ? nullptr : found->unit.get();
}

AudioStatus AudioGraph::removeNode(Node node)
{
    if (!unit(node))
        return audiostatus::kInvalidElement;
    // A copy, because disconnect() erases from mConnections and would upset a loop over it.
    const std::vector<Connection> touching = [&] {
        std::vector<Connection> found;
        std::copy_if(mConnections.begin(), mConnections.end(), std::back_inserter(found),
                     [node](const Connection &c) { return c.source == node || c.destination == node; });
        return found;
    }();
    for (const Connection &connection : touching)
        disconnect(connection.destination, connection.destinationBus);
    std::erase_if(mNodes, [node](const Entry &entry) { return entry.node == node; });
    return audiostatus::kNoError;
}

AudioStatus AudioGraph::connect(Node source, int sourceBus, Node destination, int destinationBus)
{
    AudioUnit *from = unit(source);
    AudioUnit *to = unit(destination);
    if (!from || !to || from == to)
        return audiostatus::kInvalidElement;
    if (const AudioStatus status = to->connectInput(destinationBus, from, sourceBus))
        return status;
    // An input bus has one source, so a new connection replaces the old record, just as
    // connectInput() overwrote the old source.
    std::erase_if(mConnections, [&](const Connection &c) { return c.destination == destination && c.destinationBus == destinationBus; });
    mConnections.push_back({ source, sourceBus, destination, destinationBus });
    return audiostatus::kNoError;
}

AudioStatus AudioGraph::disconnect(Node destination, int destinationBus)
{
    AudioUnit *to = unit(destination);
    if (!to)
        return audiostatus::kInvalidElement;
    if (const AudioStatus status = to->disconnectInput(destinationBus))
        return status;
    std::erase_if(mConnections, [&](const Connection &c) { return c.destination == destination && c.destinationBus == destinationBus; });
    return audiostatus::kNoError;
}

AudioStatus AudioGraph::initialize()
{
    // Stops at the first failure with the earlier units left initialized; on another try
    // AudioUnit::initialize() returns at once for those.
    for (const Entry &entry : mNodes)
        if (const AudioStatus status = entry.unit->initialize())
            return status;
    mInitialized = true;
    return audiostatus::kNoError;
}

void AudioGraph::uninitialize()
{
    for (const Entry &entry : mNodes)
        entry.unit->uninitialize();
    mInitialized = false;
}

} // namespace platform
