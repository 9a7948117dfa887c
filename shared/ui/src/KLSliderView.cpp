#include "shared/ui/KLSliderView.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLInterfaceImages.h"

namespace {

void fillWithPattern(platform::GraphicsContext &context, const QString &imageName, const QRectF &rect)
{
    // Patterns tile one point per pixel.
    const QImage tile = KLInterfaceImages::imageNamed(imageName).bitmap(1.0);
    if (tile.isNull())
        return;
    context.setFillPattern(platform::Pattern::withImage(tile));
    context.fillRect(rect);
}

} // namespace

KLSliderView::KLSliderView(QWidget *parent) : View(parent)
{
}

void KLSliderView::setCompletionRect(const QRectF &rect)
{
    mCompletionRect = QRectF(bounds().x(), bounds().y(), rect.width(), bounds().height());
    setNeedsDisplay(true);
}

void KLSliderView::setRemainingRect(const QRectF &rect)
{
    mRemainingRect = QRectF(mCompletionRect.width(), bounds().y(), rect.width(), bounds().height());
    setNeedsDisplay(true);
}

void KLSliderView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    context->clipToPath(platform::BezierPath::withRoundedRect(bounds(), 10.0, bounds().height() / 2.0));
    fillWithPattern(*context, QStringLiteral("Slider_Completion"), mCompletionRect);
    fillWithPattern(*context, QStringLiteral("Slider_Remaining"), mRemainingRect);
    context->restoreGraphicsState();
}
