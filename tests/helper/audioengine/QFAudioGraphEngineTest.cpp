/*
 * Checks how engine nodes are given units, wired together and let go again. On the direct route
 * loadNode gives each node a unit and connectSourceUnit joins the two; on the graph route addNode
 * has to come before connectSource, which otherwise connects nothing. The destination's
 * input-connection flag is checked along with the wiring, and a failed load must leave its unit
 * out of the graph. Each test has an engine of its own.
 */
#include "helper/audioengine/QFAudioGraphEngine.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFAudioGraphEngineNode.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "platform/audio/AudioUnit.h"

#include <gtest/gtest.h>

TEST(QFAudioGraphEngine, ADirectConnectionIsUndoneByEitherDisconnection)
{
    QFAudioGraphEngine engine;
    // The nodes are made anew in each round, so the second way of disconnecting starts from a
    // fresh connection and not from what the first left behind.
    for (const bool throughNode : { false, true }) {
        QFAudioGraphEngineNode source(QFAudioComponentDescription::multiChannelMixerComponentDescription());
        QFAudioGraphEngineNode destination(QFAudioComponentDescription::getLimiterComponentDescription());
        ASSERT_EQ(engine.loadNode(source), 0);
        ASSERT_EQ(engine.loadNode(destination), 0);
        ASSERT_EQ(engine.connectSourceUnit(source, destination, 0, 0), 0);
        ASSERT_TRUE(destination.audioUnit()->isInputConnected(0));
        EXPECT_EQ(throughNode ? engine.disconnectDestinationNode(destination, 0) : engine.disconnectDestinationUnit(destination), 0);
        EXPECT_FALSE(destination.audioUnit()->isInputConnected(0)) << "through the node: " << throughNode;
        EXPECT_FALSE(destination.isPropertyTypeInputBusConnection());
    }
}

TEST(QFAudioGraphEngine, NodesJoinTheGraphOnlyWhenAdded)
{
    QFAudioGraphEngine engine;
    QFAudioGraphEngineNode source(QFAudioComponentDescription::multiChannelMixerComponentDescription());
    QFAudioGraphEngineNode destination(QFAudioComponentDescription::getLimiterComponentDescription());
    // Set by hand, so that the check after connectSource sees the flag being cleared even though
    // no connection was made.
    destination.setIsPropertyTypeInputBusConnection(true);
    EXPECT_EQ(engine.connectSource(source, destination, 0, 0), 0) << "nothing to connect yet";
    EXPECT_FALSE(destination.isPropertyTypeInputBusConnection());
    ASSERT_EQ(engine.addNode(source), 0);
    ASSERT_EQ(engine.addNode(destination), 0);
    // A graph node of 0 means not in the graph; removeNode brings the destination back to it.
    EXPECT_NE(source.graphNode(), 0);
    ASSERT_EQ(engine.connectSource(source, destination, 0, 0), 0);
    EXPECT_EQ(engine.graph().connections().size(), 1u);
    EXPECT_EQ(engine.disconnectDestinationNode(destination, 0), 0);
    EXPECT_TRUE(engine.graph().connections().empty());
    EXPECT_EQ(engine.removeNode(destination), 0);
    EXPECT_EQ(destination.graphNode(), 0);
    EXPECT_EQ(destination.audioUnit(), nullptr) << "the graph's unit went with the node";
}

TEST(QFAudioGraphEngine, AUnitOfADescriptionNotBuiltFailsItsLoadNamingIt)
{
    QFAudioGraphEngine engine;
    // Both the plain effect and the destination unit go through the same load, so neither may
    // swallow the error.
    for (const bool destination : { false, true }) {
        std::shared_ptr<SonvexEffect> unit = destination
            ? std::make_shared<QFDestinationUnit>(QFAudioComponentDescription::getDelayComponentDescription())
            : std::make_shared<SonvexEffect>(QFAudioComponentDescription::getDelayComponentDescription());
        platform::Error error;
        bool completed = false;
        engine.loadUnit(*unit, [&](const platform::Error &loaded) {
            error = loaded;
            completed = true;
        });
        // No event loop runs here, so the completion must have been called before loadUnit
        // returned.
        ASSERT_TRUE(completed);
        ASSERT_TRUE(error) << "destination: " << destination;
        EXPECT_TRUE(error.localizedDescription().contains(QStringLiteral("'aufx'")));
        EXPECT_FALSE(unit->engineNode().isInGraph());
    }
}
