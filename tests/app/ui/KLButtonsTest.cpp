/*
 * Drives the button classes with synthetic mouse events and checks what they draw, which actions
 * they send and what state they keep. Drawing tests build a new button through a factory lambda,
 * then either pass it to controltest::expectPixels with a list of states and points or render it
 * at scales 1 and 2. Action tests attach a counter or a recording target and compare the count
 * after each gesture. Hit tests place the button in a parent view and ask the parent which view a
 * point belongs to.
 */
#include "app/ui/KLButton.h"
#include "app/ui/KLButtonCell.h"
#include "app/ui/KLCheckBox.h"
#include "app/ui/KLColorButton.h"
#include "app/ui/KLContinousButton.h"
#include "app/ui/KLCustomButtonCell.h"
#include "app/ui/KLDrawCustomButtonCell.h"
#include "app/ui/KLGradientButton.h"
#include "app/ui/KLShadowButton.h"
#include "app/ui/KLSmallStrokeButton.h"
#include "app/ui/KLUnderlinedButton.h"

#include "ControlTesting.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include "platform/ui/SystemColors.h"

#include <QTest>
#include <gtest/gtest.h>

using controltest::State;

namespace {

// Keeps the type of each action in the order received. The test below reads 1 as a single click
// and other values as repeats.
struct Repeats : KLContinousButtonTarget
{
    void actionWithType(int type, KLContinousButton *) override { types.append(type); }
    QList<int> types;
};

} // namespace

TEST(KLSmallStrokeButton, FillsWhileHoveredAndAsAFillTypeUsesItsDisabledFillOrTheGreyOutline)
{
    const QColor fill(44, 108, 209);
    controltest::expectPixels([] { return std::make_unique<KLSmallStrokeButton>(QRectF(0, 0, 80, 24)); }, {
                                                                                                              { State::Normal, { 40, 4 }, controltest::kClear },
                                                                                                              { State::Hovered, { 40, 4 }, fill },
                                                                                                              { State::Pressed, { 40, 4 }, fill },
                                                                                                              { State::Disabled, { 40, 4 }, controltest::kClear },
                                                                                                          });
    // Returns a factory for one disabled fill, so the same set-up serves both a given colour and
    // none.
    const auto fillType = [](QColor disabledFill) {
        return [disabledFill] {
            auto button = std::make_unique<KLSmallStrokeButton>(QRectF(0, 0, 80, 24));
            button->setIsFillType(true);
            button->setDisableFillColor(disabledFill);
            return button;
        };
    };
    // With the fill type on, the fill shows without the pointer, where the plain button above is
    // clear.
    controltest::expectPixels(fillType(QColor(90, 20, 20)), {
                                                                { State::Normal, { 40, 4 }, fill },
                                                                { State::Disabled, { 40, 4 }, QColor(90, 20, 20) },
                                                            });
    // A default-constructed QColor is invalid, which here means that no disabled fill was given;
    // the system grey takes its place.
    controltest::expectPixels(fillType(QColor()), {
                                                      { State::Disabled, { 40, 4 }, platform::SystemColors::systemGrayColor() },
                                                  });
}

