/*
 * Drives the tool palette between its neighbours: a session that supplies the selection, a
 * delegate that hands out a panel for each tool id, and the notification centre, through which
 * tool actions go out and requests to activate a tool come in. A change of tool or of selection
 * decides which panel's view the palette displays, and the tests compare that view with the one of
 * the panel they expect. Further tests place the palette in containers of changing height, click
 * through the shipped tools and look at the tabs.
 */
#include "app/inspectors/KLArrowPropertiesHandler.h"
#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLPalletteUIController.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"
#include "app/inspectors/KLShapePropertiesHandler.h"

#include "CreatorTestSupport.h"
#include "InspectorsTestSupport.h"
#include "ShippedToolList.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/NotificationCenter.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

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
    // The ids of the tools the palette reported, in the order they came.
    QList<qint64> toolNotices;

    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const override
    {
        return selection;
    }
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 toolId) const override
    {
        // An id without a panel gives a null pointer, since value() answers a default for a
        // missing key.
        return panels.value(toolId);
    }
    void didChangePalletteToolSelection(qint64 toolId) override { toolNotices.append(toolId); }
};

class Pallette : public testing::Test
{
protected:
    Pallette()
    {
        // The fixture's session is the selection the palette asks for, so fixture.select() in a
        // test is enough to change what the palette sees.
        editor.selection = fixture.session;
        editor.panels.insert(1008, arrowPanel);
        editor.panels.insert(1001, shapePanel);
        arrowPanel->setSelectionContainer(fixture.session);
    }

    // Declared before the observer that appends to it, so that it is built first and destroyed
    // last.
    QStringList engineActions;
    // The observer is in place before a test's body runs, so it also records the actions that the
    // controller's constructor sets off.
    platform::ObserverToken actions = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolDidExecuteNotification,
        [this](const platform::Notification &notification) { engineActions.append(notification.userInfo.value(kKLToolActionIdKey).toString()); });
    // Members are built top down, so the panels further below are made with the defaults store
    // already installed.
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
    KLPalletteUIController pallette(nullptr, &editor, std::make_shared<KLCommonPropertiesHandler>());
    // Constructing the controller runs these three actions by itself. The list is cleared
    // afterwards, so that the next check sees the change of tool alone.
    EXPECT_EQ(engineActions, (QStringList { "3006", "3008", "3006" })) << "no document: no tool";
    engineActions.clear();

    EXPECT_FALSE(pallette.toolSet()->button(1008)->isEnabled()) << "no document: no tools";
    // The button is disabled without a document, but this call does not go through the button and
    // still changes the tool.
    pallette.changePalleteTools(1008);
    EXPECT_EQ(engineActions, QStringList { "1008" });
    EXPECT_EQ(pallette.activePalletteToolType(), 1008);
    EXPECT_EQ(pallette.displayedPropertiesView(), arrowPanel->propertiesView());
    EXPECT_EQ(editor.toolNotices.last(), 1008);

    // The value goes to the panel alone. It is found in the shared defaults further down because
    // the change to 1001 saves the panel being left.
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

    // Other code can ask for a tool by this notification, with the tool's id in its user info. The
    // palette has to act before post() returns, as the check follows at once.
    platform::NotificationCenter::defaultCenter().post(kActivateToolActionNotification, nullptr,
                                                       { { kActivateToolActionType, 1008 } });
    EXPECT_EQ(pallette.activePalletteToolType(), 1008);
}

TEST_F(Pallette, TheSelectionChoosesTheToolsPanelOrTheCommonPanel)
{
    const auto common = std::make_shared<KLCommonPropertiesHandler>();
    KLPalletteUIController pallette(nullptr, &editor, common);
    const auto first = fixture.addRectangle({ 10, 10, 50, 50 });
    const auto second = fixture.addRectangle({ 100, 10, 50, 50 });
    // The tool id on an object leads to its panel: the delegate has the shape panel under 1001.
    first->setToolId(QStringLiteral("1001"));
    second->setToolId(QStringLiteral("1001"));

    fixture.select({ first });
    EXPECT_EQ(pallette.activePalletteToolType(), 1001) << "one object of another tool switches the tool";
    EXPECT_EQ(pallette.displayedPropertiesView(), shapePanel->propertiesView());

    // Both objects belong to tool 1001, and still the common panel replaces the shape panel: with
    // more than one object selected, a shared tool does not count.
    fixture.select({ first, second });
    EXPECT_EQ(pallette.displayedPropertiesView(), common->propertiesView());
    // Both objects are rectangles, so the tags of the first serve for the pair.
    EXPECT_EQ(common->displayedViewsTags(), first->objectStyleTags());

    // The arrow tool is chosen while the two rectangles are still selected. Emptying the selection
    // then has to bring back the arrow's panel, neither the common one nor that of the objects'
    // tool.
    pallette.triggerToolAction(1008);
    fixture.select({});
    EXPECT_EQ(pallette.displayedPropertiesView(), arrowPanel->propertiesView()) << "the drawing tool's panel returns";
}

