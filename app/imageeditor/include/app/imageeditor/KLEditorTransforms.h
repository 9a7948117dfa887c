#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

// The image editor's transforms between image coordinates (one unit per
// image pixel, y up) and the editor view's points, kept as one value so that
// a reader (a layer view, a render job on another thread) always sees a scale
// and a translation made together.
//
// The scales are adjusted so that the base image spans a whole number of
// points: nearZoomX = round(zoom × width ÷ backing scale) ÷ width, halves
// away from zero, and the same for y. The canvas is centred in the view;
// the canvas translation is floored to whole points, the exact one is not.
struct KLEditorTransforms
{
    double nearZoomX = 1.0;
    double nearZoomY = 1.0;
    // Device pixels per point of the view's screen.
    double backingScale = 1.0;
    QPointF canvasTranslation;
    QPointF exactCanvasTranslation;

    // zoomFactor is the zoom in percent ÷ 100; imagePixelSize the base
    // image's pixels (the canvas size for a document without one).
    static KLEditorTransforms make(double zoomFactor, double backingScale, const QSizeF &imagePixelSize,
                                   const QRectF &canvasRect, const QRectF &viewBounds);
    static double nearZoom(double zoomFactor, double backingScale, double pixels);

    QTransform icsToVCSTransform() const { return QTransform::fromScale(nearZoomX, nearZoomY); }
    QTransform canvasTransform() const
    {
        return QTransform::fromTranslate(canvasTranslation.x(), canvasTranslation.y());
    }
    QTransform cgCanvasTransform() const
    {
        return QTransform::fromTranslate(exactCanvasTranslation.x(), exactCanvasTranslation.y());
    }
    // Image to view: the scale, then the canvas translation.
    QTransform viewTransform() const { return icsToVCSTransform() * canvasTransform(); }
    // View to image.
    QTransform imageTransform() const { return viewTransform().inverted(); }
    QTransform cgImageTransform() const { return (icsToVCSTransform() * cgCanvasTransform()).inverted(); }

    bool operator==(const KLEditorTransforms &) const = default;
};
