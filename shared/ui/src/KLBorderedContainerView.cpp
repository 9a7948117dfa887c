#include "shared/ui/KLBorderedContainerView.h"

#include "shared/geometry/BezierPathCurve.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/GraphicsContext.h"

KLBorderedContainerView::KLBorderedContainerView(const QRectF &frame, QWidget *parent)
    : View(parent), mBorderWidth(KLValue::layoutBorderWidth())
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLBorderedContainerView::setShowBorder(bool show)
{
    mShowBorder = show;
    setNeedsDisplay(true);
}

void KLBorderedContainerView::setBackgroundColor(const QColor &color)
{
    mBackgroundColor = color;
    setNeedsDisplay(true);
}

void KLBorderedContainerView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    platform::BezierPath path;
    if (mShowBorder) {
        const int corners = mSetBottomCornerRadius ? geometry::kBottomCorners : mSetAllCornerRadius ? geometry::kAllCorners
                                                                                                    : geometry::kTopCorners;
        const qreal b = mBorderWidth;
        path = geometry::bezierPathWithRoundedRect(bounds().adjusted(b, b, -b, -b), mCornerRadius, corners);
        path.setLineWidth(2 * b);
        context->setStrokeColor(mBorderColor.isValid() ? mBorderColor : KLValue::layoutBorderColor());
        context->strokePath(path);
    } else if (mSetBottomCornerRadius || mSetAllCornerRadius) {
        path = geometry::bezierPathWithRoundedRect(bounds(), 4.0, mSetBottomCornerRadius ? geometry::kBottomCorners : geometry::kAllCorners);
    } else {
        path = platform::BezierPath::withRect(bounds());
    }
    context->setFillColor(mBackgroundColor);
    context->fillPath(path);
    context->restoreGraphicsState();
}
