#include "app/ui/KLColorView.h"

#include "shared/ui/KLFillDrawing.h"

#include "platform/graphics/GraphicsContext.h"

KLColorView::KLColorView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLColorView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    if (mBorderPath)
        context->clipToPath(*mBorderPath);
    KLFillDrawing::replaceRect(bounds(), mFillColor);
    if (mBorderColor.isValid()) {
        platform::BezierPath border
            = mBorderPath ? *mBorderPath : platform::BezierPath::withRoundedRect(bounds(), mCornerRadius, mCornerRadius);
        border.setLineWidth(mStrokeWidth);
        context->setStrokeColor(mBorderColor);
        context->strokePath(border);
    }
    context->restoreGraphicsState();
}
