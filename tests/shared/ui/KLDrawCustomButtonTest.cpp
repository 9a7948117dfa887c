/*
 * Renders three custom buttons in their normal, hovered, pressed and disabled states and compares
 * single pixels with the expected colours. expectPixels is given a factory rather than a button,
 * and several tests wrap that factory in a second function that takes the setting under test. Only
 * the click test keeps one button through a sequence, pressing and releasing it before it is
 * rendered. The probe points are chosen so that a corner, a border, the image or the plain
 * background decides the colour.
 */
#include "shared/ui/KLDrawCustomButton.h"
#include "shared/ui/KLCustomButton.h"
#include "shared/ui/KLImageButton.h"

#include "ControlTesting.h"

#include <QTest>
#include <gtest/gtest.h>

using controltest::kClear;
using controltest::State;

namespace {

const QColor kTeal(0, 128, 160);
// The same teal at 80 percent: 0.8 × 255 = 204.
const QColor kTealPressed(0, 128, 160, 204);
const QColor kRed(220, 30, 30);

} // namespace

// At the probe (0.3, 0.3) a 4-point corner is cut away. The point lies about 5.2 from the corner's
// centre at (4, 4), which is more than the radius.
TEST(KLDrawCustomButton, IsItsBackgroundAtEightyPercentWhilePressedAndWhileDisabledWithoutAColourOfItsOwn)
{
    const auto make = [] {
        auto button = std::make_unique<KLDrawCustomButton>(QRectF(0, 0, 100, 30));
        button->setBgColor(kTeal);
        return button;
    };
    controltest::expectPixels(make, {
                                        { State::Normal, { 50, 15 }, kTeal },
                                        { State::Hovered, { 50, 15 }, kTeal },
                                        { State::Pressed, { 50, 15 }, kTealPressed },
                                        { State::Disabled, { 50, 15 }, kTealPressed },
                                        // The 4-point corners are cut off.
                                        { State::Normal, { 0.3, 0.3 }, kClear },
                                    });
    const auto withDisabledColour = [&] {
        auto button = make();
        button->setDisabledStateBGColor(kRed);
        return button;
    };
    // With a disabled colour set, the result is solid red: the 80 percent fade belongs only to the
    // case without one.
    controltest::expectPixels(withDisabledColour, { { State::Disabled, { 50, 15 }, kRed } });
}

TEST(KLDrawCustomButton, StrokesItsBorderOnlyWhenAskedAndComesBackToNormalOnceTheClickIsHandled)
{
    const auto make = [](bool showBorder) {
        // The outer call fixes showBorder and returns the factory. The flag is captured by value,
        // as the outer call has ended before the factory runs.
        return [showBorder] {
            auto button = std::make_unique<KLDrawCustomButton>(QRectF(0, 0, 100, 30));
            button->setCornerRadius(0);
            button->setShowBorder(showBorder);
            button->setStrokeWidth(4);
            button->setBorderColor(kRed);
            return button;
        };
    };
    // A point 1 in from the left edge lies within a stroke of width 4, whether the stroke is
    // centred on the edge or drawn inside it. No background is set, so without the border the same
    // point is clear.
    controltest::expectPixels(make(true), { { State::Normal, { 1, 15 }, kRed } });
    controltest::expectPixels(make(false), { { State::Normal, { 1, 15 }, kClear } });

    // The second pair of parentheses runs the factory and gives one button that is kept through
    // the whole click.
    auto button = make(false)();
    button->setBgColor(kTeal);
    controltest::press(*button, { 50, 15 });
    EXPECT_TRUE(button->isPressed());
    controltest::release(*button, { 50, 15 });
    // The event loop gets a turn before the state is read, so a return to normal that is queued
    // behind the click counts as well.
    QCoreApplication::processEvents();
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(controltest::near(controltest::pixelAt(controltest::render(*button, 1), { 50, 15 }), kTeal));
}

TEST(KLCustomButton, IsSquareUntilItsRadiusIsSetAndFadesWhileDisabled)
{
    const auto make = [](double radius) {
        return [radius] {
            auto button = std::make_unique<KLCustomButton>(QRectF(0, 0, 100, 30));
            button->setBgColor(kTeal);
            button->setCornerRadius(radius);
            return button;
        };
    };
    // Unlike KLDrawCustomButton, pressing does not change the colour here; only disabling fades it
    // to 80 percent. With radius 0 the corner pixel is filled, and the radius of 10 below clears
    // it.
    controltest::expectPixels(make(0), {
                                           { State::Normal, { 0.3, 0.3 }, kTeal },
                                           { State::Hovered, { 50, 15 }, kTeal },
                                           { State::Pressed, { 50, 15 }, kTeal },
                                           { State::Disabled, { 50, 15 }, kTealPressed },
                                       });
    controltest::expectPixels(make(10), { { State::Normal, { 0.3, 0.3 }, kClear } });
}

TEST(KLImageButton, PutsItsImageBesideTheTitleOrAtTheLeftEdgeWhenTheTitleIsTooWide)
{
    QImage picture(10, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(kRed);
    const auto make = [&](const QString &title) {
        // The title is copied because it belongs to the outer call. The picture is held by
        // reference, which works because it lives until the end of the test.
        return [&picture, title] {
            auto button = std::make_unique<KLImageButton>(QRectF(0, 0, 120, 30));
            button->setBackgroundColor(kTeal);
            button->setImage(platform::Image(picture));
            button->setTitle(title);
            return button;
        };
    };
    const QString wide = QStringLiteral("A title far too wide for a button of this size");
    // The 10-point image sits at the left edge, centred in the height of 30, so it covers y 10 to
    // 20: y 15 is red and y 3 is background. Disabling the button does not fade the image.
    controltest::expectPixels(make(wide), {
                                              { State::Normal, { 5, 15 }, kRed },
                                              { State::Normal, { 5, 3 }, kTeal },
                                              { State::Disabled, { 5, 15 }, kRed },
                                          });
    // Without a title the image is centred.
    controltest::expectPixels(make(QString()), {
                                                   { State::Normal, { 5, 15 }, kTeal },
                                                   { State::Normal, { 52, 15 }, kRed },
                                                   { State::Hovered, { 52, 15 }, kRed },
                                                   { State::Pressed, { 52, 15 }, kRed },
                                               });
}
