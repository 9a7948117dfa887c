// The eraser operations of KLImageObject: strokes in progress, recorded
// strokes with their undo, the eraser mask, and the masks of the recorded
// strokes and the holes.
#include "shared/annotations/KLImageObject.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace geom = platform::geom;

namespace {

// The stroke mapped by the transform, its width scaled with it.
platform::BezierPath mappedStroke(const platform::BezierPath &path, const platform::AffineTransform &transform)
{
    platform::BezierPath mapped = path;
    mapped.transformUsingAffineTransform(transform);
    // The root of the determinant is the average scale of both directions. At half size it is the
    // root of 0.25, so a width of 20 becomes 10. The absolute value covers mirroring, where the
    // determinant is negative.
    mapped.setLineWidth(path.lineWidth() * std::sqrt(std::abs(transform.determinant())));
    return mapped;
}

// The area an eraser stroke rubs out, to fill: its outline at its width with
// its caps and joins, and for a click the round dot as wide as the stroke.
platform::BezierPath erasedArea(const platform::BezierPath &stroke)
{
    const QRectF extent = stroke.controlPointBounds();
    // A click is a line from a point to itself, so its extent is zero both ways. It gets a circle
    // instead of an outline: at (30,40) with width 10, the oval fills the square from (25,35) to
    // (35,45).
    if (stroke.isEmpty() || extent.width() > 0 || extent.height() > 0)
        return stroke.strokedOutline();
    const qreal width = stroke.lineWidth();
    return platform::BezierPath::withOvalInRect(
        { extent.x() - width / 2, extent.y() - width / 2, width, width });
}

} // namespace

void KLImageObject::startEraserAtPoint(const QPointF &point, quint32 width)
{
    platform::BezierPath stroke;
    stroke.setLineWidth(width);
    stroke.setLineCapStyle(platform::LineCapStyle::Round);
    stroke.setLineJoinStyle(platform::LineJoinStyle::Round);
    stroke.moveTo(point);
    // The line to the same point makes a click without movement a stroke of its own, which
    // erasedArea then turns into a dot.
    stroke.lineTo(point);
    mCurrentEraser = stroke;
    // Has to follow the assignment of mCurrentEraser, whose line width sets how large an area is
    // repainted.
    updateEraserSegmentFromPoint(point, point);
    mEraserPrevPoint = point;
}

void KLImageObject::moveEraserToPoint(const QPointF &point)
{
    if (!mCurrentEraser)
        return;
    mCurrentEraser->lineTo(point);
    updateEraserSegmentFromPoint(mEraserPrevPoint, point);
    mEraserPrevPoint = point;
}

void KLImageObject::endEraserAtPoint(const QPointF &point)
{
    if (!mCurrentEraser)
        return;
    mCurrentEraser->lineTo(point);
    const platform::BezierPath stroke = *mCurrentEraser;
    addEraser(stroke);
    mCurrentEraser.reset();
    updateEraserSegmentFromPoint(mEraserPrevPoint, point);
    mEraserPrevPoint = point;
}

void KLImageObject::setCurrentEraser(const std::optional<platform::BezierPath> &path)
{
    // Setting an equal path again would cause a repaint for nothing.
    if (mCurrentEraser == path)
        return;
    mCurrentEraser = path;
    updateDirtyRect();
}

void KLImageObject::addEraser(const platform::BezierPath &path)
{
    // Strokes arrive in canvas coordinates and are recorded in image pixels, width included, so
    // they stay on the same part of the picture. The undo step holds the recorded form, since
    // removeEraser looks for an equal path.
    const platform::BezierPath recorded = mappedStroke(path, imageTransform().inverted());
    registerUndo([this, recorded] { removeEraser(recorded); });
    mEraserPaths.append(recorded);
    updateDirtyRect();
    if (!mEraserMaskImage.isNull())
        addPathToMask(recorded);
}

void KLImageObject::removeEraser(const platform::BezierPath &path)
{
    // addEraser expects canvas coordinates, so the redo step needs the stroke mapped back.
    const platform::BezierPath canvasPath = mappedStroke(path, imageTransform());
    registerUndo([this, canvasPath] { addEraser(canvasPath); });
    mEraserPaths.removeOne(path);
    if (!mEraserMaskImage.isNull())
        rebuildEraserMask();
    updateDirtyRect();
}

void KLImageObject::addPathToMask(const platform::BezierPath &path)
{
    if (path.isEmpty())
        return;
    // Draws straight into the existing mask, erased areas red on white. Callers check beforehand
    // that the mask exists.
    platform::GraphicsContext context(&mEraserMaskImage);
    context.setFillColor(1.0, 0.0, 0.0, 1.0);
    context.fillPath(erasedArea(path));
}

void KLImageObject::rebuildEraserMask()
{
    mEraserMaskImage.fill(Qt::white);
    platform::GraphicsContext context(&mEraserMaskImage);
    context.setFillColor(1.0, 0.0, 0.0, 1.0);
    for (const platform::BezierPath &path : std::as_const(mEraserPaths))
        context.fillPath(erasedArea(path));
}

void KLImageObject::updateEraserSegmentFromPoint(const QPointF &from, const QPointF &to)
{
    const qreal width = mCurrentEraser ? mCurrentEraser->lineWidth() : 0.0;
    // Grows the segment by the full stroke width on each side. From (10,10) to (30,10) with width
    // 8, the joined squares measure 21 by 1 and the repainted area runs from (2,2) with size 37 by
    // 17.
    const QRectF segment = geom::unionRect(QRectF(from, QSizeF(1, 1)), QRectF(to, QSizeF(1, 1)));
    updateRect(geom::inset(segment, -width, -width));
}

QImage KLImageObject::maskOfPaths(const QSize &size, const QList<platform::BezierPath> &paths, bool fill)
{
    std::unique_ptr<platform::BitmapContext> mask = platform::BitmapContext::create(size, platform::BitmapFormat::Gray8);
    if (!mask)
        return {};
    // Marks the areas to take out in white, for eraseWithMask. This mask is separate from
    // mEraserMaskImage, which shows them in red on white.
    mask->setFillColor(1.0, 1.0, 1.0);
    for (const platform::BezierPath &path : paths)
        mask->fillPath(fill ? path : erasedArea(path));
    return mask->makeImage();
}
