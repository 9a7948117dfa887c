#include "shared/ui/KLBorderedMatrix.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/values/KLValue.h"

#include <QPainterPath>

namespace {
constexpr qreal kCornerRadius = 8.0;
} // namespace

KLBorderedMatrix::KLBorderedMatrix(QWidget *parent) : Matrix(parent)
{
    setBackgroundColor(KLValue::matrixBackgroundColor());
}

void KLBorderedMatrix::setShowBorder(bool show)
{
    mShowBorder = show;
    updateMask();
    setNeedsDisplay(true);
}

void KLBorderedMatrix::setBackgroundColor(const QColor &color)
{
    mBackgroundColor = color;
    setCellBackGroundColor(color);
    setNeedsDisplay(true);
}

void KLBorderedMatrix::setCellBackGroundColor(const QColor &color)
{
    setCellBackgroundColor(color);
}

void KLBorderedMatrix::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (mShowBorder)
        context->clipToPath(platform::BezierPath::withRoundedRect(bounds(), kCornerRadius, kCornerRadius));
    context->setFillColor(mBackgroundColor);
    context->fillRect(bounds());
}

void KLBorderedMatrix::resizeEvent(QResizeEvent *event)
{
    Matrix::resizeEvent(event);
    updateMask();
}

// The cells are cut to the corners too.
void KLBorderedMatrix::updateMask()
{
    if (!mShowBorder) {
        clearMask();
        return;
    }
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    setMask(QRegion(corners.toFillPolygon().toPolygon()));
}
