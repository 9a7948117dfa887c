#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The placement rules of the device-capture screen, in widget coordinates
// (origin at the top left, y growing downwards).
class KLDeviceCaptureGeometry
{
public:
    KLDeviceCaptureGeometry() = delete;

    // The widest a count-down strip grows.
    static constexpr double kMaxCountDownWidth = 794;
    static constexpr double kCountDownHeight = 56;
    static constexpr double kCountDownBottomMargin = 10;

    // Where the black cover of a connecting session shrinks to: the video's
    // aspect-fit rectangle within the container, centred.
    static QRectF placeholderShrinkFrame(const QSizeF &videoSize, const QSizeF &containerSize);
    // The record panel's origin moved to `origin`, kept inside `limit`.
    static QPointF clampedPanelOrigin(const QPointF &origin, const QSizeF &panelSize, const QRectF &limit);
    // The count-down strip: as wide as the preview up to 794, centred in the
    // content, its bottom 10 above the content's bottom.
    static QRectF countDownFrame(double previewWidth, const QSizeF &contentSize);
};
