/*
 * Computes the zoom and translation that centre the canvas in the view, adjusting the zoom so that
 * the image covers a whole number of view points.
 */
#include "app/imageeditor/KLEditorTransforms.h"

#include <cmath>

// Zoom 0.333 at backing scale 2 for 1000 pixels gives 166.5, rounded to 167 points, so the result
// is 0.167. Without a pixel count there is nothing to round to.
double KLEditorTransforms::nearZoom(double zoomFactor, double backingScale, double pixels)
{
    const double scale = backingScale > 0 ? backingScale : 1.0;
    if (pixels <= 0)
        return zoomFactor / scale;
    return std::round(zoomFactor * pixels / scale) / pixels;
}

KLEditorTransforms KLEditorTransforms::make(double zoomFactor, double backingScale, const QSizeF &imagePixelSize,
                                            const QRectF &canvasRect, const QRectF &viewBounds)
{
    KLEditorTransforms transforms;
    transforms.nearZoomX = nearZoom(zoomFactor, backingScale, imagePixelSize.width());
    transforms.nearZoomY = nearZoom(zoomFactor, backingScale, imagePixelSize.height());
    transforms.backingScale = backingScale > 0 ? backingScale : 1.0;
    const QSizeF scaledCanvas(canvasRect.width() * transforms.nearZoomX, canvasRect.height() * transforms.nearZoomY);
    const QPointF centred(viewBounds.x() + (viewBounds.width() - scaledCanvas.width()) * 0.5,
                          viewBounds.y() + (viewBounds.height() - scaledCanvas.height()) * 0.5);
    // Taken off because the canvas may not start at zero: its own corner, not the image's origin,
    // has to land on the centred position.
    const QPointF scaledOrigin(canvasRect.x() * transforms.nearZoomX, canvasRect.y() * transforms.nearZoomY);
    transforms.exactCanvasTranslation = centred - scaledOrigin;
    // Rounded down also below zero: 10.7 becomes 10 and -0.5 becomes -1. The exact value is kept
    // beside it.
    transforms.canvasTranslation = QPointF(std::floor(transforms.exactCanvasTranslation.x()),
                                           std::floor(transforms.exactCanvasTranslation.y()));
    return transforms;
}
