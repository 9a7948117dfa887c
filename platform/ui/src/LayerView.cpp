#include "platform/ui/LayerView.h"

#include "platform/graphics/GraphicsContext.h"

namespace platform {

namespace {
constexpr std::chrono::milliseconds kFrameInterval { 16 };
} // namespace

LayerView::LayerView(Clock &clock, QWidget *parent) : View(parent), mClock(clock), mRootLayer(clock)
{
}

void LayerView::updateLayers()
{
    if (!mRootLayer.treeNeedsDrawing())
        return;
    setNeedsDisplay(true);
    if (mTicker)
        return;
    // Draws each frame while anything moves.
    mTicker = new QObject(this);
    QObject *ticker = mTicker;
    mClock.repeat(kFrameInterval, ticker, [this, ticker] {
        if (mRootLayer.treeNeedsDrawing()) {
            setNeedsDisplay(true);
            return true;
        }
        ticker->deleteLater();
        return false;
    });
}

void LayerView::drawRect(const QRectF &)
{
    // The root layer has no frame of its own: its sublayers are in the
    // view's coordinates.
    mRootLayer.drawInContext(*GraphicsContext::current());
}

} // namespace platform
