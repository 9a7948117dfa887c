#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QRectF>

#include <memory>

class KLDocument;

// The transforms from the active movie's canvas (its time manager's canvas
// after the crop, in canvas units, y up) to the video editor's view bounds,
// into which the canvas is fitted with the editor's margin; and the answers
// about coordinates that the image editor's view gives for an image. It keeps
// nothing but the view bounds: every answer reads the active document again.
//
// Without an active movie the canvas is the zero rectangle and the
// transforms are the identity.
class KLMovieTransformations
{
public:
    KLMovieTransformations() = default;
    explicit KLMovieTransformations(const QRectF &viewBounds) : mViewBounds(viewBounds) {}

    QRectF viewBounds() const { return mViewBounds; }
    void setViewBounds(const QRectF &bounds) { mViewBounds = bounds; }

    // The document engine's active document.
    static std::shared_ptr<KLDocument> movieDocument();
    // The active movie's canvas after the crop; the zero rectangle without one.
    static QRectF canvasRect();
    // (0, 0) and the size of the active document's canvas.
    static QRectF canvasBounds();

    // Canvas to view, fitted into the view bounds less the margin and centred.
    platform::AffineTransform projectToVCSCGTransform() const;
    // The same without the centring: canvas to a view whose frame is the fitted rectangle.
    platform::AffineTransform projectToVCSWithoutCenterCGTransform() const;
    // Canvas stretched over the whole view bounds, each side by itself.
    platform::AffineTransform cgIcsToVCSTransform() const;

    // The pure forms of the three, for a given canvas.
    static platform::AffineTransform fittingTransform(const QRectF &canvas, const QRectF &viewBounds, bool centred);
    static platform::AffineTransform stretchTransform(const QRectF &canvas, const QRectF &viewBounds);
    // The canvas fitted into the view bounds less the margin.
    static QRectF fittedRect(const QRectF &canvas, const QRectF &viewBounds);

    // The origin mapped as a point and the size as a vector: not the
    // bounding box, so a mirror or a turn can give a negative size.
    static QRectF transformRect(const QRectF &rect, const platform::AffineTransform &transform);
    static bool isDocumentLoaded(const std::shared_ptr<KLDocument> &document);

private:
    QRectF mViewBounds;
};
