/*
 * Tests the outline that stacks a panel's sections, and the shape panel's controls that switch one
 * another on and off. The first test drives a bare outline with two empty widgets. The others work
 * on a new shape panel each, change it through its controls or methods, and read back control
 * states, stored values and posted notifications.
 */
#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShapePropertiesHandler.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"

#include "platform/foundation/NotificationCenter.h"

#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace inspectorstest;

// Rows of 222 points at x 0, a separator under every section but the last,
// and clicks on the outline itself that change nothing.
TEST(PropertyOutline, LaysOutSectionsWithSeparatorsBetweenThem)
{
    KLPropertyOutlineView outline;
    // The outline keeps the section views it shows.
    auto *first = new QWidget;
    auto *second = new QWidget;
    // Set before the sections are expanded, so that the outline can ask for the view of each row.
    // The node's name decides which widget it gets.
    outline.setViewForItem([&](const KLPropertyNode &node) { return node.name == u"One" ? first : second; });
    outline.setSections({ KLPropertyNode::section(QStringLiteral("One"), 80), KLPropertyNode::section(QStringLiteral("Two"), 60) });
    outline.expandItem(0);
    outline.expandItem(1);
    EXPECT_TRUE(outline.hasSeparator(0));
    EXPECT_FALSE(outline.hasSeparator(1));
    EXPECT_EQ(outline.dataRowRect(0).x(), 0);
    EXPECT_EQ(outline.dataRowRect(0).width(), KLPropertyOutlineView::kWidth);
    EXPECT_EQ(outline.dataRowRect(0).height(), 80);
    // The first row is 80 high and gives 20 to its separator, which leaves 60 for the view. The
    // second is the last section, has no separator and keeps its full 60.
    EXPECT_EQ(first->height(), 60) << "the separator keeps its 20 points";
    EXPECT_EQ(second->height(), 60);

    QTest::mouseClick(&outline, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_TRUE(outline.isItemExpanded(0));
    // With one section shown, section 0 becomes the last one and loses its separator, and the row
    // of the hidden section is empty.
    outline.setVisibleSectionCount(1);
    EXPECT_FALSE(outline.hasSeparator(0)) << "the last shown section has none";
    EXPECT_TRUE(outline.dataRowRect(1).isEmpty());
}

// Builds a new store and panel for each test, so no test sees the values another one set.
class ShapePanel : public testing::Test
{
protected:
    // Must stay above the panel: members are initialized in this order, and makePanel() runs in
    // the initializer of the next one.
    StoreInstalled store;
    std::shared_ptr<KLShapePropertiesHandler> panel
        = makePanel<KLShapePropertiesHandler>(QStringLiteral("KLShapePropertiesHandler"));
};

TEST_F(ShapePanel, AZeroWidthSwitchesTheStrokeColourAndStyleOff)
{
    panel->propertiesView();
    // The change goes through the slider, so the test also covers its connection to the panel.
    // Button type 0 is the stroke colour.
    panel->strokeControls()->widthSlider()->setValue(0);
    EXPECT_FALSE(panel->strokeControls()->styleButton()->isEnabled());
    EXPECT_FALSE(panel->colorController().buttonForType(0)->isEnabled());
    panel->strokeControls()->widthSlider()->setValue(3);
    EXPECT_TRUE(panel->strokeControls()->styleButton()->isEnabled());
    EXPECT_TRUE(panel->colorController().buttonForType(0)->isEnabled());
}

// The regular polygon shows its sides while no shape is selected; a change
// of the count is posted for the shape tool.
TEST_F(ShapePanel, TheRegularPolygonsSidesArePosted)
{
    // Declared before the observer, because the callback writes into it by reference and it has to
    // live longer.
    QList<int> posted;
    const platform::ObserverToken sides = platform::NotificationCenter::defaultCenter().addObserver(
        kKLPolygonSideDidUpdateNotification,
        [&](const platform::Notification &notification) { posted.append(notification.userInfo.value(kPolygonSides).toInt()); });
    panel->propertiesView();
    EXPECT_FALSE(panel->isSidesViewShown());
    panel->changeShape(KLShapePropertiesHandler::kRegularPolygon);
    EXPECT_TRUE(panel->isSidesViewShown());
    // Looked up after the polygon has been chosen, when the sides view is shown.
    auto *stepper = panel->propertiesView()->findChild<QSpinBox *>();
    ASSERT_TRUE(stepper);
    stepper->setValue(7);
    EXPECT_EQ(posted.last(), 7);
    // QSpinBox moves a value outside its range to the nearest limit, so 11 becomes 10 and the 7
    // doesn't stay.
    stepper->setValue(11);
    EXPECT_EQ(stepper->value(), 10) << "3 to 10 sides";
    panel->changeShape(2);
    EXPECT_FALSE(panel->isSidesViewShown());
    EXPECT_EQ(panel->value(kShapeTypeKey).toLongLong(), 2);
}

TEST_F(ShapePanel, AStoredToolOnlyShapeShowsTheRoundedRectangle)
{
    panel->setValue(kShapeTypeKey, 7);
    // Replaces the stored 7 with 1 in the panel's value itself, not just in what the view shows.
    panel->updateViewWithSelectionTool();
    EXPECT_EQ(panel->value(kShapeTypeKey).toLongLong(), 1);
}

} // namespace
