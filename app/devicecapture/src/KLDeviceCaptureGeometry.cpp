/*
 * Computes places on the capture screen from sizes and points alone, without state or widgets.
 */
#include "app/devicecapture/KLDeviceCaptureGeometry.h"

#include "shared/utilities/KLUtilities.h"

#include <algorithm>

QRectF KLDeviceCaptureGeometry::placeholderShrinkFrame(const QSizeF &videoSize, const QSizeF &containerSize)
{
    const QRectF bounds(QPointF(0, 0), containerSize);
    // An empty size has no aspect ratio to fit, so the whole container is the answer.
    if (videoSize.isEmpty() || containerSize.isEmpty())
        return bounds;
    return AbsoluteAspectFitRect(QRectF(QPointF(0, 0), videoSize), bounds);
}

// Moves the panel by the least needed to bring it back inside the limit, each axis on its own.
// With a limit from 0 to 400 and a panel 100 wide, x = 350 would end at 450 and becomes 300.
QPointF KLDeviceCaptureGeometry::clampedPanelOrigin(const QPointF &origin, const QSizeF &panelSize, const QRectF &limit)
{
    QPointF clamped = origin;
    if (clamped.x() < limit.left())
        clamped.setX(limit.left());
    else if (clamped.x() + panelSize.width() > limit.right())
        clamped.setX(limit.right() - panelSize.width());
    if (clamped.y() < limit.top())
        clamped.setY(limit.top());
    else if (clamped.y() + panelSize.height() > limit.bottom())
        clamped.setY(limit.bottom() - panelSize.height());
    return clamped;
}

// Centred across the content and placed up from its bottom edge; a width of 200 in a content of
// 800 starts at x = 300.
QRectF KLDeviceCaptureGeometry::countDownFrame(double previewWidth, const QSizeF &contentSize)
{
    const double width = std::min(previewWidth, kMaxCountDownWidth);
    return { (contentSize.width() - width) / 2, contentSize.height() - kCountDownBottomMargin - kCountDownHeight, width,
             kCountDownHeight };
}
