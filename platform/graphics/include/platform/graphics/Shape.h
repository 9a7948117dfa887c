#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

class QPainter;
class QPen;

namespace platform {

class GraphicsContext;

// A rectangle, an ellipse or a run of straight lines, drawn into a
// graphics context with the painter's own call for it rather than as a path,
// which is quicker and draws the same pixels; or a bezier path kept in the
// painter's form too, so that drawing it does not convert it again. path() is
// the same outline as a bezier path, for whatever measures or combines
// outlines.
class Shape
{
public:
    enum class Kind { Rect,
                      Ellipse,
                      Polyline,
                      Polygon,
                      Path };

    // Runs of more points than this are stroked in pieces: they stay paths.
    static constexpr int kMaximumPoints = 128;

    // The path's elements are those of BezierPath::withRect().
    static Shape rect(const QRectF &rect);
    // The path's elements are those of BezierPath::withOvalInRect().
    static Shape ellipse(const QRectF &rect);
    static Shape line(const QPointF &from, const QPointF &to);
    // An open run of lines through the points; a polygon closes it.
    static Shape polyline(QPolygonF points);
    static Shape polygon(QPolygonF points);
    // Filled and stroked as the context fills and strokes paths (a long
    // outline in pieces); path() gives it back as it is.
    static Shape bezierPath(BezierPath path);

    Kind kind() const { return mKind; }
    BezierPath path() const;
    // What path() would tell, without making it.
    int elementCount() const;
    QRectF controlPointBounds() const;

    // Fills the inside under `rule` with `brush` (a colour, or a gradient
    // whose own transform maps it into the shape's coordinates), the shape
    // mapped by `shapeToUser` before the context's transform, under the
    // context's alpha, blend mode, shadow and clip.
    void fill(GraphicsContext &context, const AffineTransform &shapeToUser, const QBrush &brush,
              WindingRule rule) const;
    // Strokes the outline with `color` and `style`, placed as fill() places.
    void stroke(GraphicsContext &context, const AffineTransform &shapeToUser, const QColor &color,
                const LineStyle &style) const;

private:
    Shape(Kind kind, const QRectF &rect, QPolygonF points = {});
    // A long outline through the context's own stroking, which draws it in
    // pieces.
    void strokeInPieces(GraphicsContext &context, const AffineTransform &shapeToUser, const QColor &color,
                        const LineStyle &style) const;
    // A rectangle or an ellipse with the painter's pen and brush.
    void draw(QPainter &painter) const;

    Kind mKind;
    QRectF mRect;
    QPolygonF mPoints;
    BezierPath mPath;
    QPainterPath mPainterPath;
};

} // namespace platform