TEST(KLGradientButton, RunsItsColoursAcrossAndSendsOneActionForADoubleClick)
{
    const auto make = [] {
        auto button = std::make_unique<KLGradientButton>(QRectF(0, 0, 200, 30));
        // Square corners keep any rounding away from the samples at both ends, x = 0.5 and x =
        // 199.5.
        button->setCornerRadius(0);
        return button;
    };
    // x = 138 is 0.69 of the 200-point width. A straight blend of the two end colours would have a
    // blue of about 0.41 there, not 0.80, so this sample proves that there is a colour stop in
    // between.
    controltest::expectPixels(make, {
                                        { State::Normal, { 0.5, 15 }, QColor::fromRgbF(0.06f, 0.49f, 0.82f), 12 },
                                        { State::Normal, { 199.5, 15 }, QColor::fromRgbF(0.75f, 0.04f, 0.22f), 12 },
                                        { State::Normal, { 138, 15 }, QColor::fromRgbF(0.51f, 0.05f, 0.80f), 12 },
                                    });
    controltest::ActionCounter target;
    // The loop owns both buttons: each is used through the common base class and deleted at the
    // end of its turn.
    for (auto *button : std::initializer_list<platform::Button *> { new KLGradientButton(QRectF(0, 0, 60, 20)),
                                                                    new KLDualColorButton(QRectF(0, 0, 60, 20)) }) {
        // The counter is shared by both buttons, so it has to start from zero for each.
        target.count = 0;
        target.attach(*button);
        // A double click: press, release, press again quickly, release.
        controltest::click(*button, { 30, 10 }, 1000);
        // Qt reports the second press of a double click as MouseButtonDblClick and not as another
        // MouseButtonPress, so it is sent by hand, with a time only 100 after the first click. The
        // release that follows must not add a second action.
        controltest::sendMouse(*button, QEvent::MouseButtonDblClick, { 30, 10 }, Qt::LeftButton, Qt::LeftButton, 1100);
        controltest::release(*button, { 30, 10 }, 1100);
        EXPECT_EQ(target.count, 1);
        delete button;
    }
}

TEST(KLUnderlinedButton, DrawsItsLineAlongTheBottomTwoPointsInFromEachEnd)
{
    KLUnderlinedButton button(QRectF(0, 0, 60, 20));
    button.setLineColor(QColor(200, 0, 0));
    // The 1-point line lies on the bottom edge: its upper half shows.
    for (const qreal scale : { 1.0, 2.0 }) {
        const QImage image = controltest::render(button, scale);
        const QColor line = controltest::pixelAt(image, { 30, 19.75 });
        // Rebuilding the colour from red, green and blue makes it opaque, so the hue is checked
        // here and the coverage on its own below.
        EXPECT_TRUE(controltest::near(QColor(line.red(), line.green(), line.blue()), QColor(200, 0, 0)));
        // The visible half of the line covers y = 19.5 to 20. At scale 1 the last pixel row spans
        // 19 to 20 and is half covered, giving about 128; at scale 2 it spans 19.5 to 20 and is
        // fully covered, giving 255.
        EXPECT_NEAR(line.alpha(), scale == 1 ? 128 : 255, 8);
        // x = 1 falls in the 2-point gap at the left end.
        EXPECT_EQ(controltest::pixelAt(image, { 1, 19.75 }).alpha(), 0);
        // y = 18.5 is above the line's upper edge at 19.5.
        EXPECT_EQ(controltest::pixelAt(image, { 30, 18.5 }).alpha(), 0);
    }
}

TEST(KLColorButton, IsACircleWhenRoundedAndTintsOnlyTheOpaquePixelsOfItsImage)
{
    const auto rounded = [] {
        auto button = std::make_unique<KLColorButton>(QRectF(0, 0, 20, 20));
        button->setIsRounded(true);
        button->setColor(QColor(250, 180, 0));
        return button;
    };
    // The circle has its centre at (10, 10) and a radius of 10. The point (1, 1) is about 12.7
    // away from the centre, so it must stay clear.
    controltest::expectPixels(rounded, {
                                           { State::Normal, { 10, 10 }, QColor(250, 180, 0) },
                                           { State::Normal, { 1, 1 }, controltest::kClear },
                                       });
    const auto tinted = [](QColor colour) {
        return [colour] {
            auto button = std::make_unique<KLColorButton>(QRectF(0, 0, 20, 20));
            button->setBackgroundImage(platform::Image(controltest::disc(20, QColor(0, 0, 255))));
            button->setColor(colour);
            return button;
        };
    };
    // The tint replaces the image's blue completely instead of mixing with it, and the transparent
    // corner gets no colour.
    controltest::expectPixels(tinted(QColor(0, 200, 0)), {
                                                             { State::Normal, { 10, 10 }, QColor(0, 200, 0) },
                                                             { State::Normal, { 1, 1 }, controltest::kClear },
                                                         });
    // A clear colour leaves the image as it is.
    controltest::expectPixels(tinted(QColor(Qt::transparent)), { { State::Normal, { 10, 10 }, QColor(0, 0, 255) } });
}

