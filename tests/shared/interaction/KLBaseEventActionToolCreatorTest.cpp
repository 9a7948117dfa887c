/*
 * Checks a tool that runs a session of its own inside the document's session. Pushing the creator
 * begins a nested session, in which the test's subclass activates a rectangle tool; events given
 * to the outer session pass through the creator to it. Finished objects gather in the nested
 * session and not in the document's container, while their undo goes through the outer session.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLBaseEventActionToolCreator.h"
#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLEventActionToolManager.h"
#include "shared/interaction/KLEventBehavior.h"
#include "shared/interaction/KLShapeObjectCreator.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// A crop-like tool: its session runs the rectangle creator.
class RectangleActionCreator : public KLBaseEventActionToolCreator
{
public:
    std::shared_ptr<TestPanel> panel = std::make_shared<TestPanel>(QVariantMap { { QStringLiteral("kShapeTypeKey"), 0 } });

    void beginEventHandler() override
    {
        // The base runs first, so the tool is activated in the session that belongs to this push
        // and not in an earlier one.
        KLBaseEventActionToolCreator::beginEventHandler();
        toolsSessionManager()->activateTool(
            std::make_shared<KLAnnotationTool>(QStringLiteral("1013"), std::make_shared<KLShapeObjectCreator>(), panel));
    }
};

// Keeps the default identifier of its base, by which the last test looks it up.
class CountingBehavior : public KLEventBehavior
{
public:
    int begins = 0;
    void beginEventHandler() override { ++begins; }
};

class EventActionTool : public ::testing::Test
{
protected:
    EventActionTool()
    {
        // Added before the activation, because that is what begins the nested session and so the
        // behaviour.
        creator->addBehavior(behavior);
        fixture.session->activateTool(std::make_shared<KLEventActionTool>(QStringLiteral("1013"), creator, nullptr));
    }

    SessionFixture fixture;
    std::shared_ptr<RectangleActionCreator> creator = std::make_shared<RectangleActionCreator>();
    std::shared_ptr<CountingBehavior> behavior = std::make_shared<CountingBehavior>();
};

TEST_F(EventActionTool, MakesItsObjectsInASessionOfItsOwnOnTheDocumentsUndo)
{
    const auto nested = creator->toolsSessionManager();
    ASSERT_TRUE(nested);
    // The nested session is its own container, which keeps its objects apart from the document's
    // annotations.
    EXPECT_EQ(nested->annotationsContainer(), nested.get());
    EXPECT_EQ(behavior->begins, 1);

    fixture.drag({ 100, 100 }, { 200, 150 });
    ASSERT_EQ(creator->toolObjects().size(), 1);
    EXPECT_EQ(creator->toolObjects().first()->transformedPath().bounds(), QRectF(100, 100, 100, 50))
        << "the nested session translates nothing again";
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    SessionFixture::endPass();

    // Undone through the outer session, although the object was made in the nested one.
    fixture.session->performUndo();
    EXPECT_TRUE(creator->toolObjects().isEmpty());
}

TEST_F(EventActionTool, DrawsWhatItIsCreatingAndKnowsWhenThereIsNothing)
{
    EXPECT_EQ(creator->toolPendingObject(), nullptr) << "the selection handler has none";
    fixture.press({ 100, 100 });
    fixture.dragTo({ 150, 150 });
    // The object is pending only between press and release; afterwards it counts among the tool's
    // objects.
    EXPECT_TRUE(creator->toolPendingObject());
    fixture.release({ 150, 150 });
    EXPECT_EQ(creator->toolPendingObject(), nullptr);
}

TEST_F(EventActionTool, EveryPushStartsAFreshSessionWithTheSameBehaviours)
{
    // Held on purpose: the old session stays alive after the pop, so its state can be read and the
    // new one cannot reuse its address, which keeps the comparison below meaningful.
    const auto first = creator->toolsSessionManager();
    fixture.session->cleanupActiveTool();
    EXPECT_EQ(first->eventManager(), nullptr) << "ended when popped";
    fixture.session->activateTool(std::make_shared<KLEventActionTool>(QStringLiteral("1013"), creator, nullptr));
    EXPECT_NE(creator->toolsSessionManager(), first);
    EXPECT_EQ(creator->toolsSessionManager()->behaviorWithId(QStringLiteral("KLEventBehavior")), behavior);
    // The same behaviour object is carried over and begun again, once for each push.
    EXPECT_EQ(behavior->begins, 2);
}

} // namespace
