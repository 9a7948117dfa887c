#pragma once

#include "platform/audio/AudioGraph.h"

#include <functional>

// Takes over the connection between a streaming player's converter and its
// output, so that something runs in between (the stream player's effects).
// The player hands it both ends when it builds its graph, before the graph
// is initialised; the processor joins them, through whatever it runs,
// before it returns or later, and tells the completion whether it could.
// Called and completed on the main thread.
class QFAudioStreamingFilterProcessor
{
public:
    using Completion = std::function<void(bool connected)>;

    virtual ~QFAudioStreamingFilterProcessor() = default;

    // Two nodes of the player's graph: the source's output bus into the
    // destination's input bus. The formats are those of the audio on the way.
    virtual void connectNode(platform::AudioGraph::Node source, const platform::AudioFormat &sourceFormat, int sourceBus,
                             platform::AudioGraph::Node destination, const platform::AudioFormat &destinationFormat, int destinationBus,
                             platform::AudioGraph &graph, Completion completion)
        = 0;
    // Everything the connection made goes; the player's units stay.
    virtual void destroyProcessor() = 0;
};