// The view's rectangle in the palette's coordinates, which makes widgets at different depths
// comparable. The view has to be a descendant of the palette, as mapTo() requires.
static QRect frameIn(const QWidget *palette, const QWidget *view)
{
    return QRect(view->mapTo(palette, QPoint(0, 0)), view->size());
}

// The palette is pinned to its container at the side bar's margins: its
// height follows the container's, at once or after the slide, never below
// what its tabs and tools need; the tabs, the tools and the panel keep
// their order down the palette.
TEST_F(Pallette, FollowsItsContainersHeightWithEverythingInItsPlace)
{
    const int margins = int(KLValue::sideBarTopMargin() + KLValue::sideBarBottomMargin());
    for (const bool animated : { false, true }) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        QWidget window;
        auto *container = new QWidget(&window);
        container->resize(300, 260);
        window.show();
        KLPalletteUIController pallette(nullptr, &editor, std::make_shared<KLCommonPropertiesHandler>());
        // Set by the completion callback. An animated placement ends later, in the event loop, so
        // both passes wait for the flag before they measure anything.
        bool placed = false;
        pallette.addToContainerView(
            container, 0, animated, [&placed] { placed = true; }, true);
        ASSERT_TRUE(testsupport::processEventsUntil([&placed] { return placed; }));
        pallette.changePalleteTools(1008);
        QWidget *view = pallette.getPalleteView();
        const QWidget *tab = view->findChild<QWidget *>(QStringLiteral("tab0"));
        const QWidget *panel = pallette.displayedPropertiesView();
        ASSERT_TRUE(tab && panel);
        const QWidget *tabs = tab->parentWidget();
        const QWidget *tools = pallette.toolSet()->button(1008)->parentWidget();
        // QRect::bottom() is the last row inside the rectangle: tabs at 0 with a height of 30 have
        // the bottom 29. Adding 1 gives the first row below them, and the tools' height then gives
        // the room that both need.
        const int toolsEnd = frameIn(view, tabs).bottom() + 1 + tools->height();

        // The heights go up and down, so the palette also has to recover from a container of 60
        // when it grows to 700.
        for (const int height : { 260, 1000, 60, 700 }) {
            SCOPED_TRACE(height);
            container->resize(300, height);
            EXPECT_EQ(view->y(), int(KLValue::sideBarTopMargin()));
            // With enough room the palette fills the container between the margins exactly. With
            // less it stops shrinking and reaches past the lower margin, so that the tabs and
            // tools still fit.
            if (height - margins > toolsEnd)
                EXPECT_EQ(view->height(), height - margins);
            else
                EXPECT_GT(view->height(), toolsEnd) << "shorter than its tabs and tools";
            // A layout moves its children when a posted LayoutRequest arrives. Delivering these
            // now puts the widgets in place before their frames are read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QRect tabFrame = frameIn(view, tabs);
            const QRect toolFrame = frameIn(view, tools);
            EXPECT_GE(tabFrame.top(), 0);
            EXPECT_LT(tabFrame.bottom(), toolFrame.top()) << "the tools lie over the tabs";
            EXPECT_LE(toolFrame.bottom(), view->height());
            EXPECT_LT(toolFrame.bottom(), frameIn(view, panel).top()) << "the panel lies over the tools";
        }

        // Placed in another container, it follows that one only.
        auto *other = new QWidget(&window);
        other->resize(300, 800);
        other->show();
        pallette.addToContainerView(other, 0, false, {}, false);
        // The former container is resized after the move: a palette still following it would now
        // be 500 less the margins high, not 800 less the margins.
        container->resize(300, 500);
        EXPECT_EQ(view->height(), 800 - margins);
        other->resize(300, 600);
        EXPECT_EQ(view->height(), 600 - margins);
        // Taken out of its container, it keeps its height.
        view->setParent(nullptr);
        // Had the palette kept following its last container, its height would now be 900 less the
        // margins.
        other->resize(300, 900);
        EXPECT_EQ(view->height(), 600 - margins);
    }
}

