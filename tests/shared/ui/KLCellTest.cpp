/*
 * Checks how a cell passes its frame, visibility and shadow on to its layer, and that its alpha
 * stays out of the layer's opacity. Time comes from a TestClock shared by the cells, layers and
 * host view of a test, so animations progress only as far as the test advances it. Rendering the
 * host clears a layer's display mark, which is why the move test draws before each move: a mark
 * found afterwards must come from that move. The last test does without cells and draws a bare
 * layer.
 */
#include "shared/ui/KLCell.h"

#include "ControlTesting.h"
#include "TestClock.h"
#include "platform/ui/LayerView.h"

#include <gtest/gtest.h>

namespace {

// A cell without a shadow whose default alpha is a half.
class QuietCell : public KLCell
{
public:
    using KLCell::KLCell;
    // Calls init only after construction is complete: virtual calls made from the base constructor
    // would not reach the overrides below.
    static std::unique_ptr<QuietCell> make(const QRectF &rect, platform::Clock &clock)
    {
        auto cell = std::make_unique<QuietCell>(clock);
        cell->init(rect);
        return cell;
    }
    double defaultAlphaValue() const override { return 0.5; }
    bool isShadowEnabled() const override { return false; }
};

} // namespace

TEST(KLCell, MakesItsLayerWithTheFrameRoundedCornersAndShadow)
{
    TestClock clock;
    const std::unique_ptr<KLCell> cell = KLCell::initWithRect(QRectF(10, 20, 100, 40), clock);
    const platform::Layer &layer = *cell->cellLayer();
    EXPECT_EQ(layer.frame(), QRectF(10, 20, 100, 40));
    // The first frame is set at once, not as a move from an empty rectangle.
    EXPECT_FALSE(layer.isAnimating());
    EXPECT_EQ(layer.cornerRadius(), 4.0);
    EXPECT_EQ(layer.shadowOpacity(), 0.5);
    EXPECT_EQ(layer.shadowRadius(), 4.0);
    EXPECT_EQ(layer.shadowOffset(), QSizeF(0, 1));
    EXPECT_FALSE(cell->isHidden());
    EXPECT_EQ(cell->alphaValue(), 1.0);

    const std::unique_ptr<QuietCell> quiet = QuietCell::make(QRectF(0, 0, 10, 10), clock);
    EXPECT_EQ(quiet->cellLayer()->cornerRadius(), 4.0);
    EXPECT_EQ(quiet->cellLayer()->shadowOpacity(), 0.0);
    EXPECT_EQ(quiet->alphaValue(), 0.5);
}

TEST(KLCell, HidingZeroesTheAlphaAndShowingRestoresTheDefault)
{
    TestClock clock;
    const std::unique_ptr<QuietCell> cell = QuietCell::make(QRectF(0, 0, 10, 10), clock);
    cell->setAlphaValue(0.8);
    cell->setIsHidden(true);
    EXPECT_EQ(cell->alphaValue(), 0.0);
    EXPECT_TRUE(cell->cellLayer()->isHidden());
    cell->setIsHidden(false, false);
    // Showing does not bring back the 0.8 set before hiding, but the default of 0.5.
    EXPECT_EQ(cell->alphaValue(), 0.5);
    EXPECT_FALSE(cell->cellLayer()->isHidden());
}

TEST(KLCell, TheAlphaValueIsOnlyKept)
{
    TestClock clock;
    const std::unique_ptr<KLCell> cell = KLCell::initWithRect(QRectF(0, 0, 10, 10), clock);
    cell->setAlphaValue(0.3, false);
    EXPECT_EQ(cell->alphaValue(), 0.3);
    // The cell remembers 0.3 while its layer stays fully opaque.
    EXPECT_EQ(cell->cellLayer()->opacity(), 1.0);
}

TEST(KLCell, AMoveAnimatesUnlessAskedNotToAndMarksTheLayer)
{
    TestClock clock;
    const std::unique_ptr<KLCell> cell = KLCell::initWithRect(QRectF(0, 0, 10, 10), clock);
    platform::LayerView host(clock);
    host.resize(300, 100);
    host.rootLayer().addSublayer(cell->cellLayer());
    (void)controltest::render(host, 1); // drawn once: nothing waits
    EXPECT_FALSE(cell->cellLayer()->needsDisplay());

    cell->setFrame(QRectF(100, 0, 10, 10));
    EXPECT_TRUE(cell->cellLayer()->needsDisplay());
    // The cell reports the target at once, while the layer's presentation frame is still on its
    // way there.
    EXPECT_EQ(cell->frame(), QRectF(100, 0, 10, 10));
    EXPECT_TRUE(cell->cellLayer()->isAnimating());
    clock.advance(125ms);
    // After 125 ms the layer is about half way from 0 to 100; another 200 ms take it past the end
    // of the animation, where it rests exactly on 100.
    EXPECT_NEAR(cell->cellLayer()->presentationFrame().x(), 50, 1);
    clock.advance(200ms);
    EXPECT_EQ(cell->cellLayer()->presentationFrame().x(), 100);

    (void)controltest::render(host, 1);
    cell->setFrame(QRectF(200, 0, 10, 10), false);
    EXPECT_FALSE(cell->cellLayer()->isAnimating());
    EXPECT_EQ(cell->cellLayer()->presentationFrame().x(), 200);
    EXPECT_TRUE(cell->cellLayer()->needsDisplay());
}

TEST(LayerView, DrawsItsLayersWhereTheyShow)
{
    TestClock clock;
    platform::LayerView host(clock);
    host.resize(100, 60);
    auto layer = std::make_shared<platform::Layer>(clock);
    {
        // Applies until the end of this block. The clock is not advanced in this test, so a frame
        // that animated would not arrive.
        const platform::Layer::Transaction::DisabledActions atOnce;
        layer->setFrame(QRectF(10, 10, 20, 20));
    }
    layer->setBackgroundColor(Qt::red);
    host.rootLayer().addSublayer(layer);
    for (qreal scale : { 1.0, 2.0 }) {
        const QImage image = controltest::render(host, scale);
        // y up: the layer lies 10 points above the bottom edge.
        EXPECT_EQ(controltest::pixelAtModelPoint(image, QPointF(20, 20), 60), QColor(Qt::red)) << scale;
        // The layer spans 10 to 30 in both directions, so x = 40 is beside it and stays
        // transparent.
        EXPECT_EQ(controltest::pixelAtModelPoint(image, QPointF(40, 20), 60).alpha(), 0) << scale;
    }
    layer->setHidden(true);
    EXPECT_EQ(controltest::pixelAtModelPoint(controltest::render(host, 1), QPointF(20, 20), 60).alpha(), 0);
}
