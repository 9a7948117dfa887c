/*
 * Renders the thin line views and the stripe view off screen and compares single pixels with the
 * colour or opacity expected there. The hairline tests read alpha ranges, because a half-point
 * line covers a pixel only in part. The thicker rules and the stripe go through a shared helper
 * that takes a factory and a list of state, point and colour.
 */
#include "app/ui/KLHorizontalLine.h"
#include "app/ui/KLHorizontalOnePixelLine.h"
#include "app/ui/KLStripeView.h"

#include "ControlTesting.h"

#include "shared/values/KLValue.h"

#include <gtest/gtest.h>

using controltest::State;

namespace {

const QColor kRule(200, 60, 20);

} // namespace

TEST(KLHorizontalOnePixelLine, IsAFaintWhiteHairlineAtItsTopEdge)
{
    // Qt coordinates: y 0 is the top edge. The 0.5-point line straddles y 0.1,
    // so its part inside the view is a faint row at the top.
    const auto line = std::make_unique<KLHorizontalOnePixelLine>(QRectF(0, 0, 40, 4));
    for (const qreal scale : { 1.0, 2.0 }) {
        const QImage image = controltest::render(*line, scale);
        const QColor top = controltest::pixelAt(image, { 20, 0.1 });
        EXPECT_GT(top.alpha(), 5) << scale;
        EXPECT_LT(top.alpha(), 40) << scale;
        // Full red with low alpha means a white line that is nearly transparent, not a grey one.
        EXPECT_EQ(top.red(), 255);
        EXPECT_EQ(controltest::pixelAt(image, { 20, 3 }).alpha(), 0);
    }
}

TEST(KLVerticalOnePixelLine, DrawsItsHairlineJustInsideTheRightEdge)
{
    // Width 1: the line stands at x = 0.9, 0.5 point wide.
    const auto line = std::make_unique<KLVerticalOnePixelLine>(QRectF(0, 0, 1, 20));
    line->setLineColor(kRule);
    const QImage image = controltest::render(*line, 2);
    // The line spans x 0.65 to 1.15. At scale 2 the right pixel covers 0.5 to 1.0, so about 70
    // percent of it is painted, and the left pixel is untouched.
    EXPECT_GT(controltest::pixelAt(image, { 0.75, 10 }).alpha(), 100);
    EXPECT_EQ(controltest::pixelAt(image, { 0.25, 10 }).alpha(), 0);
}

TEST(KLHorizontalLine, ShowsARuleHalfItsHeightAlongTheBottomEdge)
{
    const auto make = [] {
        auto line = std::make_unique<KLHorizontalLine>(QRectF(0, 0, 40, 4));
        line->setLineColor(kRule);
        return line;
    };
    // Half of height 4 is 2, so the rule fills y 2 to 4: 2.5 and 3.5 are inside, 1.5 is above it.
    controltest::expectPixels(make, {
                                        { State::Normal, { 20, 3.5 }, kRule },
                                        { State::Normal, { 20, 2.5 }, kRule },
                                        { State::Normal, { 20, 1.5 }, controltest::kClear },
                                    });
    const auto vertical = [] {
        auto line = std::make_unique<KLVerticalLine>(QRectF(0, 0, 4, 40));
        line->setLineColor(kRule);
        return line;
    };
    // The upright rule keeps to the left half of its width.
    controltest::expectPixels(vertical, {
                                            { State::Normal, { 0.5, 20 }, kRule },
                                            { State::Normal, { 2.5, 20 }, controltest::kClear },
                                        });
}

TEST(KLStripeView, IsTheAppWindowColour)
{
    controltest::expectPixels([] { return std::make_unique<KLStripeView>(QRectF(0, 0, 30, 10)); },
                              { { State::Normal, { 15, 5 }, KLValue::appWindowColor() } });
}
