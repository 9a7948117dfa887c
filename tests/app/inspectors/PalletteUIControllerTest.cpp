#include "app/inspectors/KLArrowPropertiesHandler.h"
#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLPalletteUIController.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"
#include "app/inspectors/KLShapePropertiesHandler.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/NotificationCenter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QHash>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;
using namespace inspectorstest;

// The editor around the palette: the session's selection and a panel per tool.
class Editor : public KLPalletteUIControllerDelegate
{
public:
    std::shared_ptr<KLAnnotationSelectionContainerInterface> selection;
    QHash<qint64, std::shared_ptr<KLPropertiesHandler>> panels;
    QList<qint64> toolNotices;

    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const override
    {
        return selection;
    }
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 toolId) const override
    {
        return panels.value(toolId);
    }
    void didChangePalletteToolSelection(qint64 toolId) override { toolNotices.append(toolId); }
};

class Pallette : public testing::Test
{
protected:
    Pallette()
    {
        editor.selection = fixture.session;
        editor.panels.insert(1008, arrowPanel);
        editor.panels.insert(1001, shapePanel);
        arrowPanel->setSelectionContainer(fixture.session);
    }

    QStringList engineActions;
    platform::ObserverToken actions = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolDidExecuteNotification,
        [this](const platform::Notification &notification) { engineActions.append(notification.userInfo.value(kKLToolActionIdKey).toString()); });
    StoreInstalled store;
    SessionFixture fixture;
    Editor editor;
    std::shared_ptr<KLArrowPropertiesHandler> arrowPanel
        = makePanel<KLArrowPropertiesHandler>(QStringLiteral("KLArrowPropertiesHandler"));
    std::shared_ptr<KLShapePropertiesHandler> shapePanel
        = makePanel<KLShapePropertiesHandler>(QStringLiteral("KLShapePropertiesHandler"));
};

TEST_F(Pallette, AToolClickIsAnEngineActionAndShowsTheToolsPanel)
{
    KLPalletteUIController pallette(nullptr, &editor);
    EXPECT_EQ(engineActions, (QStringList { "3006", "3008", "3006" })) << "no document: no tool";
    engineActions.clear();

    EXPECT_FALSE(pallette.toolSet()->button(1008)->isEnabled()) << "no document: no tools";
    pallette.changePalleteTools(1008);
    EXPECT_EQ(engineActions, QStringList { "1008" });
    EXPECT_EQ(pallette.activePalletteToolType(), 1008);
    EXPECT_EQ(pallette.displayedPropertiesView(), arrowPanel->propertiesView());
    EXPECT_EQ(editor.toolNotices.last(), 1008);

    arrowPanel->setValue(kStrokeWidthKey, 23);
    pallette.changePalleteTools(1001);
    EXPECT_EQ(pallette.displayedPropertiesView(), shapePanel->propertiesView());
    EXPECT_EQ(KLPropertiesManager::sharedPropertiesForKeyPath(arrowPanel->propertiesKeyPath())
                  .value(kStrokeWidthKey)
                  .toLongLong(),
              23)
        << "leaving a tool saves its panel";

    engineActions.clear();
    pallette.changePalleteTools(1001);
    EXPECT_TRUE(engineActions.isEmpty()) << "the active tool again changes nothing";
    EXPECT_TRUE(pallette.toolSet()->button(1001)->isChecked());

    platform::NotificationCenter::defaultCenter().post(kActivateToolActionNotification, nullptr,
                                                       { { kActivateToolActionType, 1008 } });
    EXPECT_EQ(pallette.activePalletteToolType(), 1008);
}

TEST_F(Pallette, TheSelectionChoosesTheToolsPanelOrTheCommonPanel)
{
    KLPalletteUIController pallette(nullptr, &editor);
    const auto first = fixture.addRectangle({ 10, 10, 50, 50 });
    const auto second = fixture.addRectangle({ 100, 10, 50, 50 });
    first->setToolId(QStringLiteral("1001"));
    second->setToolId(QStringLiteral("1001"));

    fixture.select({ first });
    EXPECT_EQ(pallette.activePalletteToolType(), 1001) << "one object of another tool switches the tool";
    EXPECT_EQ(pallette.displayedPropertiesView(), shapePanel->propertiesView());

    fixture.select({ first, second });
    const auto common = KLCommonPropertiesHandler::sharedCommonPropertiesHandler();
    EXPECT_EQ(pallette.displayedPropertiesView(), common->propertiesView());
    EXPECT_EQ(common->displayedViewsTags(), first->objectStyleTags());

    pallette.triggerToolAction(1008);
    fixture.select({});
    EXPECT_EQ(pallette.displayedPropertiesView(), arrowPanel->propertiesView()) << "the drawing tool's panel returns";
}

TEST_F(Pallette, ALockedSelectionShowsThePanelDisabled)
{
    KLPalletteUIController pallette(nullptr, &editor);
    const auto shape = fixture.addRectangle({ 10, 10, 50, 50 });
    shape->setToolId(QStringLiteral("1001"));
    shape->setLockState(true);
    fixture.select({ shape });
    EXPECT_TRUE(shapePanel->annotationIsLocked());
    EXPECT_FALSE(shapePanel->fillStylePopUp()->isEnabled());
}

} // namespace
