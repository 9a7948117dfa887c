/*
 * Draws simple background views offscreen and compares single pixels with the colours expected
 * there. Most checks go through expectPixels, which takes a factory instead of a view and calls it
 * anew for each of two scales and four states. The probes here all name the normal state, so in
 * the other three the views are drawn but not compared. The separators are rendered on a page
 * instead, because their test is about what becomes of the pixels behind them.
 */
#include "shared/ui/KLBorderedContainerView.h"
#include "shared/ui/KLFillDrawing.h"
#include "shared/ui/KLHorizontalSeparator.h"
#include "shared/ui/KLSeperatorView.h"
#include "shared/ui/KLVibrantColorView.h"

#include "ControlTesting.h"

#include "platform/ui/SystemColors.h"
#include "shared/values/KLValue.h"

#include <gtest/gtest.h>

using controltest::kClear;
using controltest::State;

namespace {

const QColor kFill(40, 120, 90);

// A white page under the view, to see what the view blends and what it replaces.
class WhitePage : public platform::View
{
public:
    void drawRect(const QRectF &) override { KLFillDrawing::fillRect(bounds(), Qt::white); }
};

} // namespace

TEST(KLBorderedContainerView, RoundsTheCornersItIsAskedTo)
{
    // Returns a factory for the given flags. The inner lambda copies them, since it runs after the
    // outer one has returned and its parameters are gone.
    const auto make = [](bool border, bool bottom, bool all) {
        return [=] {
            auto view = std::make_unique<KLBorderedContainerView>(QRectF(0, 0, 100, 60));
            view->setShowBorder(border);
            view->setSetBottomCornerRadius(bottom);
            view->setSetAllCornerRadius(all);
            view->setBackgroundColor(kFill);
            view->setCornerRadius(8);
            view->setBorderWidth(2);
            return view;
        };
    };
    // Qt coordinates: the top-left and bottom-left corner pixels, and the middle.
    const QPointF topLeft(0.3, 0.3), bottomLeft(0.3, 59.7), middle(50, 30);
    // The corner points hit the outermost pixels at both scales: 59.7 becomes row 59 of 60 at
    // scale 1, and row 119 of 120 at scale 2.
    controltest::expectPixels(make(false, false, false), {
                                                             { State::Normal, topLeft, kFill },
                                                             { State::Normal, bottomLeft, kFill },
                                                             { State::Normal, middle, kFill },
                                                         });
    // With a radius of 8, the whole corner pixel lies outside the arc: its inner corner, 1 point
    // in from both edges, is still about 9.9 points from the arc's centre.
    controltest::expectPixels(make(false, true, false), {
                                                            { State::Normal, topLeft, kFill },
                                                            { State::Normal, bottomLeft, kClear },
                                                        });
    controltest::expectPixels(make(false, false, true), {
                                                            { State::Normal, topLeft, kClear },
                                                            { State::Normal, bottomLeft, kClear },
                                                        });
    // With the border: the top corners are round, the bottom ones square, and
    // the border colour runs along the edges under the background.
    controltest::expectPixels(make(true, false, false), {
                                                            { State::Normal, topLeft, kClear },
                                                            { State::Normal, { 1, 40 }, KLValue::layoutBorderColor() },
                                                            { State::Normal, middle, kFill },
                                                        });
}

TEST(KLVibrantColorView, FillsWithItsColourOrTheSecondaryLabelColourAtFullAlpha)
{
    QColor secondary = platform::SystemColors::secondaryLabelColor();
    // The system colour may be translucent; the view is expected to paint it opaque.
    secondary.setAlpha(255);
    controltest::expectPixels([] { return std::make_unique<KLVibrantColorView>(QRectF(0, 0, 40, 40)); },
                              { { State::Normal, { 20, 20 }, secondary } });
    controltest::expectPixels(
        [] {
            auto view = std::make_unique<KLVibrantColorView>(QRectF(0, 0, 40, 40));
            view->setBackgroundColor(kFill);
            return view;
        },
        { { State::Normal, { 20, 20 }, kFill } });
}

TEST(KLSeparators, ReplaceWhatIsBehindThemWithTheirColour)
{
    // The opaque white page makes blending visible. Grey 77 at alpha 102 blended over white would
    // come out near 184 with alpha 255, far from the values expected for the divider.
    WhitePage page;
    page.resize(100, 20);
    auto *separator = new KLHorizontalSeparator(QRectF(0, 0, 50, 20));
    auto *divider = new KLSeperatorView(QRectF(50, 0, 50, 20));
    page.addSubview(separator);
    page.addSubview(divider);
    separator->setFrame(QRectF(0, 0, 50, 20));
    divider->setFrame(QRectF(50, 0, 50, 20));
    for (const qreal scale : { 1.0, 2.0 }) {
        const QImage image = controltest::render(page, scale);
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 25, 10 }), QColor(77, 77, 77)));
        // The divider's alpha is written into the pixels, not blended over white.
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 75, 10 }), QColor(77, 77, 77, 102), 3))
            << controltest::describe(controltest::pixelAt(image, { 75, 10 }));
    }
}
