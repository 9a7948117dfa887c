/*
 * Adds constraints between views through the layout services, then checks their constants and the
 * frames that follow when the container or a constant changes. Frames have their origin at the
 * bottom left, with y growing upwards, while the constants for top, bottom and vertical centre
 * count downwards. That is why an item 20 points above the container's bottom has a bottom
 * constant of -20.
 */
#include "shared/ui/NSLayoutConstraintServices.h"
#include "shared/ui/NSViewServices.h"

#include "platform/ui/View.h"

#include <gtest/gtest.h>

using platform::LayoutAttribute;
using platform::View;

namespace {

// The first match wins, so this suits lists in which an attribute occurs once. A missing attribute
// is recorded as a failure before 0 is returned, so a test that expects 0 cannot pass by accident.
double constantOf(const std::vector<platform::LayoutConstraintPtr> &constraints, LayoutAttribute attribute)
{
    for (const auto &constraint : constraints)
        if (constraint->firstAttribute() == attribute)
            return constraint->constant();
    ADD_FAILURE() << "no constraint of attribute " << int(attribute);
    return 0;
}

} // namespace

TEST(NSLayoutConstraintServices, FreezesAnItemAtItsPlaceAndStretchesItWithTheContainer)
{
    View container;
    container.resize(400, 300);
    auto *item = new View;
    container.addSubview(item);
    item->setFrame(QRectF(10, 20, 100, 30));
    NSLayoutConstraintServices::addConstraintwithItem(item, &container);

    const auto constraints = NSLayoutConstraintServices::constraintsOfItem(&container, item);
    ASSERT_EQ(constraints.size(), 4u);
    // The constants come from the frame: trailing is 10 + 100 - 400 = -290 and top is 300 - 20 -
    // 30 = 250.
    EXPECT_EQ(constantOf(constraints, LayoutAttribute::Leading), 10);
    EXPECT_EQ(constantOf(constraints, LayoutAttribute::Trailing), -290);
    EXPECT_EQ(constantOf(constraints, LayoutAttribute::Top), 250);
    EXPECT_EQ(constantOf(constraints, LayoutAttribute::Bottom), -20);
    // Adding the constraints must not move the item by itself.
    EXPECT_EQ(item->frame(), QRectF(10, 20, 100, 30));

    // Every edge keeps its distance from the same edge of the container.
    container.show();
    container.resize(500, 350);
    // The origin stays, and the size takes up the growth: 500 - 10 - 290 = 200 wide and 350 - 20 -
    // 250 = 80 high.
    EXPECT_EQ(item->frame(), QRectF(10, 20, 200, 80));
}

TEST(NSLayoutConstraintServices, CentreConstraintsKeepTheItemsOffsetFromTheCentre)
{
    View container;
    container.resize(400, 300);
    auto *centred = new View;
    auto *offCentre = new View;
    container.addSubview(centred);
    container.addSubview(offCentre);
    centred->setFrame(QRectF(150, 100, 100, 100));
    offCentre->setFrame(QRectF(10, 20, 40, 20));
    NSLayoutConstraintServices::addCenterConstraintsForItem(centred, &container);
    NSLayoutConstraintServices::addCenterConstraintsForItem(offCentre, &container);
    const auto forCentred = NSLayoutConstraintServices::constraintsOfItem(&container, centred);
    // The item's centre is at 150 + 50 = 200 and 100 + 50 = 150, just half of 400 and 300, so both
    // offsets are 0.
    EXPECT_EQ(constantOf(forCentred, LayoutAttribute::CenterX), 0);
    EXPECT_EQ(constantOf(forCentred, LayoutAttribute::CenterY), 0);

    container.show();
    container.resize(600, 500);
    EXPECT_EQ(centred->frame(), QRectF(250, 200, 100, 100));
    // Its centre stays 170 points left of and 120 below the container's.
    EXPECT_EQ(offCentre->frame(), QRectF(110, 120, 40, 20));
}

TEST(NSLayoutConstraintServices, TheDictionaryFormsGiveTheConstraintsACallerMayChange)
{
    View container;
    container.resize(300, 200);
    auto *bar = new View;
    container.addSubview(bar);
    bar->setFrame(QRectF(0, 0, 300, 40));
    const auto constraints = NSLayoutConstraintServices::addBottomHeightFixedConstraintWithItem(bar, &container);
    ASSERT_TRUE(constraints.contains(QStringLiteral("Bottom")));
    ASSERT_TRUE(constraints.contains(QStringLiteral("Height")));
    // The dictionary holds the constraints in force and not copies, so a changed constant shows in
    // the next layout.
    constraints.value(QStringLiteral("Height"))->setConstant(60);
    // As the constant counts downwards, -10 lifts the bar 10 points off the container's bottom.
    constraints.value(QStringLiteral("Bottom"))->setConstant(-10);
    container.layoutSubtreeIfNeeded();
    EXPECT_EQ(bar->frame(), QRectF(0, 10, 300, 60));

    // A null item is accepted and gives an empty dictionary, so a caller has to check for a key
    // before using its value.
    EXPECT_TRUE(NSLayoutConstraintServices::addBottomTopFixedConstraintWithItem(nullptr, &container).isEmpty());
}

TEST(NSLayoutConstraintServices, ABorderViewFramesItsNeighbourOnePointLargerOnEverySide)
{
    View container;
    container.resize(300, 200);
    auto *field = new View;
    auto *border = new View;
    container.addSubview(field);
    container.addSubview(border);
    field->setFrame(QRectF(40, 50, 120, 24));
    NSLayoutConstraintServices::addConstraintForView(border, field, 0, 0);
    // One point out on each side moves the origin from (40, 50) to (39, 49) and adds 2 to both the
    // width and the height.
    EXPECT_EQ(border->frame(), QRectF(39, 49, 122, 26));

    // A line along the bottom of another view.
    auto *line = new View;
    field->addSubview(line);
    NSLayoutConstraintServices::addLeadingTrailingBottomHeightContraintBetView(line, field);
    field->layoutSubtreeIfNeeded();
    // The frame is in the field's own coordinates, where y = 0 is the bottom edge; the line is 1
    // point high and as wide as the field.
    EXPECT_EQ(line->frame(), QRectF(0, 0, 120, 1));
}

TEST(NSLayoutConstraintServices, FindsNoConstraintsOfAnUnrelatedViewAndAViewInNoWindowHasScaleOne)
{
    View container;
    View other;
    EXPECT_TRUE(NSLayoutConstraintServices::constraintsOfItem(&container, &other).empty());
    EXPECT_EQ(NSViewServices::scaleFactorOfView(&other), 1.0);
    // Null is answered like a view in no window.
    EXPECT_EQ(NSViewServices::scaleFactorOfView(nullptr), 1.0);
}