TEST_F(Pallette, ALockedSelectionShowsThePanelDisabled)
{
    KLPalletteUIController pallette(nullptr, &editor, std::make_shared<KLCommonPropertiesHandler>());
    const auto shape = fixture.addRectangle({ 10, 10, 50, 50 });
    shape->setToolId(QStringLiteral("1001"));
    // The lock is set before the selection, so the shape panel meets an object that is locked
    // already.
    shape->setLockState(true);
    fixture.select({ shape });
    EXPECT_TRUE(shapePanel->annotationIsLocked());
    EXPECT_FALSE(shapePanel->fillStylePopUp()->isEnabled());
}

// Every tool the program ships has its button in the matrix, with its
// picture, enabled for an image; choosing it shows the tool's own panel.
TEST_F(Pallette, EveryShippedToolHasAButtonThatShowsItsPanel)
{
    const QList<ShippedTool> tools = shippedTools();
    // With an empty table the loops below would check nothing and the test would pass.
    ASSERT_FALSE(tools.isEmpty()) << "the bundle's tool table";
    for (const ShippedTool &tool : tools) {
        const auto panel = makePanel<KLPropertiesPanel>(tool.panelClass);
        ASSERT_TRUE(panel) << qPrintable(tool.panelClass);
        // A panel the fixture registered under the same id is replaced, so the lookup further down
        // finds the one made here.
        editor.panels.insert(tool.actionId.toLongLong(), panel);
    }
    const ActiveImageDocument image;
    KLPalletteUIController pallette(image.document, &editor, std::make_shared<KLCommonPropertiesHandler>());
    QWidget window;
    pallette.addToContainerView(&window, 0, false, {}, true);
    window.resize(260, 900);
    window.show();
    // Goes by the matrix's own cells and not by the shipped tools, so a missing picture is found
    // even in a cell that belongs to no shipped tool.
    for (const KLPalletteUIController::ToolCell &cell : KLPalletteUIController::toolCells())
        EXPECT_FALSE(pallette.toolSet()->button(int(cell.actionId))->icon().isNull()) << qPrintable(cell.imageName);
    for (const ShippedTool &tool : tools) {
        SCOPED_TRACE(qPrintable(tool.actionId));
        auto *button = qobject_cast<QToolButton *>(pallette.toolSet()->button(int(tool.actionId.toLongLong())));
        ASSERT_TRUE(button) << "no button for the tool";
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(button->icon().isNull()) << "the button shows the tool's picture";
        EXPECT_FALSE(button->toolTip().isEmpty());
        // click() does nothing on a disabled button, so the check above tells a disabled button
        // from one that has no effect.
        button->click();
        EXPECT_EQ(pallette.activePalletteToolType(), tool.actionId.toLongLong());
        EXPECT_TRUE(button->isChecked());
        ASSERT_TRUE(pallette.displayedPropertiesView());
        EXPECT_EQ(pallette.displayedPropertiesView(),
                  std::dynamic_pointer_cast<KLPropertiesPanel>(editor.panels.value(tool.actionId.toLongLong()))->propertiesView());
        EXPECT_TRUE(pallette.displayedPropertiesView()->isVisible());
    }

    // Photographs for a look: the pencil's and the stamp's panels, in the
    // desktop's palette and in a dark one.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    for (const bool darkPalette : { false, true }) {
        // A default QPalette brings back the application's own colours for the light pictures.
        window.setPalette(darkPalette ? dark : QPalette());
        for (const int tool : { 1006, 1011 }) {
            pallette.toolSet()->button(tool)->click();
            const QString name = QStringLiteral("tests/app/inspectors/palette-%1-%2.png")
                                     .arg(tool)
                                     .arg(darkPalette ? QStringLiteral("dark") : QStringLiteral("light"));
            // Two tools in two palettes give four pictures, such as palette-1006-light.png. No
            // check depends on them.
            pallette.getPalleteView()->grab().save(testsupport::buildPath(name));
        }
    }
}

// No effect ships, so the palette offers no Effects tab to open.
TEST_F(Pallette, ShowsNoEffectsTabWhileNoEffectShips)
{
    KLPalletteUIController pallette(nullptr, &editor, std::make_shared<KLCommonPropertiesHandler>());
    QWidget window;
    pallette.addToContainerView(&window, 0, false, {}, true);
    // isVisible() is false as long as a parent is hidden. Without this line the Effects tab would
    // pass for the wrong reason, and the check of tab0 would fail.
    window.show();
    // findChild() finds hidden widgets too: the tab exists, and its visibility alone tells whether
    // it is offered.
    const QWidget *effects = pallette.getPalleteView()->findChild<QWidget *>(QStringLiteral("tab1"));
    ASSERT_TRUE(effects);
    EXPECT_FALSE(effects->isVisible());
    EXPECT_TRUE(pallette.getPalleteView()->findChild<QWidget *>(QStringLiteral("tab0"))->isVisible());
}

} // namespace
