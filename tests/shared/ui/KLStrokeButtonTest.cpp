/*
 * Checks three kinds of drawn button by sampling pixels in the normal, hovered, pressed and
 * disabled states. Each factory builds a configured button, and controltest::expectPixels compares
 * the probes with it; kClear stands for a spot where nothing is drawn. Other tests cover pointer
 * tracking, redraw requests, size and the sending of actions, working on one button whose state
 * carries over from step to step.
 */
#include "shared/ui/KLStrokeButton.h"
#include "shared/ui/KLCustomizedButton.h"
#include "shared/ui/KLImageStrokeButton.h"

#include "ControlTesting.h"

#include "platform/ui/SystemColors.h"

#include <gtest/gtest.h>

using controltest::Probe;
using controltest::kClear;
using controltest::State;

namespace {

// Clearly different colours, so that a probe cannot mistake outline, fill and hover colour for one
// another.
const QColor kStrokeButtonRed(200, 40, 40);
const QColor kStrokeButtonBlue(30, 60, 200);
const QColor kStrokeButtonGreen(20, 170, 60);

std::unique_ptr<KLStrokeButton> outlineButton()
{
    auto button = std::make_unique<KLStrokeButton>(QRectF(0, 0, 120, 30));
    button->setStrokeColor(kStrokeButtonRed);
    return button;
}

} // namespace

TEST(KLStrokeButton, AnOutlineFillsWhileHoveredAndIsAGreyOutlineWhileDisabled)
{
    // Taken from the system colours and not written as numbers, so the test follows whatever grey
    // the platform layer gives.
    const QColor grey = platform::SystemColors::systemGrayColor();
    controltest::expectPixels(outlineButton, {
                                                 // The 2-point line's inner half along the left edge; the inside.
                                                 { State::Normal, { 0.5, 15 }, kStrokeButtonRed },
                                                 { State::Normal, { 20, 15 }, kClear },
                                                 { State::Hovered, { 20, 15 }, kStrokeButtonRed },
                                                 { State::Pressed, { 20, 15 }, kStrokeButtonRed },
                                                 { State::Disabled, { 0.5, 15 }, grey },
                                                 { State::Disabled, { 20, 15 }, kClear },
                                             });
}

TEST(KLStrokeButton, AFillButtonTakesItsHoverColourWhileHovered)
{
    // Unlike the outline button, a disabled fill button keeps its colour, and hovering swaps the
    // fill for a colour of its own.
    const auto make = [] {
        auto button = std::make_unique<KLStrokeButton>(QRectF(0, 0, 120, 30));
        button->setUseFillButton(true);
        button->setFillColor(kStrokeButtonBlue);
        button->setHoverColor(kStrokeButtonGreen);
        return button;
    };
    controltest::expectPixels(make, {
                                        { State::Normal, { 20, 15 }, kStrokeButtonBlue },
                                        { State::Hovered, { 20, 15 }, kStrokeButtonGreen },
                                        { State::Pressed, { 20, 15 }, kStrokeButtonGreen },
                                        { State::Disabled, { 20, 15 }, kStrokeButtonBlue },
                                    });
}

TEST(KLStrokeButton, UnsetColoursAreTheDesktopsHighlightAndABorderedFillButtonKeepsAMarginOfOnePoint)
{
    const QColor highlight = platform::SystemColors::highlightColor();
    // No colour is set, so both the normal and the hovered fill must come from the highlight
    // colour.
    const auto plain = [] {
        auto button = std::make_unique<KLStrokeButton>(QRectF(0, 0, 120, 30));
        button->setUseFillButton(true);
        return button;
    };
    controltest::expectPixels(plain, {
                                         { State::Normal, { 20, 15 }, highlight },
                                         { State::Hovered, { 20, 15 }, highlight },
                                     });
    // The outline spans x 0 to 2 and the fill starts at 1. The probe at 0.5 therefore meets the
    // stroke colour, and the one at 1.5 the fill drawn over it.
    const auto bordered = [] {
        auto button = std::make_unique<KLStrokeButton>(QRectF(0, 0, 120, 30));
        button->setUseFillButton(true);
        button->setUseBorderedFillButton(true);
        button->setStrokeColor(kStrokeButtonRed);
        button->setFillColor(kStrokeButtonBlue);
        button->setButtonRadius(0);
        return button;
    };
    controltest::expectPixels(bordered, {
                                            // The 2-point outline on the rect inset by 1 reaches the edge; the
                                            // fill covers its inner half.
                                            { State::Normal, { 0.5, 15 }, kStrokeButtonRed },
                                            { State::Normal, { 1.5, 15 }, kStrokeButtonBlue },
                                            { State::Normal, { 20, 15 }, kStrokeButtonBlue },
                                        });
}

