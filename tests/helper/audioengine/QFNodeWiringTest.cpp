/*
 * Tests how a table of node indices and buses becomes connections in a graph, and how listed
 * inputs are parted again. In a row, kOutside means the upstream node on the sending side and the
 * own node on the receiving side. SmallGraph supplies a splitter, a mixer and those two outer
 * nodes, and PartingEngine logs the disconnections. The tests compare the graph's connections and
 * that log, also for a wiring without an own node.
 */
#include "helper/audioengine/QFNodeWiring.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFAudioGraphEngine.h"
#include "helper/audioengine/QFAudioGraphEngineNode.h"

#include <gtest/gtest.h>

namespace {

using W = QFNodeWiring;
using platform::AudioGraph;

// The graph engine, keeping the inputs it was asked to part in their order.
class PartingEngine : public QFAudioGraphEngine
{
public:
    qint32 disconnectDestinationNode(QFAudioEngineNode &destination, quint8 inputBus) override
    {
        // Logged before the graph is asked, so a request counts whatever status the graph returns.
        parted.emplace_back(&destination, inputBus);
        return QFAudioGraphEngine::disconnectDestinationNode(destination, inputBus);
    }

    std::vector<std::pair<QFAudioEngineNode *, int>> parted;
};

// Indices into SmallGraph's node set. They must follow the order of the descriptions passed to it,
// because the tables below address the nodes by these numbers.
enum { Splitter,
       Mixer };

// A splitter feeding both its outputs into a mixer, between an upstream and an own node of the graph.
struct SmallGraph
{
    SmallGraph()
    {
        // Checked straight after the call, so load has to run its callback before it returns.
        bool loaded = false;
        nodes.load(engine, [&loaded](const platform::Error &error) { loaded = !error; });
        EXPECT_TRUE(loaded);
        engine.addNode(upstream);
        engine.addNode(own);
    }

    // The cast is to a reference, so a node of another type throws std::bad_cast instead of
    // yielding a wrong id.
    static AudioGraph::Node id(QFAudioEngineNode *node) { return dynamic_cast<QFAudioGraphEngineNode &>(*node).graphNode(); }
    AudioGraph::Node id(int index) const { return id(nodes.node(index)); }

    // Declared before the nodes, so it is constructed before they are added and destroyed after
    // them.
    PartingEngine engine;
    QFEffectNodeSet nodes { { QFAudioComponentDescription::getSplitterComponentDescription(),
                              QFAudioComponentDescription::multiChannelMixerComponentDescription() } };
    QFAudioGraphEngineNode upstream { QFAudioComponentDescription::getSplitterComponentDescription() };
    QFAudioGraphEngineNode own { QFAudioComponentDescription::multiChannelMixerComponentDescription() };
};

// Both splitter outputs go to mixer inputs 0 and 1, and the mixer feeds input 2 of the own node.
// The sending bus in the first row gives way to the one passed to connect: with 1 passed, the
// connection leaves the upstream on bus 1.
constexpr W::Connection kConnections[] = {
    { W::kOutside, 0, Splitter, 0 },
    { Splitter, 0, Mixer, 0 },
    { Splitter, 1, Mixer, 1 },
    { Mixer, 0, W::kOutside, 2 },
};

} // namespace

TEST(QFNodeWiring, JoinsATableThroughTheUpstreamAndOwnNodesAndPartsItInEitherOrder)
{
    SmallGraph graph;
    const W wiring(graph.nodes, &graph.own);
    ASSERT_EQ(wiring.connect(graph.engine, kConnections, &graph.upstream, 1, false, W::Failure::Stop), 0);
    const std::vector<AudioGraph::Connection> expected = {
        { SmallGraph::id(&graph.upstream), 1, graph.id(Splitter), 0 },
        { graph.id(Splitter), 0, graph.id(Mixer), 0 },
        { graph.id(Splitter), 1, graph.id(Mixer), 1 },
        { graph.id(Mixer), 0, SmallGraph::id(&graph.own), 2 },
    };
    EXPECT_EQ(graph.engine.graph().connections(), expected) << "the upstream's bus is the one given";

    // Input 0 of the mixer is not listed, so its connection has to survive both rounds.
    constexpr W::Input inputs[] = { { Splitter, 0 }, { Mixer, 1 }, { W::kOutside, 2 } };
    // The second round parts inputs that the first has already freed; it must still return 0 and
    // ask the engine for each of them.
    for (const W::Order order : { W::Order::Listed, W::Order::AsEngineRequires }) {
        graph.engine.parted.clear();
        EXPECT_EQ(wiring.disconnect(graph.engine, inputs, order), 0);
        std::vector<std::pair<QFAudioEngineNode *, int>> want = { { graph.nodes.node(Splitter), 0 }, { graph.nodes.node(Mixer), 1 }, { &graph.own, 2 } };
        // Here the engine's order is the list backwards: the own node's input 2, the mixer's input
        // 1, then the splitter's input 0.
        if (order == W::Order::AsEngineRequires)
            std::reverse(want.begin(), want.end());
        EXPECT_EQ(graph.engine.parted, want) << "reversed: " << (order == W::Order::AsEngineRequires);
    }
    EXPECT_EQ(graph.engine.graph().connections().size(), 1u) << "only the mixer's first input is left";
}

TEST(QFNodeWiring, AMissingNodeStopsTheTableOrIsPassedOver)
{
    for (const W::Failure failure : { W::Failure::Stop, W::Failure::GoOn }) {
        SmallGraph graph;
        const W wiring(graph.nodes); // no own node
        const qint32 status = wiring.connect(graph.engine, kConnections, &graph.upstream, 0, false, failure);
        const bool stop = failure == W::Failure::Stop;
        // The row without a receiver is the last one, so both modes make the three connections
        // before it and return the same status. This table cannot tell them apart; the next one
        // can.
        EXPECT_EQ(status, platform::audiostatus::kNoConnection) << "the last step's status either way";
        EXPECT_EQ(graph.engine.graph().connections().size(), 3u);

        // Now the row without a receiver comes first. Stop returns kNoConnection and leaves 3
        // connections. GoOn makes the second row's connection, giving 4, and returns that row's
        // status of 0, so the earlier failure does not show in the result.
        constexpr W::Connection intoNothing[] = { { Splitter, 0, W::kOutside, 0 }, { Splitter, 1, Mixer, 2 } };
        const qint32 first = wiring.connect(graph.engine, intoNothing, &graph.upstream, 0, false, failure);
        EXPECT_EQ(first, stop ? platform::audiostatus::kNoConnection : 0) << "stop: " << stop;
        EXPECT_EQ(graph.engine.graph().connections().size(), stop ? 3u : 4u) << "stop: " << stop;
        graph.engine.parted.clear();
        // Parting takes no failure mode: the absent own node is skipped without an error, and the
        // mixer's input is the one request that reaches the engine.
        constexpr W::Input inputs[] = { { W::kOutside, 0 }, { Mixer, 0 } };
        EXPECT_EQ(wiring.disconnect(graph.engine, inputs, W::Order::Listed), 0);
        EXPECT_EQ(graph.engine.parted.size(), 1u) << "the missing node is passed over";
    }
}
