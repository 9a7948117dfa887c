/*
 * Renders the text fields in their different states and checks fill, border, corner and base line
 * at single pixels, then checks how progress and clicks are handled. The fields are changed and
 * drawn again within one test, so a setter that did not affect the next drawing would show.
 * Progress depends on keyboard focus and therefore needs a real active window, while the click
 * test has the delegate and the action write into one list to show their order.
 */
#include "ControlTesting.h"
#include "shared/ui/KLCustomTypeTextField.h"
#include "shared/ui/KLProgressTextField.h"
#include "shared/ui/KLRoundCornerFilledTextField.h"
#include "shared/ui/KLTextLineField.h"
#include "shared/ui/KLTextLineFieldDelegate.h"
#include "shared/values/KLValue.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace controltest;

namespace {

class ClickDelegate : public KLTextLineFieldDelegate
{
public:
    // Keeps a reference, so the list must outlive the delegate.
    explicit ClickDelegate(QStringList &events) : mEvents(events) {}
    void didClickOnTextField() override { mEvents.append(QStringLiteral("delegate")); }

private:
    QStringList &mEvents;
};

} // namespace

TEST(KLRoundCornerFilledTextField, FillsAndStrokesByWhetherItIsEditable)
{
    KLRoundCornerFilledTextField field;
    field.resize(120, 24);
    for (qreal scale : { 1.0, 2.0 }) {
        field.setEditable(true);
        QImage image = render(field, scale);
        // An editable field is lighter: fill 60/255, about 0.235, against 0.137, and stroke 0.333
        // against 38/255, about 0.149. Both states are drawn from the same field.
        EXPECT_TRUE(near(pixelAt(image, QPointF(60, 12)), grey(60 / 255.0), 2)) << scale;
        EXPECT_TRUE(near(pixelAt(image, QPointF(60, 0.5)), grey(1 / 3.0), 4)) << scale; // the stroke, inside the clip
        EXPECT_EQ(pixelAt(image, QPointF(0.2, 0.2)).alpha(), 0) << scale;               // the rounded corner
        field.setEditable(false);
        image = render(field, scale);
        EXPECT_TRUE(near(pixelAt(image, QPointF(60, 12)), grey(0.13671875), 2)) << scale;
        EXPECT_TRUE(near(pixelAt(image, QPointF(60, 0.5)), grey(38 / 255.0), 4)) << scale;
    }
}

TEST(KLCustomTypeTextField, OnlyARoundedFieldDrawsItsOwnBackgroundAndBorder)
{
    KLCustomTypeTextField field;
    field.resize(120, 24);
    field.setBgColor(Qt::red);
    field.setBorderColor(Qt::blue);
    field.setShowBorder(true);
    field.setCornerRadius(6);
    // Not rounded: the platform's field, never the colours.
    QImage image = render(field, 1);
    // Colours, border and radius are all set by now, so the rounded flag is the one thing still
    // holding them back.
    EXPECT_NE(pixelAt(image, QPointF(60, 12)), QColor(Qt::red));
    EXPECT_NE(pixelAt(image, QPointF(60, 0.5)), QColor(Qt::blue));
    field.setIsRounded(true);
    for (qreal scale : { 1.0, 2.0 }) {
        image = render(field, scale);
        EXPECT_EQ(pixelAt(image, QPointF(60, 12)), QColor(Qt::red)) << scale;
        EXPECT_TRUE(near(pixelAt(image, QPointF(60, 0.5)), QColor(Qt::blue), 8)) << scale;
        EXPECT_EQ(pixelAt(image, QPointF(0.3, 0.3)).alpha(), 0) << scale;
    }
}

TEST(KLProgressTextField, FillsTheDoneFractionOfItsWidth)
{
    KLProgressTextField field;
    field.resize(200, 22);
    QImage image = render(field, 1);
    // Without progress even the left part shows the empty grey. At 0.5 the fill ends at 200 × 0.5
    // = 100, between the samples at 50 and 150.
    EXPECT_TRUE(near(pixelAt(image, QPointF(50, 11)), grey(0.2734375), 2));
    field.setProgress(0.5);
    for (qreal scale : { 1.0, 2.0 }) {
        image = render(field, scale);
        EXPECT_TRUE(near(pixelAt(image, QPointF(50, 11)), KLValue::defaultColor(), 2)) << scale;
        EXPECT_TRUE(near(pixelAt(image, QPointF(150, 11)), grey(0.2734375), 2)) << scale;
    }
    // 26 is taken off at each side, 200 - 52 = 148; the rectangle moves down by 1 but keeps its
    // height of 22.
    EXPECT_EQ(KLProgressTextField::drawingRectForBounds(QRectF(0, 0, 200, 22)), QRectF(26, 1, 148, 22));
}

TEST(KLProgressTextField, ProgressSetWhileTypingShowsFromTheNextCallAfter)
{
    QWidget window;
    auto *field = new KLProgressTextField(&window);
    window.show();
    // A widget gets keyboard focus only in an active window, and the rest of the test means
    // nothing without it, so a failure here stops the test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    field->startProgressWithValue(0.4);
    // While the field has focus the value is stored but not shown. After the focus has gone, the
    // next setProgress turns the display on.
    EXPECT_DOUBLE_EQ(field->progress(), 0.4);
    EXPECT_FALSE(field->showProgress());
    field->clearFocus();
    field->setProgress(0.6);
    EXPECT_TRUE(field->showProgress());
    field->resetProgress();
    EXPECT_DOUBLE_EQ(field->progress(), 0.0);
}

TEST(KLTextLineField, DrawsItsBaseLineOnlyWithAColour)
{
    KLTextLineField field;
    field.resize(120, 20);
    QImage image = render(field, 1);
    EXPECT_EQ(pixelAt(image, QPointF(60, 19.5)).alpha(), 0);
    field.setBaseLineColor(Qt::green);
    for (qreal scale : { 1.0, 2.0 }) {
        image = render(field, scale);
        // The wide tolerance accepts a green that is only partly blended into the last row; the
        // check at y 10 then shows that the line does not spread into the field.
        EXPECT_TRUE(near(pixelAt(image, QPointF(60, 19.6)), QColor(Qt::green), 130)) << scale;
        EXPECT_EQ(pixelAt(image, QPointF(60, 10)).alpha(), 0) << scale; // no panel
    }
}

TEST(KLTextLineField, EveryPressTellsTheDelegateThenSendsTheAction)
{
    KLTextLineField field;
    field.resize(120, 20);
    QStringList events;
    ClickDelegate delegate(events);
    field.setTextFieldDelegate(&delegate);
    field.setAction([&](KLTextLineField &) { events.append(QStringLiteral("action")); });
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(30, 10));
    // One pair for each click, so the release adds no event, and the delegate comes before the
    // action.
    EXPECT_EQ(events, (QStringList { "delegate", "action", "delegate", "action" }));
}
