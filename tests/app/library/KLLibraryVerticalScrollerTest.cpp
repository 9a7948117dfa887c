#include "app/library/KLLibraryVerticalScroller.h"

#include "testsupport/WidgetImage.h"

#include <gtest/gtest.h>

namespace {

// The knob covers a quarter of the slot, at the top.
void setUp(KLLibraryVerticalScroller &scroller, int length)
{
    scroller.setRange(0, 300);
    scroller.setPageStep(100);
    scroller.setValue(0);
    scroller.resize(int(scroller.scrollerWidth()), length);
}

TEST(KLLibraryVerticalScroller, DrawsTheKnobOverTheOrganizerSlot)
{
    KLLibraryVerticalScroller scroller(nullptr);
    setUp(scroller, 200);
    const QRectF knob = scroller.rectForPart(platform::Scroller::Knob);
    ASSERT_GT(knob.height(), knob.width());
    const QImage image = widgetImage(scroller);
    const QPoint inKnob = knob.center().toPoint();
    // Offscreen the window is not the active one: the dimmed knob.
    EXPECT_EQ(image.pixelColor(inKnob), QColor(0x5a, 0x5a, 0x5a));
    // Below the knob the slot picture, dark, over the grey slot.
    const QColor slot = image.pixelColor(inKnob.x(), int(knob.y() + knob.height()) + 20);
    EXPECT_LT(slot.lightness(), 60);
}

TEST(KLLibraryVerticalScroller, AKnobNoLongerThanWideLeavesTheSlotGrey)
{
    KLLibraryVerticalScroller scroller(nullptr);
    setUp(scroller, 40); // the arrows' place leaves a slot shorter than the shortest knob
    const QRectF knob = scroller.rectForPart(platform::Scroller::Knob);
    ASSERT_LE(knob.height(), knob.width());
    const QImage image = widgetImage(scroller);
    EXPECT_EQ(image.pixelColor(7, 3), QColor(174, 174, 174)); // grey 0.682
}

} // namespace
