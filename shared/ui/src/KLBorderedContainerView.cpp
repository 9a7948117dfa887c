#include "shared/ui/KLBorderedContainerView.h"

#include "shared/geometry/BezierPathCurve.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/GraphicsContext.h"

namespace {

constexpr int kTopCorners = 6;
constexpr int kBottomCorners = 24;
constexpr int kAllCorners = 30;

} // namespace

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
        const int corners = mSetBottomCornerRadius ? kBottomCorners : mSetAllCornerRadius ? kAllCorners
                                                                                          : kTopCorners;
        const qreal b = mBorderWidth;
        path = geometry::bezierPathWithRoundedRect(bounds().adjusted(b, b, -b, -b), mCornerRadius, corners);
        path.setLineWidth(2 * b);
        context->setStrokeColor(mBorderColor.isValid() ? mBorderColor : KLValue::layoutBorderColor());
        context->strokePath(path);
    } else if (mSetBottomCornerRadius || mSetAllCornerRadius) {
        path = geometry::bezierPathWithRoundedRect(bounds(), 4.0, mSetBottomCornerRadius ? kBottomCorners : kAllCorners);
    } else {
        path = platform::BezierPath::withRect(bounds());
    }
    context->setFillColor(mBackgroundColor);
    context->fillPath(path);
    context->restoreGraphicsState();
}