TEST(KLShadowButton, ItsShadowStateTurnsTheButtonOnAndBlue)
{
    KLShadowButton button(QRectF(0, 0, 30, 30));
    button.setShadowState(true);
    EXPECT_EQ(button.state(), platform::Button::kOnState);
    for (const qreal scale : { 1.0, 2.0 })
        EXPECT_TRUE(controltest::near(controltest::pixelAt(controltest::render(button, scale), { 15, 15 }),
                                      QColor::fromRgbF(0.2265625f, 0.75f, 0.93359375f)));
    button.setShadowState(false);
    EXPECT_EQ(button.state(), platform::Button::kOffState);
}

TEST(KLButtonCells, TitlesTakeTheColoursOfTheirStateAndTheGridCellItsBackground)
{
    // Builds a borderless button around the given cell, so the title is the only thing drawn that
    // these tests measure.
    const auto titled = [](std::unique_ptr<platform::ButtonCell> cell, bool enabled) {
        auto button = std::make_unique<platform::Button>();
        button->setBordered(false);
        button->setTitle(QStringLiteral("Share"));
        button->resize(80, 24);
        button->setEnabled(enabled);
        // The cell goes in last and is owned by the button from here on. The title and the enabled
        // state were set before, so the colours checked below also depend on both surviving the
        // change of cell.
        button->setCell(std::move(cell));
        return button;
    };
    const auto drawCell = [] {
        auto cell = std::make_unique<KLDrawCustomButtonCell>();
        cell->setEnabledStateTextColor(QColor(0, 160, 0));
        cell->setDisabledStateTextColor(QColor(160, 0, 0));
        return cell;
    };
    for (const qreal scale : { 1.0, 2.0 }) {
        // The button returned by titled() is a temporary that lives until the end of this
        // statement, which is long enough for it to be rendered.
        const QColor enabled = controltest::ink(controltest::render(*titled(drawCell(), true), scale));
        const QColor disabled = controltest::ink(controltest::render(*titled(drawCell(), false), scale));
        // Alpha is left out of the comparison, since the soft edges of the glyphs would lower it;
        // the tolerance of 25 allows for the rest of the smoothing.
        EXPECT_TRUE(controltest::near(QColor(enabled.red(), enabled.green(), enabled.blue()), QColor(0, 160, 0), 25));
        EXPECT_TRUE(controltest::near(QColor(disabled.red(), disabled.green(), disabled.blue()), QColor(160, 0, 0), 25));
        const QColor faded = controltest::ink(controltest::render(*titled(std::make_unique<KLCustomButtonCell>(), false), scale));
        EXPECT_TRUE(controltest::near(QColor(faded.red(), faded.green(), faded.blue()), QColor(255, 255, 255), 25));
        // 204 is 0.8 of 255: the disabled title is white at 80 percent.
        EXPECT_NEAR(faded.alpha(), 204, 20);
    }

    // Two conditions decide the background, whether there is a picture and whether the state is 1,
    // so both are parameters.
    const auto gridCell = [](bool withImage, int state) {
        auto button = std::make_unique<platform::Button>();
        button->setBordered(false);
        button->resize(80, 80);
        auto cell = std::make_unique<KLButtonCell>();
        if (withImage)
            cell->setCIImage(controltest::disc(20, Qt::white));
        button->setCell(std::move(cell));
        button->setState(state);
        return button;
    };
    // The background of the picture area, at its corner.
    const QPointF corner(4, 4);
    for (const qreal scale : { 1.0, 2.0 }) {
        // Black takes both a picture and state 1; either of them alone keeps the matrix colour.
        // The 20-point disc is centred at (40, 34) and spans 30 to 50 by 24 to 44, so the corner
        // sample never touches it.
        EXPECT_TRUE(controltest::near(controltest::pixelAt(controltest::render(*gridCell(false, 1), scale), corner),
                                      KLValue::matrixBackgroundColor()));
        EXPECT_TRUE(controltest::near(controltest::pixelAt(controltest::render(*gridCell(true, 0), scale), corner),
                                      KLValue::matrixBackgroundColor()));
        EXPECT_TRUE(controltest::near(controltest::pixelAt(controltest::render(*gridCell(true, 1), scale), corner),
                                      Qt::black));
        // A small picture keeps its own size, centred in the area (80 × 68 less 2 all round).
        EXPECT_TRUE(controltest::near(controltest::pixelAt(controltest::render(*gridCell(true, 1), scale), { 40, 34 }),
                                      Qt::white));
    }
}

