/*
 * Draws one alignment guide, choosing its strokes by line type. Object guides run along the stored
 * point and overhang the object's bounds, while canvas guides run through the middle of the bounds
 * from edge to edge. Each stroke is a rectangle one unit thick that is aligned to device pixels
 * and then scaled to the line width.
 */
#include "shared/interaction/KLGuidelines.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <QTransform>

#include <cmath>

namespace geom = platform::geom;

namespace {
// How far a guide reaches beyond its rectangle, and the gap it leaves around
// the centre mark of a centre guide.
constexpr qreal kOverhang = 20.0;
constexpr qreal kCentreGapOuter = 10.0;
constexpr qreal kCentreGapInner = 5.0;
} // namespace

// Rounds the rectangle in device space and maps it back. Origin and size are rounded separately:
// rounding down, a device x of 10.7 with width 5.5 becomes 10 and 5.
QRectF alignRectToUserSpace(const platform::GraphicsContext &context, const QRectF &rect, bool roundDown)
{
    const QTransform toDevice = context.deviceTransform();
    bool invertible = false;
    const QTransform toUser = toDevice.inverted(&invertible);
    // Without an inverse there is no way back from device space, so the rectangle stays unaligned.
    if (!invertible)
        return rect;
    const QRectF device = toDevice.mapRect(rect);
    const auto round = [roundDown](qreal value) { return roundDown ? std::floor(value) : std::ceil(value); };
    const QRectF aligned(round(device.x()), round(device.y()), round(device.width()), round(device.height()));
    return toUser.mapRect(aligned);
}

void KLGuidelines::drawLine() const
{
    const QRectF &b = mObjectBounds;
    const qreal x = mObjectPoint.x();
    const qreal y = mObjectPoint.y();
    switch (mLineType) {
    // Draws three strokes with gaps around the middle. For bounds from y = 0 to 100 they run from
    // -20 to 40, 45 to 55 and 60 to 120.
    case kCentreX: {
        const qreal bottom = geom::minY(b) - kOverhang;
        const qreal top = geom::minY(b) + mObjectSize.height() + kOverhang;
        const qreal centre = geom::midY(b);
        strokeLineFrom({ x, bottom }, { x, centre - kCentreGapOuter }, true);
        strokeLineFrom({ x, centre - kCentreGapInner }, { x, centre + kCentreGapInner }, true);
        strokeLineFrom({ x, centre + kCentreGapOuter }, { x, top }, true);
        break;
    }
    case kMinX:
    case kMaxX:
        strokeLineFrom({ x, geom::minY(b) - kOverhang }, { x, geom::minY(b) + mObjectSize.height() + kOverhang }, true);
        break;
    case kCentreY: {
        const qreal left = geom::minX(b) - kOverhang;
        const qreal right = geom::minX(b) + mObjectSize.width() + kOverhang;
        const qreal centre = geom::midX(b);
        strokeLineFrom({ left, y }, { centre - kCentreGapOuter, y }, false);
        strokeLineFrom({ centre - kCentreGapInner, y }, { centre + kCentreGapInner, y }, false);
        strokeLineFrom({ centre + kCentreGapOuter, y }, { right, y }, false);
        break;
    }
    case kMaxY:
    case kMinY:
        strokeLineFrom({ geom::minX(b) - kOverhang, y }, { geom::minX(b) + mObjectSize.width() + kOverhang, y }, false);
        break;
    // Uses the bounds alone; the manager passes an empty point for canvas guides.
    case kCanvasCentreX:
        strokeLineFrom({ geom::midX(b), geom::minY(b) }, { geom::midX(b), geom::minY(b) + mObjectSize.height() }, true);
        break;
    case kCanvasCentreY:
        strokeLineFrom({ geom::minX(b), geom::midY(b) }, { geom::minX(b) + mObjectSize.width(), geom::midY(b) }, false);
        break;
    default:
        break;
    }
}

void KLGuidelines::strokeLineFrom(const QPointF &from, const QPointF &to, bool vertical) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    // The length is absolute but the piece starts at from, so callers must pass the end with the
    // smaller coordinate first.
    const QRectF piece = vertical ? QRectF(from.x(), from.y(), 1.0, std::abs(to.y() - from.y()))
                                  : QRectF(from.x(), from.y(), std::abs(to.x() - from.x()), 1.0);
    // Vertical pieces are rounded down, horizontal ones up.
    const QRectF aligned = alignRectToUserSpace(*context, piece, vertical);
    // Saved so that the scaling and the colour do not leak into later drawing.
    context->saveGraphicsState();
    context->setShouldAntialias(false);
    context->setStrokeColor(mLineColor);
    // Scaled across the line about the piece's origin, so that the guide is
    // as wide as its width.
    context->translate(aligned.x(), aligned.y());
    if (vertical)
        context->scale(mLineWidth, 1.0);
    else
        context->scale(1.0, mLineWidth);
    context->translate(-aligned.x(), -aligned.y());
    context->strokeRect(aligned);
    context->setShouldAntialias(true);
    context->restoreGraphicsState();
}
