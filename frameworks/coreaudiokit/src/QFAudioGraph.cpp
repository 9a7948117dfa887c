#include "QFCoreAudioKit/QFAudioGraph.h"

#include "KitStatusLog.h"
#include "platform/audio/HalOutputUnit.h"

using platform::AudioStatus;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kGraphSite { "QFAudioGraph", "QFCoreAudioKit/QFCoreAudioKit/QFAudioGraph" };

template<typename Visit>
void forEachOutput(const platform::AudioGraph &graph, Visit visit)
{
    graph.forEachUnit([&visit](platform::AudioUnit &unit) {
        if (auto *output = dynamic_cast<platform::HalOutputUnit *>(&unit))
            visit(*output);
    });
}

} // namespace

QFAudioGraph::QFAudioGraph(std::vector<QFAudioUnit *> units) : mUnits(std::move(units))
{
}

QFAudioGraph::~QFAudioGraph()
{
    if (!mGraph)
        return;
    stopGraph();
    cleaunUpGraph();
}

void QFAudioGraph::setFormatDescription(const platform::AudioFormat &input, const platform::AudioFormat &output)
{
    mInputFormat = input;
    mOutputFormat = output;
}

AudioStatus QFAudioGraph::prepare()
{
    return setupGraph(std::vector<QFAudioUnit *>(mUnits));
}

AudioStatus QFAudioGraph::setupGraph(const std::vector<QFAudioUnit *> &units)
{
    mGraph = std::make_unique<platform::AudioGraph>();
    for (QFAudioUnit *unit : units)
        if (const AudioStatus status = loggedStatus(kGraphSite, unit->addToGraph(*mGraph), __LINE__))
            return status;
    return loggedStatus(kGraphSite, mGraph->initialize(), __LINE__);
}

AudioStatus QFAudioGraph::startGraph()
{
    if (!mGraph)
        return loggedStatus(kGraphSite, audiostatus::kUninitialized, __LINE__);
    mStartError = {};
    forEachOutput(*mGraph, [this](platform::HalOutputUnit &output) {
        if (platform::Error error = output.start(); error && !mStartError)
            mStartError = error;
    });
    return loggedStatus(kGraphSite, mStartError ? audiostatus::kCannotDoInCurrentContext : audiostatus::kNoError, __LINE__);
}

AudioStatus QFAudioGraph::stopGraph()
{
    if (!mGraph)
        return loggedStatus(kGraphSite, audiostatus::kUninitialized, __LINE__);
    forEachOutput(*mGraph, [](platform::HalOutputUnit &output) { output.stop(); });
    return audiostatus::kNoError;
}

bool QFAudioGraph::isGraphRunning() const
{
    bool running = false;
    if (mGraph)
        forEachOutput(*mGraph, [&running](const platform::HalOutputUnit &output) { running = running || output.isRunning(); });
    return running;
}

AudioStatus QFAudioGraph::addNode(QFAudioUnit *unit)
{
    return mGraph ? unit->addToGraph(*mGraph) : audiostatus::kUninitialized;
}

AudioStatus QFAudioGraph::removeNode(QFAudioUnit *unit)
{
    return mGraph ? unit->removeFromGraph(*mGraph) : audiostatus::kUninitialized;
}

AudioStatus QFAudioGraph::clearGraphConnections()
{
    const std::vector<platform::AudioGraph::Connection> connections = mGraph->connections();
    for (const platform::AudioGraph::Connection &connection : connections)
        if (const AudioStatus status = mGraph->disconnect(connection.destination, connection.destinationBus))
            return status;
    return audiostatus::kNoError;
}

// The units take formats and connections only while the graph is not ready
// to render, so it is made ready again afterwards.
AudioStatus QFAudioGraph::updateGraph()
{
    if (!mGraph)
        return loggedStatus(kGraphSite, audiostatus::kUninitialized, __LINE__);
    mGraph->uninitialize();
    if (const AudioStatus status = loggedStatus(kGraphSite, clearGraphConnections(), __LINE__))
        return status;
    if (mInputFormat && mOutputFormat)
        setFormatDescriptionAudioUnits(*mInputFormat, *mOutputFormat);
    if (!mUnits.empty())
        mUnits.front()->connectUnit(*mGraph, nullptr);
    for (size_t i = 1; i < mUnits.size(); ++i)
        if (const AudioStatus status = loggedStatus(kGraphSite, mUnits[i]->connectUnit(*mGraph, mUnits[i - 1]), __LINE__))
            return status;
    return loggedStatus(kGraphSite, mGraph->initialize(), __LINE__);
}

AudioStatus QFAudioGraph::setFormatDescriptionAudioUnits(const platform::AudioFormat &input, const platform::AudioFormat &output)
{
    if (mUnits.empty())
        return audiostatus::kNoError;
    if (const AudioStatus status = loggedStatus(kGraphSite, mUnits.front()->setInputFormat(input), __LINE__))
        return status;
    for (size_t i = 1; i < mUnits.size(); ++i) {
        if (const AudioStatus status = loggedStatus(kGraphSite, mUnits[i - 1]->setOutputFormat(output), __LINE__))
            return status;
        if (const AudioStatus status = loggedStatus(kGraphSite, mUnits[i]->setInputFormat(input), __LINE__))
            return status;
    }
    return mUnits.back()->setOutputFormat(output);
}

AudioStatus QFAudioGraph::cleaunUpGraph()
{
    if (!mGraph)
        return audiostatus::kNoError;
    mGraph->uninitialize();
    return loggedStatus(kGraphSite, clearGraphConnections(), __LINE__);
}

void QFAudioGraph::clearConnetions()
{
    if (mGraph)
        for (QFAudioUnit *unit : mUnits)
            unit->removeFromGraph(*mGraph);
}
