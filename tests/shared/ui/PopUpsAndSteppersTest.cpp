/*
 * Draws pop-up buttons, a drop-down and stepper arrows into images and judges them by single
 * pixels or by the strongest one, while the stepper is also driven through its methods and through
 * mouse clicks. PopUp ties a button to the one point where its face is sampled, so the pop-up
 * tests share three reference colours. RecordingDelegate sits at the far end of the stepper and
 * keeps what it reports. Drawing has an effect of its own, because a clicked look is used up by
 * it, so the order of the face() calls matters.
 */
#include "ControlTesting.h"
#include "shared/ui/KLColorTitlePopupButtonCell.h"
#include "shared/ui/KLCustomStepper.h"
#include "shared/ui/KLCustomStepperDelegate.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLPopUpButton.h"
#include "shared/ui/KLRecordDropDown.h"
#include "shared/ui/KLStepperButton.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace controltest;

namespace {

// The left cap's colour of each look, sampled inside it.
const QColor kNormalFace(0x3c, 0x3c, 0x3c);
const QColor kClickedFace(0x5a, 0x5a, 0x5a);
const QColor kDisabledFace(0x26, 0x26, 0x26);

struct PopUp
{
    PopUp()
    {
        button.addItems({ QStringLiteral("PNG"), QStringLiteral("JPEG") });
        button.resize(120, 22);
    }
    // Renders anew on each call, so two calls in a row are two drawings. The point is at half the
    // button's height of 22 and serves both scales.
    QColor face(qreal scale = 1.0) { return pixelAt(render(button, scale), QPointF(4, 11)); }
    KLPopUpButton button;
};

class RecordingDelegate : public KLCustomStepperDelegate
{
public:
    // Keeps the whole sequence instead of the last value, so a missing or doubled report shows as
    // a list of the wrong length.
    void setFieldValue(qint64 value) override { values.append(value); }
    QList<qint64> values;
};

} // namespace

TEST(KLPopUpButton, DrawsTheLookOfItsState)
{
    for (qreal scale : { 1.0, 2.0 }) {
        PopUp popUp;
        EXPECT_TRUE(near(popUp.face(scale), kNormalFace, 3)) << scale;
        // The clicked look shows for one drawing only.
        popUp.button.cell().setButtonState(KLPopUpButtonCell::ClickedState);
        EXPECT_TRUE(near(popUp.face(scale), kClickedFace, 3)) << scale;
        EXPECT_TRUE(near(popUp.face(scale), kNormalFace, 3)) << scale;
        // Disabling the widget has to reach its cell, whose state is read back before anything is
        // drawn.
        popUp.button.setEnabled(false);
        EXPECT_EQ(popUp.button.cell().buttonState(), KLPopUpButtonCell::DisabledState);
        EXPECT_TRUE(near(popUp.face(scale), kDisabledFace, 3)) << scale;
        popUp.button.setEnabled(true);
        EXPECT_TRUE(near(popUp.face(scale), kNormalFace, 3)) << scale;
    }
}

TEST(KLPopUpButton, ReplacedPicturesServeEveryCellUntilTheNextCellIsMade)
{
    PopUp first;
    PopUp second;
    // The clicked pictures serve as the replacement because their colour is already known and
    // differs from the normal one.
    const platform::Image clicked = KLInterfaceImages::imageNamed(QStringLiteral("popup_left_click"));
    KLPopUpButtonCell::setNormalImage(clicked, KLInterfaceImages::imageNamed(QStringLiteral("popup_middle_click")),
                                      KLInterfaceImages::imageNamed(QStringLiteral("popup_right_click")));
    EXPECT_TRUE(near(first.face(), kClickedFace, 3));
    EXPECT_TRUE(near(second.face(), kClickedFace, 3));
    // Constructing a button puts the normal pictures back for the existing cells too, which also
    // keeps the replacement from reaching later tests.
    PopUp third;
    EXPECT_TRUE(near(first.face(), kNormalFace, 3));
}

TEST(KLPopUpButtonCell, ADisabledTitleIsDrawnAtHalfItsOpacity)
{
    KLPopUpButtonCell cell;
    cell.setTextColor(Qt::white);
    // Gives the highest alpha in the picture, which is that of a pixel fully covered by a letter;
    // pixels on the edges are blended and lower. Half of 255 is 127.5, hence the 128 expected for
    // the disabled title.
    auto brightest = [&](bool enabled) {
        QImage image(60, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the drawing before the pixels are read, as scope and context
            // are destroyed at its closing brace.
            platform::GraphicsContext context(&image, true);
            const platform::GraphicsContext::Scope current(context);
            cell.drawTitle(QStringLiteral("WWW"), QRectF(0, 0, 60, 20), enabled, Qt::AlignLeft);
        }
        int alpha = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                alpha = std::max(alpha, image.pixelColor(x, y).alpha());
        return alpha;
    };
    EXPECT_GE(brightest(true), 250);
    EXPECT_NEAR(brightest(false), 128, 3);
}

