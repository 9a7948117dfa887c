/*
 * Holds rectangles, ellipses, point lists and Bézier paths as one kind of value and paints them
 * into a graphics context. The kind decides which member carries the geometry: mRect, mPoints, or
 * mPath together with its painter form mPainterPath. fill() and stroke() return early when there
 * is nothing to draw, then join the transforms, work out the device area touched and hand
 * GraphicsContext::render() a callback that paints. Long paths leave stroke() for the context's
 * own path stroking.
 */
#include "platform/graphics/Shape.h"

#include "platform/graphics/GraphicsContext.h"

#include "ChunkedPathStroker.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <utility>

namespace platform {

// Leaves both path members empty; bezierPath() fills them afterwards.
Shape::Shape(Kind kind, const QRectF &rect, QPolygonF points)
    : mKind(kind), mRect(rect), mPoints(std::move(points))
{
}

Shape Shape::rect(const QRectF &rect)
{
    return Shape(Kind::Rect, rect);
}

Shape Shape::ellipse(const QRectF &rect)
{
    return Shape(Kind::Ellipse, rect);
}

Shape Shape::line(const QPointF &from, const QPointF &to)
{
    return polyline(QPolygonF { from, to });
}

Shape Shape::polyline(QPolygonF points)
{
    return Shape(Kind::Polyline, QRectF(), std::move(points));
}

Shape Shape::polygon(QPolygonF points)
{
    return Shape(Kind::Polygon, QRectF(), std::move(points));
}

Shape Shape::bezierPath(BezierPath path)
{
    Shape shape(Kind::Path, QRectF());
    // Converted before the move below, which may leave `path` empty. Both members then describe
    // the same curve: mPath answers for counts and bounds, mPainterPath is painted.
    shape.mPainterPath = path.toPainterPath();
    shape.mPath = std::move(path);
    return shape;
}

// A path shape returns its stored path; the other kinds build a new one at each call. A polyline
// stays open, a polygon is closed.
BezierPath Shape::path() const
{
    if (mKind == Kind::Path)
        return mPath;
    BezierPath path;
    switch (mKind) {
    case Kind::Rect:
        path.appendRect(mRect);
        break;
    case Kind::Ellipse:
        path.appendOvalInRect(mRect);
        break;
    case Kind::Polyline:
    case Kind::Polygon:
        path.appendPoints(mPoints.constData(), int(mPoints.size()));
        if (mKind == Kind::Polygon)
            path.closePath();
        break;
    case Kind::Path:
        break;
    }
    return path;
}

int Shape::elementCount() const
{
    switch (mKind) {
    case Kind::Rect:
        return 5; // a move, three lines and the close
    case Kind::Ellipse:
        return 6; // a move, four quarter curves and the close
    case Kind::Polyline:
        return int(mPoints.size());
    case Kind::Polygon:
        // The close counts as an element, so a triangle gives 3 + 1 = 4. Without points the count
        // is 0, which makes fill() and stroke() return early.
        return mPoints.isEmpty() ? 0 : int(mPoints.size()) + 1;
    case Kind::Path:
        return mPath.elementCount();
    }
    return 0;
}

QRectF Shape::controlPointBounds() const
{
    if (mKind == Kind::Polyline || mKind == Kind::Polygon)
        return mPoints.boundingRect();
    if (mKind == Kind::Path)
        return mPath.controlPointBounds();
    // A negative width or height is turned round: x 10 with width -4 becomes x 6 with width 4.
    return mRect.normalized();
}

void Shape::fill(GraphicsContext &context, const AffineTransform &shapeToUser, const QBrush &brush,
                 WindingRule rule) const
{
    if (!context.isValid() || elementCount() == 0)
        return;
    // Qt applies the left factor first: shape to user, then user to device.
    const QTransform transform = shapeToUser.toQTransform() * context.deviceTransform();
    const Qt::FillRule fillRule = toFillRule(rule);
    if (mKind == Kind::Path) {
        // The method is const, so the rule is set on a copy. The copy shares its data with
        // mPainterPath until it is changed.
        QPainterPath outline = mPainterPath;
        if (outline.fillRule() != fillRule)
            outline.setFillRule(fillRule);
        context.render(transform.mapRect(outline.boundingRect()), transform,
                       [&](QPainter &painter) { painter.fillPath(outline, brush); });
        return;
    }
    context.render(transform.mapRect(controlPointBounds()), transform, [&](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        // An open polyline is filled as if its last point were joined to its first.
        if (mKind == Kind::Polyline || mKind == Kind::Polygon)
            painter.drawPolygon(mPoints, fillRule);
        else
            draw(painter);
    });
}

void Shape::stroke(GraphicsContext &context, const AffineTransform &shapeToUser, const QColor &color,
                   const LineStyle &style) const
{
    if (!context.isValid() || elementCount() == 0)
        return;
    if (mKind == Kind::Path && detail::ChunkedPathStroker::isLong(mPainterPath)) {
        strokeInPieces(context, shapeToUser, color, style);
        return;
    }
    QPen pen(color);
    applyLineStyle(pen, style);
    const QTransform transform = shapeToUser.toQTransform() * context.deviceTransform();
    // Joins reach out by at most half the width times the miter limit.
    const qreal margin = pen.widthF() / 2.0 * std::max(pen.miterLimit(), 1.5);
    // The margin is added in the shape's units, before mapping: width 4 and miter limit 10 give 2
    // * 10 = 20. The floor of 1.5 leaves room for square caps, whose corners reach about 1.42 half
    // widths. The last unit is added after mapping, so it is a device unit at any scale.
    const QRectF area = transform.mapRect(controlPointBounds().adjusted(-margin, -margin, margin, margin)).adjusted(-1, -1, 1, 1);
    context.render(area, transform, [&](QPainter &painter) {
        if (mKind == Kind::Path) {
            painter.strokePath(mPainterPath, pen);
            return;
        }
        painter.setPen(pen);
        // Without this the closed shapes would also be filled with the painter's current brush.
        painter.setBrush(Qt::NoBrush);
        if (mKind == Kind::Polyline)
            painter.drawPolyline(mPoints);
        else if (mKind == Kind::Polygon)
            painter.drawPolygon(mPoints);
        else
            draw(painter);
    });
}

// Does no splitting itself: it moves the style onto a copy of the path and the transform and
// colour into the context, then calls strokePath(). The save and restore keep the transform and
// colour from reaching later drawing.
void Shape::strokeInPieces(GraphicsContext &context, const AffineTransform &shapeToUser, const QColor &color,
                           const LineStyle &style) const
{
    BezierPath stroked = mPath;
    stroked.setLineWidth(style.width);
    stroked.setLineCapStyle(style.cap);
    stroked.setLineJoinStyle(style.join);
    stroked.setMiterLimit(style.miterLimit);
    context.saveGraphicsState();
    context.concat(shapeToUser);
    context.setStrokeColor(color);
    context.strokePath(stroked);
    context.restoreGraphicsState();
}

// Uses the pen and brush the caller has set. Callers must have dealt with points and paths before,
// since whatever is not a rectangle is drawn as an ellipse.
void Shape::draw(QPainter &painter) const
{
    if (mKind == Kind::Rect)
        painter.drawRect(mRect);
    else
        painter.drawEllipse(mRect.normalized());
}

} // namespace platform