TEST(KLStrokeButton, FollowsThePointerOverTheBoundsItWasMadeWith)
{
    KLStrokeButton button(QRectF(0, 0, 100, 30));
    // The tracked area stays 100 wide after the resize: x 150 is inside the new size but does not
    // highlight, while x 50 does.
    button.resize(200, 30);
    controltest::moveTo(button, { 150, 15 });
    EXPECT_FALSE(button.strokeHighlight());
    controltest::moveTo(button, { 50, 15 });
    EXPECT_TRUE(button.strokeHighlight());
    // Now y is out of range, 45 against a height of 30, which ends the highlight.
    controltest::moveTo(button, { 50, 45 });
    EXPECT_FALSE(button.strokeHighlight());
}

TEST(KLStrokeButton, OnlyAChangedStrokeColourRedraws)
{
    KLStrokeButton button(QRectF(0, 0, 100, 30));
    // Gives the button a known colour, so that setting the same red later counts as no change.
    button.setStrokeColor(kStrokeButtonRed);
    // Rendering first clears any pending redraw, so needsDisplay afterwards reports the effect of
    // this one change.
    const auto redraws = [&](const std::function<void()> &change) {
        QImage sink(100, 30, QImage::Format_ARGB32_Premultiplied);
        button.render(&sink);
        change();
        return button.needsDisplay();
    };
    // Fill colour and radius are stored without asking for a redraw, so a caller changing them on
    // a visible button sees the result at the next repaint.
    EXPECT_FALSE(redraws([&] { button.setFillColor(kStrokeButtonBlue); }));
    EXPECT_FALSE(redraws([&] { button.setButtonRadius(10); }));
    EXPECT_FALSE(redraws([&] { button.setStrokeColor(kStrokeButtonRed); }));
    EXPECT_TRUE(redraws([&] { button.setStrokeColor(kStrokeButtonGreen); }));
}

TEST(KLStrokeButton, IsTwentyPointsWiderThanTheButtonAndAPressSendsItsActionOnce)
{
    KLStrokeButton button(QRectF(0, 0, 100, 30));
    button.setTitle(QStringLiteral("Export"));
    // The reference has the same title and no border, so the difference in width is the 20 points
    // alone.
    platform::Button plain;
    plain.setBordered(false);
    plain.setTitle(QStringLiteral("Export"));
    EXPECT_DOUBLE_EQ(button.intrinsicContentSize().width(), plain.intrinsicContentSize().width() + 20);

    controltest::ActionCounter target;
    target.attach(button);
    // The accessibility press takes the same action path as a mouse click; the counter runs on, so
    // the click below makes it 2.
    EXPECT_TRUE(button.accessibilityPerformPress());
    EXPECT_EQ(target.count, 1);
    controltest::click(button, { 50, 15 });
    EXPECT_EQ(target.count, 2);
    // A click that ends outside the button sends nothing.
    controltest::press(button, { 50, 15 });
    // At x 150 the release falls outside the 100-point width, and the count stays at 2.
    controltest::release(button, { 150, 15 });
    EXPECT_EQ(target.count, 2);
}

TEST(KLImageStrokeButton, DrawsItsImageAtHalfItsSizeCentredWithTheTitle)
{
    // A 40 by 40 image is drawn 20 by 20.
    QImage red(40, 40, QImage::Format_ARGB32_Premultiplied);
    red.fill(kStrokeButtonRed);
    // The group is 44 wide and starts at (120 - 44) / 2 = 38; 8 points of padding put the image at
    // x 46. Vertically, (40 - 20) / 2 = 10. The probes lie just inside and just outside these
    // edges.
    const auto make = [&] {
        auto button = std::make_unique<KLImageStrokeButton>(QRectF(0, 0, 120, 40));
        button->setButtonImage(platform::Image(red));
        return button;
    };
    // Without a title the group is 8 + 20 + 8 + 8 wide: the image at x 46 … 66, y 10 … 30.
    controltest::expectPixels(make, {
                                        { State::Normal, { 56, 20 }, kStrokeButtonRed },
                                        { State::Normal, { 47, 11 }, kStrokeButtonRed },
                                        { State::Normal, { 44, 20 }, kClear },
                                        { State::Normal, { 68, 20 }, kClear },
                                        { State::Normal, { 56, 8 }, kClear },
                                        { State::Disabled, { 56, 20 }, kStrokeButtonRed },
                                    });
}

TEST(KLCustomizedButton, FillsWhileHoveredAndKeepsItsOutlineOtherwise)
{
    const auto make = [] {
        auto button = std::make_unique<KLCustomizedButton>(QRectF(0, 0, 120, 30));
        // The corner probe at 0.5, 0.5 is about 7.8 points from the arc's centre at 6, 6. That is
        // more than the radius, so it must stay clear even when filled.
        button->setCornerRadius(6);
        return button;
    };
    // The factory sets no colour, so this is the button's own built-in fill.
    const QColor fill(127, 11, 43);
    controltest::expectPixels(make, {
                                        { State::Normal, { 20, 15 }, kClear },
                                        { State::Hovered, { 20, 15 }, fill },
                                        { State::Pressed, { 20, 15 }, fill },
                                        // Clipped to the rounded shape: nothing in the corner.
                                        { State::Hovered, { 0.5, 0.5 }, kClear },
                                        { State::Disabled, { 20, 15 }, kClear },
                                    });
}
