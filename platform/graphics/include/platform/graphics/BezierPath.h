#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSharedDataPointer>
#include <QtGlobal>

#include <array>

class QPen;

namespace platform {

class AffineTransform;

// The kinds of element a path is made of. Every element is indexable on its
// own: a curve is one element with three points, and closing a sub-path is an
// element of its own rather than an added line. The numbers are those of the
// stored path forms.
enum class PathElement { MoveTo = 0,
                         LineTo = 1,
                         CurveTo = 2,
                         ClosePath = 3 };

// How the inside of a path is decided when it is filled, clipped or hit tested.
enum class WindingRule { NonZero,
                         EvenOdd };

enum class LineCapStyle { Butt,
                          Round,
                          Square };
enum class LineJoinStyle { Miter,
                           Round,
                           Bevel };

// A dash pattern with its phase. Lengths are in the path's own units (not in
// multiples of the line width); an empty pattern means a solid line.
struct LineDash
{
    QList<qreal> pattern;
    qreal phase = 0.0;

    bool isSolid() const { return pattern.isEmpty(); }
    bool operator==(const LineDash &other) const = default;
};

// The line attributes of a stroke, held by value.
struct LineStyle
{
    qreal width = 1.0;
    LineCapStyle cap = LineCapStyle::Butt;
    LineJoinStyle join = LineJoinStyle::Miter;
    qreal miterLimit = 10.0;
};

// The Qt forms of the attributes, for painters and strokers.
Qt::FillRule toFillRule(WindingRule rule);
Qt::PenCapStyle toPenCapStyle(LineCapStyle cap);
// A miter join becomes Qt::SvgMiterJoin, which bevels beyond the miter limit.
Qt::PenJoinStyle toPenJoinStyle(LineJoinStyle join);
// A solid pen of the style: a negative or non-finite width is taken as 0, a
// non-finite miter limit as the default.
void applyLineStyle(QPen &pen, const LineStyle &style);

// A bezier path as the drawing code sees it: an indexable list of move, line,
// curve and close elements, plus the attributes it is stroked and filled with.
//
// Every path carries its own attributes; the defaults below are constants that
// nothing can change, so no drawing call can affect later paths. Copies are
// cheap (the element list is implicitly shared) and independent.
//
// Coordinates are the model's (y grows upwards), so "counter-clockwise" means
// counter-clockwise on screen when the path is drawn unflipped.
class BezierPath
{
public:
    static constexpr qreal kDefaultLineWidth = 1.0;
    static constexpr LineCapStyle kDefaultLineCapStyle = LineCapStyle::Butt;
    static constexpr LineJoinStyle kDefaultLineJoinStyle = LineJoinStyle::Miter;
    static constexpr qreal kDefaultMiterLimit = 10.0;
    static constexpr qreal kDefaultFlatness = 0.6;
    static constexpr WindingRule kDefaultWindingRule = WindingRule::NonZero;

    BezierPath();
    BezierPath(const BezierPath &other);
    BezierPath(BezierPath &&other) noexcept;
    BezierPath &operator=(const BezierPath &other);
    BezierPath &operator=(BezierPath &&other) noexcept;
    ~BezierPath();

    static BezierPath withRect(const QRectF &rect);
    static BezierPath withOvalInRect(const QRectF &rect);
    static BezierPath withRoundedRect(const QRectF &rect, qreal xRadius, qreal yRadius);
    // Elements from a painter path, one for one: moves, lines and curves,
    // and the fill rule becomes the winding rule. A painter path has no close
    // element, so none is made: a sub-path that was closed in the painter
    // form comes back as its line back to the start (or without one when it
    // already ended there), and a sub-path that ends where it started stays
    // open. Both draw alike (Qt strokes a sub-path that returns to its start
    // as closed). The element list of a path is kept by the path itself; the
    // painter form only draws. Other attributes are the defaults.
    static BezierPath fromPainterPath(const QPainterPath &path);

    // Same elements and same attributes.
    bool operator==(const BezierPath &other) const;

    // --- Attributes -------------------------------------------------------
    // 0 is the thinnest line the device can draw; negative or non-finite
    // widths are taken as 0.
    qreal lineWidth() const;
    void setLineWidth(qreal width);
    LineCapStyle lineCapStyle() const;
    void setLineCapStyle(LineCapStyle cap);
    LineJoinStyle lineJoinStyle() const;
    void setLineJoinStyle(LineJoinStyle join);
    qreal miterLimit() const;
    void setMiterLimit(qreal limit);
    // A pattern with a negative or non-finite value, or whose values add up
    // to 0, is taken as a solid line.
    LineDash lineDash() const;
    void setLineDash(const QList<qreal> &pattern, qreal phase);
    void setLineDash(const LineDash &dash);
    // The largest distance a flattened or drawn curve may stray from the true
    // curve. Values of zero or less are clamped to a small positive floor.
    qreal flatness() const;
    void setFlatness(qreal flatness);
    WindingRule windingRule() const;
    void setWindingRule(WindingRule rule);
    // Copies all attributes of `other` (not its elements).
    void copyAttributesFrom(const BezierPath &other);

