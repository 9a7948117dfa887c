/*
 * Renders the background views off screen and compares single pixels with the colours their
 * setters should produce. Where several points or settings are compared, a factory lambda builds
 * the view and goes to controltest::expectPixels with a list of state, point and colour. Sample
 * points are given in the view's own units, and are chosen to fall clearly inside a fill, a stroke
 * or a cut-off corner. The last test needs no view and checks a number-to-enum conversion.
 */
#include "app/ui/KLBox.h"
#include "app/ui/KLColorBorderView.h"
#include "app/ui/KLColorView.h"
#include "app/ui/KLColoredView.h"
#include "app/ui/KLCustomBackgroundView.h"
#include "app/ui/KLCustomBackgroundViewForVisualEffect.h"
#include "app/ui/KLRoundCornerType.h"
#include "app/ui/KLRoundCorneredView.h"

#include "ControlTesting.h"

#include "shared/values/KLValue.h"

#include <gtest/gtest.h>

using controltest::State;

TEST(KLRoundCorneredView, GrowsItsFillRectWithTheViewAndPaintsTheThemesColour)
{
    KLRoundCorneredView view(QRectF(0, 0, 200, 100));
    view.setFillRect(QRectF(10, 10, 180, 80));
    view.resize(300, 150);
    // The margins stay fixed while the size follows the view: it grew by 100 × 50, so 180 + 100 =
    // 280 and 80 + 50 = 130, with the origin still at (10, 10).
    EXPECT_EQ(view.currentFillRect(), QRectF(10, 10, 280, 130));

    // Whatever colour is given, the panel takes the app window colour.
    view.setBackgroundColor(Qt::red);
    EXPECT_EQ(view.backgroundColor(), KLValue::appWindowColor());
    view.setRoundCorners(30, 12);
    for (const qreal scale : { 1.0, 2.0 }) {
        const QImage image = controltest::render(view, scale);
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 150, 75 }), KLValue::appWindowColor()));
        // Qt's y runs down: the fill rect's bottom-left corner is at (10, 140), rounded.
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 10.5, 139.5 }), controltest::kClear));
        // Left of the fill rect, which starts at x = 10, and halfway down, so that rounding plays
        // no part here.
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 5, 75 }), controltest::kClear));
    }
}

TEST(KLBox, TakesItsGreyFromItsIdentifier)
{
    const struct
    {
        const char *identifier;
        int grey;
    } cases[] = { { "", 48 }, { "recordViewBox", 44 }, { "dropBox", 37 }, { "accountConfig", 37 }, { "other", 48 } };
    for (const auto &c : cases) {
        KLBox box(QRectF(0, 0, 20, 20));
        box.setIdentifier(QString::fromLatin1(c.identifier));
        // A tolerance of 1 is tight enough to keep the greys 37, 44 and 48 apart.
        EXPECT_TRUE(controltest::near(controltest::pixelAt(controltest::render(box, 2), { 10, 10 }),
                                      QColor(c.grey, c.grey, c.grey), 1))
            << c.identifier;
    }
}

TEST(KLColorView, FillsAndOutlinesInItsColours)
{
    const auto make = [] {
        auto view = std::make_unique<KLColorView>(QRectF(0, 0, 40, 40));
        view->setFillColor(QColor(10, 80, 140));
        view->setBorderColor(QColor(250, 250, 0));
        // With a width of 4, the sample at x = 1 is on the stroke whether it is centred on the
        // edge (0 to 2 visible) or lies inside it (0 to 4).
        view->setStrokeWidth(4);
        return view;
    };
    controltest::expectPixels(make, {
                                        { State::Normal, { 20, 20 }, QColor(10, 80, 140) },
                                        { State::Normal, { 1, 20 }, QColor(250, 250, 0) },
                                    });
}

TEST(KLColorBorderView, StrokesOnlyWhenAsked)
{
    // The outer lambda fixes the setting and returns the factory that expectPixels takes.
    const auto make = [](bool stroke) {
        return [stroke] {
            auto view = std::make_unique<KLColorBorderView>(QRectF(0, 0, 60, 40));
            view->setBackgroundColor(QColor(30, 30, 30));
            view->setStrokeWidth(4);
            view->setStrokeLineColor(QColor(240, 240, 240));
            view->setCanDrawStroke(stroke);
            return view;
        };
    };
    controltest::expectPixels(make(true), {
                                              { State::Normal, { 30, 0.5 }, QColor(240, 240, 240) },
                                              { State::Normal, { 30, 20 }, QColor(30, 30, 30) },
                                          });
    // The same edge point now shows the background, so the fill reaches the edge and leaves no gap
    // where the stroke would be.
    controltest::expectPixels(make(false), { { State::Normal, { 30, 0.5 }, QColor(30, 30, 30) } });
}

TEST(KLRoundCornerVisualEffectBackgroundView, FillsEverythingWithoutARadiusAndRoundsOnlyItsCornerBits)
{
    const QColor translucent = QColor::fromRgbF(0.059f, 0.098f, 0.133f, 0.88f);
    const auto make = [](qreal radius, int corner) {
        return [=] {
            auto view = std::make_unique<KLRoundCornerVisualEffectBackgroundView>(QRectF(0, 0, 60, 40));
            view->setRadius(radius);
            view->setCornerType(corner);
            return view;
        };
    };
    // Qt's y runs down: the top-left corner is the unflipped corner bit 2.
    const QPointF topLeft(0.5, 0.5), topRight(59.5, 0.5), bottomLeft(0.5, 39.5);
    // With radius 0 the corner type has no effect: type 16 still fills the corner pixels that it
    // clears below with radius 10.
    controltest::expectPixels(make(0, 16), {
                                               { State::Normal, topLeft, translucent },
                                               { State::Normal, bottomLeft, translucent },
                                           });
    // The arc's centre is at (10, 10), and (0.5, 0.5) is about 13.4 away from it, beyond the
    // radius of 10, so a rounded corner leaves that pixel clear. The other corners must stay
    // square.
    controltest::expectPixels(make(10, 2), {
                                               { State::Normal, topLeft, controltest::kClear },
                                               { State::Normal, topRight, translucent },
                                               { State::Normal, bottomLeft, translucent },
                                           });
    controltest::expectPixels(make(10, 16), {
                                                { State::Normal, topRight, controltest::kClear },
                                                { State::Normal, bottomLeft, controltest::kClear },
                                            });
}

TEST(KLRoundCornerType, KnowsOnlyItsOwnNumbers)
{
    for (const int value : { 0, 1, 2, 4, 8, 16 })
        EXPECT_EQ(roundCornerTypeFromRawValue(value), KLRoundCornerType(value));
    // 3 = 1 + 2, 5 = 1 + 4 and 17 = 16 + 1 are sums of valid numbers. They must be refused, so the
    // conversion matches whole values and does not accept combined bits.
    for (const int value : { 3, 5, 17, -1 })
        EXPECT_FALSE(roundCornerTypeFromRawValue(value).has_value()) << value;
}
