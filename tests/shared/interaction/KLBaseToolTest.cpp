/*
 * Checks how a tool comes by its creator and its settings panel: built from class names, left out
 * when the names match no class, or handed over ready made. Building from names links the two both
 * ways, while ready-made objects are linked from creator to panel only. LinkedPanel makes the
 * second direction visible by keeping the handler it is told about.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLShapeObjectCreator.h"

#include "platform/foundation/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// A panel that remembers the creator it was given.
class LinkedPanel : public TestPanel
{
public:
    // Held weakly, so the panel does not keep its creator alive; reading it through lock() needs
    // another owner, such as the test's own pointer.
    std::weak_ptr<KLBaseEventHandler> creator;
    void setCreator(const std::weak_ptr<KLBaseEventHandler> &handler) override { creator = handler; }
};

// Makes the class reachable by its name; without this the text "LinkedPanel" given to the tool
// would find nothing to build.
PLATFORM_REGISTER_CLASS(KLPropertiesHandler, LinkedPanel, "LinkedPanel");

TEST(Tools, AreBuiltFromTheClassNamesOfTheToolTableAndWiredEachWay)
{
    SessionFixture fixture;
    KLAnnotationTool tool(QStringLiteral("1001"), QStringLiteral("KLShapeObjectCreator"), QStringLiteral("LinkedPanel"),
                          QStringLiteral("S1"), fixture.session, fixture.session);
    EXPECT_EQ(tool.actionID(), "1001");
    EXPECT_FALSE(tool.toolImage().isNull());
    const auto creator = std::dynamic_pointer_cast<KLShapeObjectCreator>(tool.getCreator());
    ASSERT_TRUE(creator);
    const auto panel = std::dynamic_pointer_cast<LinkedPanel>(tool.getPropertiesController());
    ASSERT_TRUE(panel);
    EXPECT_EQ(creator->propertiesHandler(), panel);
    EXPECT_EQ(panel->creator.lock(), creator);
    EXPECT_EQ(creator->datasource(), std::shared_ptr<KLEventHandlerDatasource>(fixture.session));
}

TEST(Tools, NamesOfNoClassLeaveTheToolWithoutThem)
{
    KLEventActionTool tool(QStringLiteral("1013"), QStringLiteral("NoSuchCreator"), QStringLiteral("NoSuchPanel"),
                           QStringLiteral("NoSuchImage"), nullptr, nullptr);
    // An unknown name yields null and not a failed construction, so whoever asks a tool for these
    // must be ready for null.
    EXPECT_EQ(tool.getCreator(), nullptr);
    EXPECT_EQ(tool.getPropertiesController(), nullptr);
    EXPECT_TRUE(tool.toolImage().isNull());

    KLBaseTool bare(QStringLiteral("700"), std::shared_ptr<KLPropertiesHandler>(), QString());
    EXPECT_EQ(bare.getCreator(), nullptr);
    EXPECT_EQ(bare.actionID(), "700");
}

TEST(Tools, ABuiltCreatorKeepsItsLinksAndGetsThePanel)
{
    auto creator = std::make_shared<KLShapeObjectCreator>();
    auto panel = std::make_shared<LinkedPanel>();
    KLAnnotationTool tool(QStringLiteral("1001"), creator, panel);
    EXPECT_TRUE(tool.toolImage().isNull());
    EXPECT_EQ(creator->propertiesHandler(), panel);
    EXPECT_TRUE(panel->creator.expired()) << "not told the creator";
}

} // namespace