TEST(KLColorTitlePopupButtonCell, CentresTheTitleInTheControlsHeight)
{
    // The title loses 3 points on either side: x goes from 10 to 13 and the width from 80 to 74.
    // The y passed in, 0 or 7, leaves no trace in the result, which is 2 both times.
    EXPECT_EQ(KLColorTitlePopupButtonCell::titleFrame(QRectF(10, 0, 80, 14), 22), QRectF(13, 2, 74, 14));
    EXPECT_EQ(KLColorTitlePopupButtonCell::titleFrame(QRectF(10, 7, 80, 15), 22), QRectF(13, 2, 74, 15));
}

TEST(KLCustomStepper, StepsWithinItsLimitsAndAlwaysReports)
{
    struct Case
    {
        qint64 value;
        bool up;
        qint64 reported;
    };
    const Case cases[] = {
        { 5, true, 6 }, { 10, true, 10 }, // at the maximum it stays
        { 5, false, 4 },
        { 0, false, 0 }, // at the minimum too
    };
    for (const Case &c : cases) {
        KLCustomStepper stepper;
        RecordingDelegate delegate;
        // Attached before the limits and the value are set, so the single entry expected below
        // also proves that setting them reports nothing.
        stepper.setDelegate(&delegate);
        stepper.setMinValue(0);
        stepper.setMaxValue(10);
        stepper.setCurrentValue(c.value);
        c.up ? stepper.increment() : stepper.decrement();
        EXPECT_EQ(delegate.values, QList<qint64> { c.reported }) << c.value << c.up;
        EXPECT_EQ(stepper.currentValue(), c.reported);
    }
}

TEST(KLCustomStepper, ItsArrowsStepWhenClicked)
{
    KLCustomStepper stepper;
    RecordingDelegate delegate;
    stepper.setDelegate(&delegate);
    // Counting starts from 0, so two clicks up and one down give 1, 2, 1 and stay clear of the
    // maximum.
    stepper.setMaxValue(3);
    QTest::mouseClick(stepper.upButton(), Qt::LeftButton, {}, QPoint(6, 5));
    QTest::mouseClick(stepper.upButton(), Qt::LeftButton, {}, QPoint(6, 5));
    QTest::mouseClick(stepper.downButton(), Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(delegate.values, (QList<qint64> { 1, 2, 1 }));
}

TEST(KLStepperButton, ShowsItsArrowOnlyWhileEnabledAndTaggedOneOrTwo)
{
    for (qreal scale : { 1.0, 2.0 }) {
        for (qint64 tag : { 1, 2, 3 }) {
            KLStepperButton button;
            button.resize(13, 11);
            button.setTag(tag);
            // The middle of the 13 by 11 button lies on the arrow for either tag, so any alpha
            // there means that an arrow was drawn.
            const bool drawn1 = pixelAt(render(button, scale), QPointF(6.5, 5.5)).alpha() > 0;
            EXPECT_EQ(drawn1, tag != 3) << tag << scale;
            button.setEnabled(false);
            EXPECT_EQ(pixelAt(render(button, scale), QPointF(6.5, 5.5)).alpha(), 0) << tag << scale;
        }
    }
}

namespace {

// The darkest pixel a control draws: how strongly it shows.
int darkest(const QImage &image)
{
    int value = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            value = std::min(value, qGray(image.pixel(x, y)));
    return value;
}

} // namespace

TEST(KLRecordDropDown, FadesToAFifthWhileDisabledByItselfOrItsWindow)
{
    // Beside a plain pop-up in the same state, drawn as the window draws them.
    QWidget window;
    KLRecordDropDown popUp(&window);
    QComboBox plain(&window);
    for (QComboBox *each : { static_cast<QComboBox *>(&popUp), &plain }) {
        each->addItem(QStringLiteral("Test Camera A"));
        each->resize(160, 24);
    }
    plain.move(0, 30);
    window.resize(200, 60);
    window.show();
    // Contrast against white: 0 when nothing is drawn, 255 for black. Fading scales it in
    // proportion, so an ink of 200 at opacity 0.2 becomes 40.
    const auto ink = [&](const QWidget &control) {
        return 255 - darkest(render(window, 1.0, Qt::white).copy(control.geometry()));
    };
    // The third case disables just the window and leaves the control's own flag on. The last
    // returns to the first state to show that the fade is undone.
    const struct
    {
        bool enabled;
        bool windowEnabled;
        qreal opacity;
    } cases[] = { { true, true, 1.0 }, { false, true, 0.2 }, { true, false, 0.2 }, { true, true, 1.0 } };
    for (const auto &c : cases) {
        window.setEnabled(c.windowEnabled);
        popUp.setEnabled(c.enabled);
        plain.setEnabled(c.enabled);
        // Two blank controls would pass the comparison below, as 0 is a fifth of 0, so the plain
        // one must show some ink first.
        ASSERT_GT(ink(plain), 30) << "the pop-up draws";
        EXPECT_NEAR(ink(popUp), ink(plain) * c.opacity, 2) << c.enabled << c.windowEnabled;
    }
}
