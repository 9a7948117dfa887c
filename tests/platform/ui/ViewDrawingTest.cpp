/*
 * Checks where a view's drawing lands in the picture and how much of it is redrawn after an
 * invalidation. A small view paints a background and one red rect through the current graphics
 * context and records the dirty rect of each paint. The first tests grab the widget and sample
 * pixels on both sides of the expected edges. The last shows a window and runs the event loop,
 * because repaints are delivered from there.
 */
#include "platform/ui/View.h"

#include "UiTestSupport.h"
#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using platform::GraphicsContext;
using platform::View;

namespace {

// Fills white, then the model rect red, through the current graphics context.
class RectView : public View
{
public:
    RectView(const QRectF &modelRect, bool flipped, QWidget *parent = nullptr)
        : View(parent), mModelRect(modelRect), mFlipped(flipped)
    {
    }

    bool isFlipped() const override { return mFlipped; }

    void drawRect(const QRectF &dirtyRect) override
    {
        dirtyRects.append(dirtyRect);
        GraphicsContext *context = GraphicsContext::current();
        // A failed ASSERT only returns from this drawRect(); the test that caused the paint goes
        // on.
        ASSERT_NE(context, nullptr);
        context->setFillColor(fill);
        context->fillRect(bounds());
        context->setFillColor(Qt::red);
        context->fillRect(mModelRect);
    }

    // Gets one entry per paint, so a test must clear it before the step it wants to measure.
    QList<QRectF> dirtyRects;
    QColor fill = Qt::white;

private:
    QRectF mModelRect;
    bool mFlipped;
};

} // namespace

TEST(ViewDrawing, TheModelRectLandsWhereTheViewsOrientationPutsIt)
{
    // The rect (10, 20, 30, 15) of a 100 × 80 view covers image rows 45 to 59
    // when y grows upwards and rows 20 to 34 when the view is flipped.
    struct Case
    {
        bool flipped;
        int firstRow;
        int lastRow;
    };
    // With y up the rect's top is 20 + 15 = 35, which is row 80 - 35 = 45, and its bottom at 20
    // ends with row 59. Flipped, y is the row itself: 20 to 34. The columns are 10 to 39 either
    // way.
    for (const Case &c : { Case { false, 45, 59 }, Case { true, 20, 34 } }) {
        RectView view(QRectF(10, 20, 30, 15), c.flipped);
        view.resize(100, 80);
        const QImage image = view.grab().toImage();
        EXPECT_EQ(image.pixelColor(15, c.firstRow), QColor(Qt::red)) << c.flipped;
        EXPECT_EQ(image.pixelColor(15, c.lastRow), QColor(Qt::red)) << c.flipped;
        EXPECT_EQ(image.pixelColor(39, c.firstRow), QColor(Qt::red)) << c.flipped;
        EXPECT_EQ(image.pixelColor(15, c.firstRow - 1), QColor(Qt::white)) << c.flipped;
        EXPECT_EQ(image.pixelColor(15, c.lastRow + 1), QColor(Qt::white)) << c.flipped;
        EXPECT_EQ(image.pixelColor(9, c.firstRow), QColor(Qt::white)) << c.flipped;
        EXPECT_EQ(image.pixelColor(40, c.firstRow), QColor(Qt::white)) << c.flipped;
        // The mirrored row, 79 - 45 = 34 or 79 - 20 = 59, is where the rect would be with the
        // other orientation.
        EXPECT_EQ(image.pixelColor(15, 79 - c.firstRow), QColor(Qt::white)) << c.flipped;
    }
}

TEST(ViewDrawing, ASubviewDrawsAtItsFrameInTheSuperview)
{
    View parent;
    parent.resize(100, 80);
    auto *child = new RectView(QRectF(0, 0, 5, 5), false);
    child->fill = Qt::blue;
    parent.addSubview(child);
    child->setFrame(QRectF(50, 10, 20, 30));
    EXPECT_EQ(child->frame(), QRectF(50, 10, 20, 30));
    // Qt's top is the parent's height less the frame's upper edge: 80 - (10 + 30) = 40.
    EXPECT_EQ(child->geometry(), QRect(50, 40, 20, 30));

    // The child covers columns 50 to 69 and rows 40 to 69, and its red corner columns 50 to 54 and
    // rows 65 to 69. So row 62 is above the red, row 72 below the child and column 48 left of it.
    const QImage image = parent.grab().toImage();
    // The child's bottom-left 5 × 5 points are red, the rest blue.
    EXPECT_EQ(image.pixelColor(52, 67), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(52, 62), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(52, 72), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(48, 67), QColor(Qt::red));
}

TEST(ViewDrawing, InvalidatingARectRepaintsThatRegionOnly)
{
    View window;
    auto *view = new RectView(QRectF(), false);
    auto *neighbour = new RectView(QRectF(), false);
    window.addSubview(view);
    window.addSubview(neighbour);
    view->setFrame(QRectF(0, 0, 100, 80));
    neighbour->setFrame(QRectF(100, 0, 50, 80));
    ASSERT_TRUE(uitest::showAt(window, QRect(100, 100, 150, 80)));
    // Lets the paints of the first showing finish before the lists are cleared, so that they are
    // not taken for answers to the invalidations below.
    QCoreApplication::processEvents();
    view->dirtyRects.clear();
    neighbour->dirtyRects.clear();

    // Edges between pixels grow to whole pixels.
    view->setNeedsDisplayInRect(QRectF(10.5, 10.25, 5, 5));
    EXPECT_TRUE(view->needsDisplay());
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->needsDisplay());
    // Both axes grow outwards: 10.5 to 15.5 and 10.25 to 15.25 each become 10 to 16, hence 6 × 6.
    EXPECT_EQ(view->dirtyRects, QList<QRectF> { QRectF(10, 10, 6, 6) });
    EXPECT_TRUE(neighbour->dirtyRects.isEmpty());

    // The part beyond the bounds is not asked for.
    view->dirtyRects.clear();
    view->setNeedsDisplayInRect(QRectF(90, 70, 40, 40));
    QCoreApplication::processEvents();
    // The request reaches to (130, 110) but is cut at the view's 100 × 80. The neighbour starts at
    // x = 100 and is not repainted for the part cut off.
    EXPECT_EQ(view->dirtyRects, QList<QRectF> { QRectF(90, 70, 10, 10) });
    EXPECT_TRUE(neighbour->dirtyRects.isEmpty());

    // setNeedsDisplay(false) asks for nothing.
    view->dirtyRects.clear();
    view->setNeedsDisplay(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->dirtyRects.isEmpty());
}