    // --- Construction -----------------------------------------------------
    // Starts a new sub-path.
    void moveTo(const QPointF &point);
    // A line or curve needs a current point; without one the call is ignored
    // (with a warning). After a close, the new segment starts a new sub-path
    // at the closed sub-path's start point: a move element is added for it.
    void lineTo(const QPointF &point);
    void curveTo(const QPointF &endPoint, const QPointF &control1, const QPointF &control2);
    // Closes the current sub-path; the current point becomes its start point.
    // Ignored on an empty path or when the sub-path is already closed.
    void closePath();
    // The same, with points given as offsets from the current point.
    void relativeMoveTo(const QPointF &offset);
    void relativeLineTo(const QPointF &offset);
    void relativeCurveTo(const QPointF &endOffset, const QPointF &control1Offset, const QPointF &control2Offset);

    // Appends the elements of `path` (not its attributes).
    void appendPath(const BezierPath &path);
    // Lines from the current point through `points`; on an empty path the
    // first point becomes the start of a sub-path.
    void appendPoints(const QPointF *points, int count);
    // A closed sub-path from the min corner, counter-clockwise.
    void appendRect(const QRectF &rect);
    // A closed oval inscribed in `rect`, four curves, counter-clockwise,
    // starting at (maxX, midY).
    void appendOvalInRect(const QRectF &rect);
    // A closed rounded rect; radii are clamped to half the rect's size, and
    // zero radii give a plain rect.
    void appendRoundedRect(const QRectF &rect, qreal xRadius, qreal yRadius);
    // An arc of the circle around `center`; angles in degrees measured
    // counter-clockwise from the positive x axis. Counter-clockwise arcs go
    // from start to end increasing the angle, clockwise ones decreasing it;
    // a sweep of 360 degrees or more in the arc's direction draws a full
    // circle. The arc starts with a move when the path is empty and with a
    // line from the current point otherwise (no line when it already starts
    // there). Arcs are drawn as curves of at most 90 degrees each.
    void appendArc(const QPointF &center, qreal radius, qreal startAngle, qreal endAngle, bool clockwise = false);
    // An arc of `radius` tangent to the line from the current point to
    // `point1` and to the line from `point1` to `point2`, preceded by a line
    // to the first tangent point. Collinear points or a zero radius give a
    // line to `point1`; without a current point the call is ignored.
    void appendArcFromPoint(const QPointF &point1, const QPointF &point2, qreal radius);

    void removeAllPoints();

    // --- Elements ---------------------------------------------------------
    int elementCount() const;
    bool isEmpty() const;
    // The type of element `index` and its points: one for move and line, three
    // for a curve (control 1, control 2, end point), and for a close the start
    // point of the sub-path it closes. `points` may be null; otherwise it must
    // hold room for three points. An index out of range is a caller's error:
    // it is logged and answered as a move to the zero point.
    PathElement elementAt(int index, QPointF *points = nullptr) const;
    PathElement elementAt(int index, std::array<QPointF, 3> &points) const;
    // Replaces the points of element `index` (as many as the element has).
    // Replacing the point of a move also moves the close elements of its
    // sub-path, which report that point; a close has no point of its own and
    // is left alone. An index out of range is logged and ignored.
    void setAssociatedPoints(const QPointF *points, int index);
    void setAssociatedPoints(const std::array<QPointF, 3> &points, int index);
    // The end point of the last element; for a path ending with a close, the
    // start point of the closed sub-path. Null point for an empty path.
    QPointF currentPoint() const;

    // --- Geometry ---------------------------------------------------------
    // The smallest rect holding every point on the path (curve extrema, not
    // control points). A null rect for an empty path.
    QRectF bounds() const;
    // The smallest rect holding every point of every element.
    QRectF controlPointBounds() const;
    // Whether `point` is inside the path under its winding rule. Open
    // sub-paths count as closed by a straight line.
    bool containsPoint(const QPointF &point) const;

    // The whole path traversed backwards: the sub-paths in reverse order, each
    // run from its end to its start. An open sub-path starts with a move to
    // its old end point; a closed one keeps its start point, runs the other
    // way round and stays closed. Attributes are copied.
    BezierPath bezierPathByReversingPath() const;
    // Curves replaced by lines that stay within flatness() of the curves
    // (at most 4096 lines per curve, however large it is); other elements
    // and the attributes are copied.
    BezierPath bezierPathByFlatteningPath() const;
    // The outline of the area the stroke covers (width, caps, joins, miter
    // limit and dash), as a path to fill with the non-zero rule.
    BezierPath strokedOutline() const;
    void transformUsingAffineTransform(const AffineTransform &transform);

    // --- Qt ---------------------------------------------------------------
    // For QPainter and hit testing; the fill rule follows windingRule().
    QPainterPath toPainterPath() const;
    // Sets width, cap, join, miter limit and dash of `pen` so that a QPainter
    // strokes like this path's attributes say (Qt measures dashes in line
    // widths and needs an even count; this does the conversion). A line width
    // of 0 gives Qt's thinnest (cosmetic) line.
    void applyStrokeStyle(QPen &pen) const;

private:
    struct Element
    {
        PathElement type;
        std::array<QPointF, 3> points;
    };
    class Data;

    void append(PathElement type, const QPointF &p0, const QPointF &p1 = {}, const QPointF &p2 = {});
    bool beginSegment(const char *operation);

    QSharedDataPointer<Data> d;
};

} // namespace platform
