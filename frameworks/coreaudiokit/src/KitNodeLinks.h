#pragma once

#include "KitStatusLog.h"
#include "platform/audio/AudioGraph.h"

#include <initializer_list>

// One connection of a compound unit's sub-graph: an output bus into an input bus.
struct KitNodeLink
{
    platform::AudioGraph::Node from;
    int fromBus;
    platform::AudioGraph::Node to;
    int toBus;
};

// Makes the connections in order; the first failure is logged and answered.
platform::AudioStatus connectKitLinks(platform::AudioGraph &graph, std::initializer_list<KitNodeLink> links, const KitLogSite &site);
