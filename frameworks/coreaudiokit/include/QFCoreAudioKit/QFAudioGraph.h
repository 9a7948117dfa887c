#pragma once

#include "QFCoreAudioKit/QFAudioUnit.h"

#include <memory>
#include <vector>

// A chain of kit units, source side first, as one running graph: every
// unit's nodes in it, each unit fed by the one before, every unit given the
// input format on its input and the output format on its output. The graph
// refers to the units and never deletes them; they outlive it. All calls on
// the client's thread.
class QFCOREAUDIOKIT_EXPORT QFAudioGraph
{
public:
    explicit QFAudioGraph(std::vector<QFAudioUnit *> units);
    ~QFAudioGraph();
    QFAudioGraph(const QFAudioGraph &) = delete;
    QFAudioGraph &operator=(const QFAudioGraph &) = delete;

    // Stored, applied by the next updateGraph().
    void setFormatDescription(const platform::AudioFormat &input, const platform::AudioFormat &output);
    platform::AudioStatus prepare();
    platform::AudioStatus setupGraph(const std::vector<QFAudioUnit *> &units);
    // Plays the graph's outputs on their devices; its error is kept.
    platform::AudioStatus startGraph();
    platform::AudioStatus stopGraph();
    bool isGraphRunning() const;
    const platform::Error &startError() const { return mStartError; }

    platform::AudioStatus addNode(QFAudioUnit *unit);
    platform::AudioStatus removeNode(QFAudioUnit *unit);
    void updateNodeList(std::vector<QFAudioUnit *> units) { mUnits = std::move(units); }
    const std::vector<QFAudioUnit *> &units() const { return mUnits; }
    // Connects the chain again in its formats and makes it ready to render.
    platform::AudioStatus updateGraph();
    platform::AudioStatus setFormatDescriptionAudioUnits(const platform::AudioFormat &input, const platform::AudioFormat &output);
    platform::AudioStatus cleaunUpGraph();
    // Takes every unit's nodes out of the graph.
    void clearConnetions();
    platform::AudioGraph *graph() const { return mGraph.get(); }

private:
    platform::AudioStatus clearGraphConnections();

    std::vector<QFAudioUnit *> mUnits;
    std::unique_ptr<platform::AudioGraph> mGraph;
    std::optional<platform::AudioFormat> mInputFormat;
    std::optional<platform::AudioFormat> mOutputFormat;
    platform::Error mStartError;
};
