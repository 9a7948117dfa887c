/*
 * Renders sliders and compares pixels on both sides of the knob, on the knob and at the bar's
 * edge, for enabled and disabled controls. The cell tests share the slider helper, which puts a
 * cell into a platform slider of known size and range, so the same sample points serve different
 * cells. KLSlider and KLSliderView are tested directly: one for mouse tracking and the place of
 * its pictures, the other for the rectangles it derives.
 */
#include "ControlTesting.h"
#include "shared/ui/KLFillSliderCell.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLSlider.h"
#include "shared/ui/KLSliderCell.h"
#include "shared/ui/KLSliderView.h"
#include "shared/ui/KLTickSliderCell.h"
#include "shared/values/KLValue.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace controltest;

namespace {

// A slider 100 × 20 from 10 to 20 with the cell: its bar runs from x 9 to 91
// at y 8 … 12, the knob 18 across.
std::unique_ptr<platform::Slider> slider(std::unique_ptr<platform::SliderCell> cell, double value)
{
    auto control = std::make_unique<platform::Slider>();
    control->setCell(std::move(cell));
    control->resize(100, 20);
    control->setMinValue(10);
    control->setMaxValue(20);
    // The knob's centre runs along the bar with the value: 15 is (15 - 10) / (20 - 10) = 0.5, so
    // the centre is at 9 + 0.5 × 82 = 50 and the knob covers x 41 to 59. At 10 it covers 0 to 18,
    // at 20 it covers 82 to 100.
    control->setDoubleValue(value);
    return control;
}

} // namespace

TEST(KLSliderCell, SplitsTheBarIntoTwoGreysAtTheKnob)
{
    struct Case
    {
        double value;
        bool enabled;
        double left;  // grey at x 25, left of the knob at 15
        double right; // grey at x 75, right of it
    };
    // The samples at x 25 and 75 are clear of the knob at all three values, so they show only the
    // bar. Disabling dims both parts: 0.54296875 becomes 0.3 and 0.3 becomes 0.2.
    const Case cases[] = {
        { 15, true, 0.54296875, 0.3 },
        { 10, true, 0.3, 0.3 },               // at the minimum only the remaining part
        { 20, true, 0.54296875, 0.54296875 }, // at the maximum only the filled part
        { 15, false, 0.3, 0.2 },
    };
    for (const Case &c : cases) {
        auto control = slider(std::make_unique<KLSliderCell>(), c.value);
        control->setEnabled(c.enabled);
        for (qreal scale : { 1.0, 2.0 }) {
            const QImage image = render(*control, scale);
            EXPECT_TRUE(near(pixelAt(image, QPointF(25, 10)), grey(c.left), 2)) << c.value << c.enabled << scale;
            EXPECT_TRUE(near(pixelAt(image, QPointF(75, 10)), grey(c.right), 2)) << c.value << c.enabled << scale;
        }
    }
}

TEST(KLSliderCell, ADisabledSliderHasAGreyOvalKnob)
{
    auto control = slider(std::make_unique<KLSliderCell>(), 15);
    // Taken before the slider is disabled, so that the last check can show that the grey belongs
    // to the disabled state and is not the knob's usual colour.
    const QColor enabledKnob = pixelAt(render(*control, 1), QPointF(50, 10));
    control->setEnabled(false);
    const QImage image = render(*control, 2);
    EXPECT_TRUE(near(pixelAt(image, QPointF(50, 10)), grey(0.25), 2));
    EXPECT_FALSE(near(enabledKnob, grey(0.25), 2));
}

TEST(KLTickSliderCell, ShowsNoFilledPart)
{
    auto control = slider(std::make_unique<KLTickSliderCell>(), 15);
    const QImage image = render(*control, 1);
    // The samples lie on either side of the knob, which is at x 41 to 59, and expect the same
    // grey, so no split shows at the value.
    EXPECT_TRUE(near(pixelAt(image, QPointF(12, 10)), grey(0.54296875), 2));
    EXPECT_TRUE(near(pixelAt(image, QPointF(88, 10)), grey(0.54296875), 2));
    // A point thinner: the bar's first row stays empty.
    EXPECT_EQ(pixelAt(image, QPointF(12, 8)).alpha(), 0);
}