TEST(KLCheckBox, ShowsThePictureOfItsValueAndEnabledState)
{
    // Returns a factory for one value, so that each list below can start from its own checkbox
    // state.
    const auto make = [](int value) {
        return [value] {
            auto box = std::make_unique<KLCheckBox>(QRectF(0, 0, 18, 18));
            box->setState(value);
            return box;
        };
    };
    // The middle of the pictures: off is dark, on and pressed are blue.
    const QPointF middle(9, 4);
    controltest::expectPixels(make(0), {
                                           { State::Normal, middle, QColor(0x1f, 0x1f, 0x22, 153), 12 },
                                           { State::Pressed, middle, QColor(0x2a, 0x5d, 0xb0) },
                                       });
    // The off picture has an alpha of 153 at this point. Dimming halves it to 76.5, hence the 77
    // for the disabled box.
    controltest::expectPixels(make(1), {
                                           { State::Normal, middle, QColor(0x36, 0x76, 0xdb) },
                                           // Disabled and on: the off picture, dimmed.
                                           { State::Disabled, middle, QColor(0x1f, 0x1f, 0x22, 77), 12 },
                                       });
    // A value that is not 1 counts as off.
    EXPECT_TRUE(make(2)()->image() == KLInterfaceImages::imageNamed(QStringLiteral("Select_bt_normal")));
}

TEST(KLCheckBox, LetsItsOwnerChangeTheValueAndAnswersAssistiveTechnologies)
{
    KLCheckBox box(QRectF(0, 0, 18, 18));
    controltest::ActionCounter target;
    target.attach(box);
    controltest::click(box, { 9, 9 });
    EXPECT_EQ(target.count, 1);
    // A click sends the action but leaves the value alone: changing it is up to the owner, and
    // this target only counts.
    EXPECT_EQ(box.state(), 0);

    // Unlike a click, an assistive press changes the value itself, and it sends the action as
    // well.
    EXPECT_TRUE(box.accessibilityPerformPress());
    EXPECT_EQ(box.state(), 1);
    EXPECT_EQ(box.accessibilityValue(), QVariant(true));
    EXPECT_TRUE(box.accessibilityPerformPress());
    EXPECT_EQ(box.state(), 0);
    // One action came from the click and one from each of the two assistive presses.
    EXPECT_EQ(target.count, 3);
    // The value 2 is stored, yet it reads as unchecked, because only 1 counts as on.
    box.setState(2);
    EXPECT_EQ(box.accessibilityValue(), QVariant(false));
    EXPECT_EQ(box.accessibilityRole(), QAccessible::CheckBox);

    // A new pressed picture counts only after refresh().
    const platform::Image replacement = KLInterfaceImages::imageNamed(QStringLiteral("Select_bt_active"));
    const platform::Image before = box.alternateImage();
    box.setPressedStateImage(replacement);
    EXPECT_TRUE(box.alternateImage() == before);
    box.refresh();
    EXPECT_TRUE(box.alternateImage() == replacement);
}

