#include "platform/ui/LayerView.h"

#include "platform/graphics/GraphicsContext.h"

namespace platform {

namespace {
constexpr std::chrono::milliseconds kFrameInterval { 16 };
} // namespace

LayerView::LayerView(Clock &clock, QWidget *parent) : View(parent), mRootLayer(clock), mTicker(clock)
{
}

void LayerView::updateLayers()
{
    if (!mRootLayer.treeNeedsDrawing())
        return;
    setNeedsDisplay(true);
    if (mTicker.isRunning())
        return;
    // Draws each frame while anything moves.
    mTicker.start(kFrameInterval, [this] {
        if (mRootLayer.treeNeedsDrawing())
            setNeedsDisplay(true);
        else
            mTicker.stop();
    });
}

void LayerView::drawRect(const QRectF &)
{
    // The root layer has no frame of its own: its sublayers are in the
    // view's coordinates.
    mRootLayer.drawInContext(*GraphicsContext::current());
}

} // namespace platform