TEST(KLFillSliderCell, FillsWithItsColoursAndDisabledWithTheValuesOnes)
{
    auto cell = std::make_unique<KLFillSliderCell>();
    cell->setFillColor(Qt::red);
    cell->setRemainingColor(Qt::blue);
    cell->setIsDefaultHeight(true);
    // The cell is about to be moved into the control; this plain pointer reaches it afterwards and
    // is good only as long as the control keeps that cell.
    KLFillSliderCell *fill = cell.get();
    auto control = slider(std::move(cell), 15);
    QImage image = render(*control, 2);
    EXPECT_EQ(pixelAt(image, QPointF(12, 10)), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, QPointF(88, 10)), QColor(Qt::blue));
    EXPECT_EQ(pixelAt(image, QPointF(50, 10)), QColor(Qt::red)); // the knob
    control->setEnabled(false);
    image = render(*control, 1);
    EXPECT_TRUE(near(pixelAt(image, QPointF(12, 10)), KLValue::sliderDisableFillColor(), 2));
    EXPECT_TRUE(near(pixelAt(image, QPointF(88, 10)), KLValue::sliderRemainingDisableColor(), 2));

    // Not of the default height the bar is a point lower and shorter; the
    // knob's oval is its rectangle inset by 3.
    fill->setIsDefaultHeight(false);
    // The bar's top goes from 8 to 9 and its height from 5 to 4, so the bottom stays at 13. The
    // oval loses 3 on each side, 18 - 6 = 12.
    EXPECT_EQ(fill->drawnBarRect(QRectF(0, 8, 50, 5)), QRectF(0, 9, 50, 4));
    EXPECT_EQ(KLFillSliderCell::knobOvalRect(QRectF(0, 0, 18, 18)), QRectF(3, 3, 12, 12));
}

TEST(KLSlider, PressesNearItsTopAreNotTracked)
{
    KLSlider control;
    control.resize(120, 24);
    control.setMinValue(0);
    control.setMaxValue(100);
    control.setDoubleValue(0);
    controltest::ActionCounter target;
    target.attach(control);
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(90, 5));
    // The first click, at y 5, must leave the value alone. The second, at y 15 and three quarters
    // along the control, lifts it above 50, and the final count of 1 shows that the ignored press
    // sent no action either.
    EXPECT_EQ(control.doubleValue(), 0);
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(90, 15));
    EXPECT_GT(control.doubleValue(), 50);
    EXPECT_EQ(target.count, 1);
}

TEST(KLSlider, DrawsTheCompletedAndRemainingPicturesSplitAtTheValue)
{
    KLSlider control;
    control.resize(120, 24);
    control.setMinValue(10);
    control.setMaxValue(20);
    control.setDoubleValue(15);
    // Pictures of the test's own: the knob picture doubles as a bar.
    const platform::Image completed = KLInterfaceImages::imageNamed(QStringLiteral("Slider_Completion"));
    const platform::Image remaining = KLInterfaceImages::imageNamed(QStringLiteral("Slider_Remaining"));
    // The remaining picture comes first and the completed one second, the reverse of the order in
    // which they are drawn from left to right.
    control.setDeactiveImageRemaining(remaining, completed, {});
    const QRectF bar = control.customCell().barRectFlipped(true);
    // The bar starts at 16 and is 88 wide, so it ends at 104. With the value half way, the samples
    // 2 points inside each end (x 18 and 102) fall on different pictures.
    EXPECT_EQ(bar.x(), 9 + 7);
    EXPECT_EQ(bar.width(), 102 - 18 + 4);
    const QImage image = render(control, 1);
    EXPECT_GT(pixelAt(image, QPointF(bar.x() + 2, bar.y() + 2)).blue(), 150); // the completed stripes are blue
    EXPECT_LT(pixelAt(image, QPointF(bar.right() - 2, bar.y() + 2)).blue(), 80);
}

TEST(KLSliderView, KeepsOnlyTheWidthsOfTheRectanglesGiven)
{
    KLSliderView view;
    view.resize(200, 12);
    // Only the widths 80 and 120 survive. The completed part is placed at 0, the remaining part
    // begins where it ends, at 80, and both take the view's full height of 12 whatever y and
    // height were passed.
    view.setCompletionRect(QRectF(30, 5, 80, 2));
    view.setRemainingRect(QRectF(-4, 9, 120, 40));
    EXPECT_EQ(view.completionRect(), QRectF(0, 0, 80, 12));
    EXPECT_EQ(view.remainingRect(), QRectF(80, 0, 120, 12));
    const QImage image = render(view, 2);
    EXPECT_GT(pixelAt(image, QPointF(40, 6)).blue(), 150);
    EXPECT_LT(pixelAt(image, QPointF(150, 6)).blue(), 80);
    EXPECT_EQ(pixelAt(image, QPointF(0, 0)).alpha(), 0); // the rounded end
}