TEST(KLCheckBox, WithInteractionDisabledClicksGoBehindButTheDelegateHearsThePointer)
{
    // Declared before the views, so it is destroyed after them and the pointer held by the box
    // stays valid for as long as `behind` exists.
    struct Delegate : KLCheckBoxDelegate
    {
        void mouseEnteredOnCheckBox() override { ++entered; }
        void mouseExitedFromCheckBox() override { ++exited; }
        int entered = 0;
        int exited = 0;
    } delegate;
    platform::View behind;
    behind.resize(60, 30);
    auto *box = new KLCheckBox(QRectF(10, 5, 18, 18));
    behind.addSubview(box);
    box->setFrame(QRectF(10, 5, 18, 18));
    box->setDelegate(&delegate);
    box->setDisableInteraction(true);
    // The box covers x from 10 to 28 and y from 5 to 23, so (15, 10) is well inside it. The hit
    // goes to `behind` because interaction is off, not because the point misses.
    EXPECT_EQ(behind.hitTest(QPointF(15, 10)), &behind);
    // In the box's own coordinates (9, 9) is inside and (40, 9) is beyond its width of 18, which
    // makes one entry and one exit even though clicks pass through.
    controltest::moveTo(*box, { 9, 9 });
    controltest::moveTo(*box, { 40, 9 });
    EXPECT_EQ(delegate.entered, 1);
    EXPECT_EQ(delegate.exited, 1);
    box->setDisableInteraction(false);
    EXPECT_EQ(behind.hitTest(QPointF(15, 10)), box);
}

TEST(KLContinousButton, TellsRepeatsFromASingleClick)
{
    KLContinousButton button(QRectF(0, 0, 30, 30));
    // Small values let several repeats arrive quickly; the 5000 ms further down is only the upper
    // limit of the wait.
    button.setPeriodicDelay(0.05, 0.02);
    Repeats target;
    button.setTarget(&target);

    // This press ends before any repeat is due, so exactly one action of type 1 arrives.
    controltest::click(button, { 15, 15 });
    EXPECT_EQ(target.types, QList<int> { 1 });

    target.types.clear();
    controltest::press(button, { 15, 15 });
    // Three actions while the button is still down show that it repeats. ASSERT ends the test here
    // if they never come, as the checks after it would mean nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return target.types.size() >= 3; }, 5000));
    controltest::release(button, { 15, 15 });
    // Lets pending events run first, so that a late click action would be in the list when it is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(target.types.isEmpty());
    // Letting go after repeats must not count as a click too.
    EXPECT_FALSE(target.types.contains(1));
}

TEST(KLButton, TakesClicksOnlyOnTheOpaquePixelsOfItsImage)
{
    platform::View behind;
    behind.resize(40, 40);
    auto *button = new KLButton;
    behind.addSubview(button);
    button->setFrame(QRectF(0, 0, 40, 40));
    button->setBordered(false);
    // The picture is as large as the button, so a point in the frame maps directly onto a pixel of
    // the disc, with its centre at (20, 20) and a radius of 20.
    button->setImage(platform::Image(controltest::disc(40, Qt::red)));
    // The superview's coordinates run up from the bottom-left corner.
    EXPECT_EQ(behind.hitTest(QPointF(20, 20)), button);
    // (2, 2) is about 25.5 from the centre, outside the disc though inside the frame, so the click
    // belongs to the view behind.
    EXPECT_EQ(behind.hitTest(QPointF(2, 2)), &behind);
    EXPECT_EQ(behind.hitTest(QPointF(38, 38)), &behind);
    // Only 18 from the centre, so this point near the edge still hits the button.
    EXPECT_EQ(behind.hitTest(QPointF(20, 38)), button);
}
