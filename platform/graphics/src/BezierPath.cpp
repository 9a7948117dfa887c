/*
 * Stores a path as a list of move, line, curve and close elements plus stroke and fill settings,
 * and measures, hit-tests, reverses, flattens and strokes it. Shapes and arcs are built from the
 * same few element calls, which keep two rules the geometry code relies on: the first element is a
 * move, and a close is followed by nothing but a move. A close stores the start of its sub-path as
 * its point, so the end of an element can be read without searching back. Painting and stroke
 * outlines go through conversion to and from QPainterPath.
 */
#include "platform/graphics/BezierPath.h"

#include "platform/graphics/AffineTransform.h"

#include <QLoggingCategory>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

Q_LOGGING_CATEGORY(lcBezierPath, "pixmosa.platform.graphics.path")

namespace platform {

namespace {

// The lowest flatness a path accepts; lower values would flatten curves
// into absurd numbers of lines.
constexpr qreal kMinimumFlatness = 1e-3;
// Upper bound of the lines one curve is flattened into, whatever its size.
constexpr int kMaximumLinesPerCurve = 4096;
// Subdivision depth after which a curve is taken as its chord when deciding
// containment; the pieces are then 2^-24 of the curve's size.
constexpr int kMaximumContainsDepth = 24;
// Control point distance of a quarter circle drawn as one cubic.
constexpr qreal kQuarterCircleKappa = 0.5522847498307936;

// The points an element of the type holds: three for a curve, one for any other.
int elementPointCount(PathElement type)
{
    return type == PathElement::CurveTo ? 3 : 1;
}

// One curve segment with its start point made explicit. Path elements store just the two controls
// and the end, so callers pass the end of the preceding element as p0.
struct Cubic
{
    QPointF p0, p1, p2, p3;

    QPointF pointAt(qreal t) const
    {
        const qreal u = 1.0 - t;
        return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
    }

    // De Casteljau's construction at t = 0.5. Both halves share `mid` exactly, so no gap opens
    // between them when curveWinding adds up their crossings.
    std::pair<Cubic, Cubic> split() const
    {
        const QPointF p01 = (p0 + p1) * 0.5, p12 = (p1 + p2) * 0.5, p23 = (p2 + p3) * 0.5;
        const QPointF p012 = (p01 + p12) * 0.5, p123 = (p12 + p23) * 0.5;
        const QPointF mid = (p012 + p123) * 0.5;
        return { { p0, p01, p012, mid }, { mid, p123, p23, p3 } };
    }

    // Lines needed so that the polyline through equally spaced parameters
    // stays within `flatness` of the curve. The chord of a parameter interval
    // h strays at most h²/8 · max|B''| from the curve, and
    // max|B''| ≤ 6 · max(|p0 − 2p1 + p2|, |p1 − 2p2 + p3|).
    int linesForFlatness(qreal flatness) const
    {
        const qreal dd = std::max(std::hypot(p0.x() - 2 * p1.x() + p2.x(), p0.y() - 2 * p1.y() + p2.y()),
                                  std::hypot(p1.x() - 2 * p2.x() + p3.x(), p1.y() - 2 * p2.y() + p3.y()));
        // With n equal steps h = 1/n, the bound above becomes 0.75 · dd / n², which is solved here
        // for n. A dd of 48 at flatness 1 gives √36 = 6 lines.
        const qreal lines = std::ceil(std::sqrt(0.75 * dd / flatness));
        // Written as a negation so that NaN also ends here, along with 0 for a straight, evenly
        // spaced curve.
        if (!(lines >= 1.0))
            return 1;
        // The limit is tested before the cast, because converting an infinite or huge value to int
        // is undefined.
        return lines > kMaximumLinesPerCurve ? kMaximumLinesPerCurve : static_cast<int>(lines);
    }
};

// The parameters in (0, 1) where one coordinate of the cubic has a turning
// point, from the roots of its derivative a·t² + b·t + c.
int extremaParameters(qreal v0, qreal v1, qreal v2, qreal v3, qreal *out)
{
    const qreal a = 3.0 * (-v0 + 3.0 * v1 - 3.0 * v2 + v3);
    const qreal b = 6.0 * (v0 - 2.0 * v1 + v2);
    const qreal c = 3.0 * (v1 - v0);
    int count = 0;
    const auto keep = [&](qreal t) {
        if (t > 0.0 && t < 1.0)
            out[count++] = t;
    };
    // The size of `a` is judged against the largest coefficient, so the choice between linear and
    // quadratic does not depend on the units of the path. A zero scale means the coordinate is
    // constant.
    const qreal scale = std::max({ std::abs(a), std::abs(b), std::abs(c) });
    if (scale == 0.0)
        return 0;
    // Nearly no quadratic term: dividing by 2a would blow up rounding errors, so the linear
    // equation is solved instead. If b is 0 too, the derivative is constant and has no root.
    if (std::abs(a) <= 1e-12 * scale) {
        if (b != 0.0)
            keep(-c / b);
        return count;
    }
    // A negative discriminant means the coordinate runs in one direction throughout. A double root
    // is reported twice, which does no harm to bounds.
    const qreal disc = b * b - 4.0 * a * c;
    if (disc < 0.0)
        return 0;
    const qreal root = std::sqrt(disc);
    keep((-b + root) / (2.0 * a));
    keep((-b - root) / (2.0 * a));
    return count;
}

// The winding contribution of the edge a → b to a ray from `p` towards +x,
// counting edges that cross from below as +1 and from above as −1; the
// lower end point belongs to the edge, the upper one does not.
int lineWinding(const QPointF &a, const QPointF &b, const QPointF &p)
{
    // Twice the signed area of a, b, p: positive when `p` lies left of the direction a → b. For
    // the edge (10,0) → (10,10) and p = (5,5) it is 50, so the ray hits the edge and the result is
    // 1. Horizontal edges count 0, as do edges that pass exactly through `p`.
    const qreal side = (b.x() - a.x()) * (p.y() - a.y()) - (p.x() - a.x()) * (b.y() - a.y());
    if (a.y() <= p.y()) {
        if (b.y() > p.y() && side > 0.0)
            return 1;
    } else if (b.y() <= p.y() && side < 0.0) {
        return -1;
    }
    return 0;
}

// Outside the control box, the curve and its chord wind the same way around
// `p` (together they form a loop inside the box), so only boxes holding `p`
// are split.
int curveWinding(const Cubic &c, const QPointF &p, int depth)
{
    // A box wholly above, below or to the left of `p` cannot meet the ray towards +x.
    if (p.y() < std::min({ c.p0.y(), c.p1.y(), c.p2.y(), c.p3.y() })
        || p.y() > std::max({ c.p0.y(), c.p1.y(), c.p2.y(), c.p3.y() })
        || p.x() > std::max({ c.p0.x(), c.p1.x(), c.p2.x(), c.p3.x() }))
        return 0;
    // With the whole box to the right of `p`, just the heights of the two ends matter, so the
    // chord gives the exact answer. At the depth limit it is an approximation.
    if (p.x() < std::min({ c.p0.x(), c.p1.x(), c.p2.x(), c.p3.x() }) || depth >= kMaximumContainsDepth)
        return lineWinding(c.p0, c.p3, p);
    const auto [first, second] = c.split();
    return curveWinding(first, p, depth + 1) + curveWinding(second, p, depth + 1);
}

bool isFiniteNonNegative(qreal value)
{
    return std::isfinite(value) && value >= 0.0;
}

// One negative or non-finite entry discards the whole pattern and its phase, as does a pattern
// whose sum is zero or overflows; an empty list falls under the zero sum. {4, 0} is kept, {0, 0}
// is not. A non-finite phase alone is replaced by 0, while a negative one stays.
LineDash sanitizedDash(const LineDash &dash)
{
    qreal sum = 0.0;
    for (qreal value : dash.pattern) {
        if (!isFiniteNonNegative(value))
            return {};
        sum += value;
    }
    if (!(sum > 0.0) || !std::isfinite(sum))
        return {};
    return { dash.pattern, std::isfinite(dash.phase) ? dash.phase : 0.0 };
}

} // namespace

Qt::FillRule toFillRule(WindingRule rule)
{
    return rule == WindingRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill;
}

Qt::PenCapStyle toPenCapStyle(LineCapStyle cap)
{
    switch (cap) {
    case LineCapStyle::Butt:
        return Qt::FlatCap;
    case LineCapStyle::Round:
        return Qt::RoundCap;
    case LineCapStyle::Square:
        return Qt::SquareCap;
    }
    // Reached just by a value that matches none of the cases, such as one cast from an integer.
    return Qt::FlatCap;
}

Qt::PenJoinStyle toPenJoinStyle(LineJoinStyle join)
{
    switch (join) {
    case LineJoinStyle::Miter:
        return Qt::SvgMiterJoin;
    case LineJoinStyle::Round:
        return Qt::RoundJoin;
    case LineJoinStyle::Bevel:
        return Qt::BevelJoin;
    }
    return Qt::SvgMiterJoin;
}

// The reference-counted state behind a path. `elements` and `subpathStart` must change together:
// code that pushes elements directly, as appendPath and bezierPathByFlatteningPath do, has to set
// the index at each move, or closePath would return to the wrong point.
class BezierPath::Data : public QSharedData
{
public:
    std::vector<Element> elements;
    // Index of the move that starts the last sub-path, −1 when empty.
    int subpathStart = -1;

    qreal lineWidth = kDefaultLineWidth;
    LineCapStyle lineCapStyle = kDefaultLineCapStyle;
    LineJoinStyle lineJoinStyle = kDefaultLineJoinStyle;
    qreal miterLimit = kDefaultMiterLimit;
    LineDash lineDash;
    qreal flatness = kDefaultFlatness;
    WindingRule windingRule = kDefaultWindingRule;
};

namespace {

// Curves are stored as control 1, control 2, end, so their end is the third point. For a close
// this is the start of the sub-path.
QPointF endPoint(PathElement type, const std::array<QPointF, 3> &points)
{
    return type == PathElement::CurveTo ? points[2] : points[0];
}

} // namespace

BezierPath::BezierPath()
    : d(new Data)
{
}
BezierPath::BezierPath(const BezierPath &other) = default;
BezierPath::BezierPath(BezierPath &&other) noexcept = default;
BezierPath &BezierPath::operator=(const BezierPath &other) = default;
BezierPath &BezierPath::operator=(BezierPath &&other) noexcept = default;
BezierPath::~BezierPath() = default;

BezierPath BezierPath::withRect(const QRectF &rect)
{
    BezierPath path;
    path.appendRect(rect);
    return path;
}

BezierPath BezierPath::withOvalInRect(const QRectF &rect)
{
    BezierPath path;
    path.appendOvalInRect(rect);
    return path;
}

BezierPath BezierPath::withRoundedRect(const QRectF &rect, qreal xRadius, qreal yRadius)
{
    BezierPath path;
    path.appendRoundedRect(rect, xRadius, yRadius);
    return path;
}

// Takes over the fill rule and the elements; line settings keep their defaults. QPainterPath has
// no close element, so a closed sub-path comes back as one that ends on its start point without a
// ClosePath.
BezierPath BezierPath::fromPainterPath(const QPainterPath &painterPath)
{
    BezierPath path;
    path.setWindingRule(painterPath.fillRule() == Qt::OddEvenFill ? WindingRule::EvenOdd : WindingRule::NonZero);
    const int count = painterPath.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = painterPath.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            path.moveTo(e);
            break;
        case QPainterPath::LineToElement:
            path.lineTo(e);
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a curve as one CurveToElement holding the first control, followed by two
            // data elements for the second control and the end. A curve cut short at the end of
            // the list is dropped, and the data elements are skipped below.
            if (i + 2 < count)
                path.curveTo(painterPath.elementAt(i + 2), e, painterPath.elementAt(i + 1));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return path;
}

// Paths sharing their Data are equal at once. Otherwise settings are compared exactly, while
// points use QPointF's comparison, which tolerates tiny differences.
bool BezierPath::operator==(const BezierPath &other) const
{
    if (d == other.d)
        return true;
    const Data &a = *d;
    const Data &b = *other.d;
    if (a.lineWidth != b.lineWidth || a.lineCapStyle != b.lineCapStyle || a.lineJoinStyle != b.lineJoinStyle
        || a.miterLimit != b.miterLimit || !(a.lineDash == b.lineDash) || a.flatness != b.flatness
        || a.windingRule != b.windingRule || a.elements.size() != b.elements.size())
        return false;
    for (size_t i = 0; i < a.elements.size(); ++i) {
        const Element &x = a.elements[i];
        const Element &y = b.elements[i];
        if (x.type != y.type)
            return false;
        // Just the points the type uses are compared; the spare slots of a move, line or close
        // carry no meaning.
        for (int k = 0; k < elementPointCount(x.type); ++k) {
            if (x.points[k] != y.points[k])
                return false;
        }
    }
    return true;
}

// --- Attributes ---------------------------------------------------------------

qreal BezierPath::lineWidth() const
{
    return d->lineWidth;
}

// Negative, infinite and NaN widths become 0, which QPen draws as a cosmetic line.
void BezierPath::setLineWidth(qreal width)
{
    d->lineWidth = isFiniteNonNegative(width) ? width : 0.0;
}

LineCapStyle BezierPath::lineCapStyle() const
{
    return d->lineCapStyle;
}
void BezierPath::setLineCapStyle(LineCapStyle cap)
{
    d->lineCapStyle = cap;
}
LineJoinStyle BezierPath::lineJoinStyle() const
{
    return d->lineJoinStyle;
}
void BezierPath::setLineJoinStyle(LineJoinStyle join)
{
    d->lineJoinStyle = join;
}
qreal BezierPath::miterLimit() const
{
    return d->miterLimit;
}

void BezierPath::setMiterLimit(qreal limit)
{
    d->miterLimit = std::isfinite(limit) ? limit : kDefaultMiterLimit;
}

LineDash BezierPath::lineDash() const
{
    return d->lineDash;
}

void BezierPath::setLineDash(const QList<qreal> &pattern, qreal phase)
{
    setLineDash(LineDash { pattern, phase });
}

void BezierPath::setLineDash(const LineDash &dash)
{
    d->lineDash = sanitizedDash(dash);
}

qreal BezierPath::flatness() const
{
    return d->flatness;
}

// NaN fails the comparison and so ends at the minimum too, like zero and negative values. This
// keeps the division in linesForFlatness away from zero.
void BezierPath::setFlatness(qreal flatness)
{
    d->flatness = flatness > kMinimumFlatness ? flatness : kMinimumFlatness;
}

WindingRule BezierPath::windingRule() const
{
    return d->windingRule;
}
void BezierPath::setWindingRule(WindingRule rule)
{
    d->windingRule = rule;
}

// Copies the stroke, flatness and fill settings but leaves the elements alone. A new field in Data
// that is a setting must be added here and in operator==.
void BezierPath::copyAttributesFrom(const BezierPath &other)
{
    if (d == other.d)
        return;
    Data &a = *d;
    const Data &b = *other.d;
    a.lineWidth = b.lineWidth;
    a.lineCapStyle = b.lineCapStyle;
    a.lineJoinStyle = b.lineJoinStyle;
    a.miterLimit = b.miterLimit;
    a.lineDash = b.lineDash;
    a.flatness = b.flatness;
    a.windingRule = b.windingRule;
}

// --- Construction ---------------------------------------------------------------

void BezierPath::append(PathElement type, const QPointF &p0, const QPointF &p1, const QPointF &p2)
{
    d->elements.push_back({ type, { p0, p1, p2 } });
}

// Called before a line or curve is appended; false means the caller must append nothing. After a
// close it inserts a move to the current point, so move, line, close, line becomes move, line,
// close, move, line. Without that move, bezierPathByReversingPath would see a close in the middle
// of a sub-path.
bool BezierPath::beginSegment(const char *operation)
{
    if (isEmpty()) {
        qCWarning(lcBezierPath, "%s without a current point is ignored", operation);
        return false;
    }
    if (d->elements.back().type == PathElement::ClosePath)
        moveTo(currentPoint());
    return true;
}

// The index is recorded before the append, when the element count equals the position of the new
// move. A move following a move is kept as a sub-path of its own.
void BezierPath::moveTo(const QPointF &point)
{
    d->subpathStart = static_cast<int>(d->elements.size());
    append(PathElement::MoveTo, point);
}

void BezierPath::lineTo(const QPointF &point)
{
    if (beginSegment("lineTo"))
        append(PathElement::LineTo, point);
}

// The end comes first in the arguments but is stored last, behind the two controls.
void BezierPath::curveTo(const QPointF &endPoint, const QPointF &control1, const QPointF &control2)
{
    if (beginSegment("curveTo"))
        append(PathElement::CurveTo, control1, control2, endPoint);
}

// Closing an empty path or closing twice does nothing. The start point is copied into the element,
// which makes it the current point afterwards; setAssociatedPoints has to keep that copy in step.
void BezierPath::closePath()
{
    if (isEmpty() || d->elements.back().type == PathElement::ClosePath)
        return;
    append(PathElement::ClosePath, d->elements[d->subpathStart].points[0]);
}

void BezierPath::relativeMoveTo(const QPointF &offset)
{
    // Checked here because moveTo accepts an empty path. The relative line and curve need no such
    // check: currentPoint gives the origin, and lineTo or curveTo then drops the call with a
    // warning.
    if (isEmpty()) {
        qCWarning(lcBezierPath, "relativeMoveTo without a current point is ignored");
        return;
    }
    moveTo(currentPoint() + offset);
}

void BezierPath::relativeLineTo(const QPointF &offset)
{
    const QPointF from = currentPoint();
    lineTo(from + offset);
}

void BezierPath::relativeCurveTo(const QPointF &endOffset, const QPointF &control1Offset, const QPointF &control2Offset)
{
    const QPointF from = currentPoint();
    curveTo(from + endOffset, from + control1Offset, from + control2Offset);
}

// Adds the elements as they are, without a line joining the two paths, and ignores the settings of
// `path`.
void BezierPath::appendPath(const BezierPath &path)
{
    if (path.isEmpty())
        return;
    const BezierPath source = path; // keeps the elements alive when appending to itself
    std::vector<Element> &elements = d->elements;
    // Room for the new elements, growing as push_back would: reserving the
    // exact size at each call makes a path built of many small ones copy
    // itself every time.
    const std::size_t needed = elements.size() + source.d->elements.size();
    // With a capacity of 100 and 101 elements needed, this reserves 200.
    if (needed > elements.capacity())
        elements.reserve(std::max(needed, 2 * elements.capacity()));
    for (const Element &element : source.d->elements) {
        // The index is worked out anew for each move, since the source's own one counts from the
        // start of the source.
        if (element.type == PathElement::MoveTo)
            d->subpathStart = static_cast<int>(elements.size());
        elements.push_back(element);
    }
}

// Joins the points with lines. The first point starts the path if it is empty and is otherwise
// reached by a line from the current point.
void BezierPath::appendPoints(const QPointF *points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (isEmpty())
            moveTo(points[i]);
        else
            lineTo(points[i]);
    }
}

// For a positive size the corners run from +x towards +y, the same sense as the oval and the
// rounded rectangle. Under the non-zero rule such shapes therefore add up where they overlap
// instead of cutting holes. A negative width or height is not normalized; each one flips the
// sense.
void BezierPath::appendRect(const QRectF &rect)
{
    const qreal x0 = rect.x(), y0 = rect.y();
    const qreal x1 = x0 + rect.width(), y1 = y0 + rect.height();
    moveTo({ x0, y0 });
    lineTo({ x1, y0 });
    lineTo({ x1, y1 });
    lineTo({ x0, y1 });
    closePath();
}

// Four cubics starting at the middle of the +x side and running towards +y. The controls lie on
// the tangents at kappa times the radius: for rx = 10 they are about 5.52 away from the end
// points.
void BezierPath::appendOvalInRect(const QRectF &rect)
{
    const qreal rx = rect.width() * 0.5, ry = rect.height() * 0.5;
    const qreal cx = rect.x() + rx, cy = rect.y() + ry;
    const qreal kx = rx * kQuarterCircleKappa, ky = ry * kQuarterCircleKappa;
    moveTo({ cx + rx, cy });
    curveTo({ cx, cy + ry }, { cx + rx, cy + ky }, { cx + kx, cy + ry });
    curveTo({ cx - rx, cy }, { cx - kx, cy + ry }, { cx - rx, cy + ky });
    curveTo({ cx, cy - ry }, { cx - rx, cy - ky }, { cx - kx, cy - ry });
    curveTo({ cx + rx, cy }, { cx + kx, cy - ry }, { cx + rx, cy - ky });
    closePath();
}

void BezierPath::appendRoundedRect(const QRectF &rect, qreal xRadius, qreal yRadius)
{
    const QRectF r = rect.normalized();
    // Radii are limited to half the side, so opposite corners meet at most: a width of 20 with
    // radius 15 uses 10, and the straight edges between shrink to zero length. The sign of a
    // radius is ignored.
    const qreal rx = std::min(std::abs(xRadius), r.width() * 0.5);
    const qreal ry = std::min(std::abs(yRadius), r.height() * 0.5);
    // A zero radius in either direction, an empty rectangle or a NaN radius leads to plain
    // corners.
    if (!(rx > 0.0 && ry > 0.0)) {
        appendRect(rect);
        return;
    }
    const qreal x0 = r.x(), y0 = r.y(), x1 = x0 + r.width(), y1 = y0 + r.height();
    const qreal kx = rx * kQuarterCircleKappa, ky = ry * kQuarterCircleKappa;
    moveTo({ x0 + rx, y0 });
    lineTo({ x1 - rx, y0 });
    curveTo({ x1, y0 + ry }, { x1 - rx + kx, y0 }, { x1, y0 + ry - ky });
    lineTo({ x1, y1 - ry });
    curveTo({ x1 - rx, y1 }, { x1, y1 - ry + ky }, { x1 - rx + kx, y1 });
    lineTo({ x0 + rx, y1 });
    curveTo({ x0, y1 - ry }, { x0 + rx - kx, y1 }, { x0, y1 - ry + ky });
    lineTo({ x0, y0 + ry });
    curveTo({ x0 + rx, y0 }, { x0, y0 + ry - ky }, { x0 + rx - kx, y0 });
    closePath();
}

// Angles are in degrees and grow from +x towards +y; `clockwise` makes them fall. The arc is
// joined to an existing path by a line and is not closed at its end.
void BezierPath::appendArc(const QPointF &center, qreal radius, qreal startAngle, qreal endAngle, bool clockwise)
{
    qreal sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
    // An infinite or NaN angle always shows up in the sweep, so the angles need no test of their
    // own. The check comes before anything is appended, which leaves the path unchanged on
    // failure.
    if (!std::isfinite(sweep) || !std::isfinite(radius) || !std::isfinite(center.x()) || !std::isfinite(center.y())) {
        qCWarning(lcBezierPath, "appendArc with non-finite values is ignored");
        return;
    }
    if (sweep >= 360.0) {
        sweep = 360.0;
    } else if (sweep < 0.0) {
        // Brings a negative sweep into 0 to 360. From 350 to 10 counter-clockwise it starts as
        // -340 and becomes 20, so the arc passes through 0.
        sweep = std::fmod(sweep, 360.0);
        if (sweep < 0.0)
            sweep += 360.0;
    }
    const qreal direction = clockwise ? -1.0 : 1.0;
    qreal angle = startAngle * M_PI / 180.0;
    const auto pointAt
        = [&](qreal a) { return QPointF(center.x() + radius * std::cos(a), center.y() + radius * std::sin(a)); };
    const QPointF start = pointAt(angle);
    // Leaves the current point at `start` whichever way it gets there. The last case matters after
    // a close: the curves below are appended without beginSegment, so the new move has to be added
    // here.
    if (isEmpty())
        moveTo(start);
    else if (currentPoint() != start)
        lineTo(start);
    else if (d->elements.back().type == PathElement::ClosePath)
        moveTo(start);

    // At most 90 degrees per cubic keeps the error small. The tiny subtraction stops rounding from
    // adding a piece: a sweep a hair over 180 still gives 2. A zero sweep gives 0 pieces and
    // leaves just the start point.
    const int pieces = static_cast<int>(std::ceil(sweep / 90.0 - 1e-9));
    if (pieces <= 0)
        return;
    const qreal step = direction * (sweep * M_PI / 180.0) / pieces;
    // Control distance for a circular piece; at 90 degrees it equals radius times
    // kQuarterCircleKappa. It takes the sign of `step`, so the tangents below also point the right
    // way for a clockwise arc.
    const qreal k = radius * 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < pieces; ++i) {
        const qreal next = angle + step;
        const QPointF p0 = pointAt(angle);
        const QPointF p3 = pointAt(next);
        const QPointF c1 = p0 + k * QPointF(-std::sin(angle), std::cos(angle));
        const QPointF c2 = p3 - k * QPointF(-std::sin(next), std::cos(next));
        append(PathElement::CurveTo, c1, c2, p3);
        angle = next;
    }
}

// Rounds the corner at point1 between the current point and point2. From (0,0) with point1 (10,0),
// point2 (10,10) and radius 2, the center is (8,2); a line runs to (8,0) and the arc ends at
// (10,2). point2 gives just a direction and is not reached by a line.
void BezierPath::appendArcFromPoint(const QPointF &point1, const QPointF &point2, qreal radius)
{
    if (isEmpty()) {
        qCWarning(lcBezierPath, "appendArcFromPoint without a current point is ignored");
        return;
    }
    const QPointF p0 = currentPoint();
    const QPointF in = p0 - point1;
    const QPointF out = point2 - point1;
    const qreal inLength = std::hypot(in.x(), in.y());
    const qreal outLength = std::hypot(out.x(), out.y());
    const qreal cross = in.x() * out.y() - in.y() * out.x();
    // Without a real corner there is nothing to round, and a line to point1 is drawn. This also
    // guards the divisions below: points in a line would make either the tangent of the half angle
    // or the length of u1 + u2 zero.
    if (!(radius > 0.0) || inLength == 0.0 || outLength == 0.0 || cross == 0.0) {
        lineTo(point1);
        return;
    }
    const QPointF u1 = in / inLength;
    const QPointF u2 = out / outLength;
    // Rounding can push the dot product slightly past 1, for which acos returns NaN; hence the
    // clamp.
    const qreal halfAngle = std::acos(std::clamp(QPointF::dotProduct(u1, u2), -1.0, 1.0)) / 2.0;
    // Distance from point1 to both tangent points. It is not limited to the length of either leg.
    const qreal tangentDistance = radius / std::tan(halfAngle);
    const QPointF bisector = (u1 + u2) / std::hypot(u1.x() + u2.x(), u1.y() + u2.y());
    const QPointF center = point1 + bisector * (radius / std::sin(halfAngle));
    const QPointF t1 = point1 + u1 * tangentDistance;
    const QPointF t2 = point1 + u2 * tangentDistance;
    const qreal startAngle = std::atan2(t1.y() - center.y(), t1.x() - center.x()) * 180.0 / M_PI;
    const qreal endAngle = std::atan2(t2.y() - center.y(), t2.x() - center.x()) * 180.0 / M_PI;
    // A negative cross product means p0 → point1 → point2 turns left, and
    // the arc then runs counter-clockwise.
    appendArc(center, radius, startAngle, endAngle, cross > 0.0);
}

// Empties the path but keeps its line and fill settings. The index goes back to -1, as no move is
// left for it to refer to.
void BezierPath::removeAllPoints()
{
    d->elements.clear();
    d->subpathStart = -1;
}

// --- Elements -------------------------------------------------------------------

int BezierPath::elementCount() const
{
    return static_cast<int>(d->elements.size());
}
bool BezierPath::isEmpty() const
{
    return d->elements.empty();
}

// `points` may be null; otherwise it needs room for three points if the element can be a curve. A
// bad index returns MoveTo with a zero point, which looks like a real element, so callers should
// check elementCount first.
PathElement BezierPath::elementAt(int index, QPointF *points) const
{
    if (index < 0 || index >= elementCount()) {
        qCWarning(lcBezierPath, "elementAt: index %d out of range (%d elements)", index, elementCount());
        if (points)
            points[0] = QPointF();
        return PathElement::MoveTo;
    }
    const Element &element = d->elements[index];
    if (points)
        std::copy_n(element.points.begin(), elementPointCount(element.type), points);
    return element.type;
}

// Entries the element does not use keep their earlier values.
PathElement BezierPath::elementAt(int index, std::array<QPointF, 3> &points) const
{
    return elementAt(index, points.data());
}

// Replaces the points of one element without changing its type. `points` must hold three points
// for a curve and one for a move or line.
void BezierPath::setAssociatedPoints(const QPointF *points, int index)
{
    if (index < 0 || index >= elementCount()) {
        qCWarning(lcBezierPath, "setAssociatedPoints: index %d out of range (%d elements)", index, elementCount());
        return;
    }
    std::vector<Element> &elements = d->elements;
    Element &element = elements[index];
    switch (element.type) {
    case PathElement::ClosePath:
        // A close has no point of its own; it follows its sub-path's move.
        return;
    case PathElement::MoveTo:
        element.points[0] = points[0];
        // The closes of this sub-path hold a copy of the start point. If it stayed behind,
        // currentPoint and containsPoint would go on using the old start. The next move ends the
        // search.
        for (size_t i = index + 1; i < elements.size() && elements[i].type != PathElement::MoveTo; ++i) {
            if (elements[i].type == PathElement::ClosePath)
                elements[i].points[0] = points[0];
        }
        return;
    case PathElement::LineTo:
    case PathElement::CurveTo:
        std::copy_n(points, elementPointCount(element.type), element.points.begin());
        return;
    }
}

void BezierPath::setAssociatedPoints(const std::array<QPointF, 3> &points, int index)
{
    setAssociatedPoints(points.data(), index);
}

// The origin for an empty path, so a caller that has to tell the two apart must test isEmpty.
// After a close it is the start of the sub-path.
QPointF BezierPath::currentPoint() const
{
    if (isEmpty())
        return {};
    const Element &last = d->elements.back();
    return endPoint(last.type, last.points);
}

// --- Geometry ---------------------------------------------------------------------

QRectF BezierPath::bounds() const
{
    if (isEmpty())
        return {};
    const QPointF first = d->elements.front().points[0];
    qreal minX = first.x(), maxX = minX, minY = first.y(), maxY = minY;
    const auto include = [&](const QPointF &p) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    };
    QPointF current = first;
    for (const Element &element : d->elements) {
        if (element.type == PathElement::CurveTo) {
            const Cubic c { current, element.points[0], element.points[1], element.points[2] };
            // Room for two turning points in x and two in y. The second call writes behind the
            // results of the first.
            qreal ts[4];
            int count = extremaParameters(c.p0.x(), c.p1.x(), c.p2.x(), c.p3.x(), ts);
            count += extremaParameters(c.p0.y(), c.p1.y(), c.p2.y(), c.p3.y(), ts + count);
            for (int i = 0; i < count; ++i)
                include(c.pointAt(ts[i]));
        }
        current = endPoint(element.type, element.points);
        // Adds the end point of each element, as extremaParameters leaves out the ends of a curve.
        include(current);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

// Cheaper than bounds and never smaller for finite points, since a cubic stays within the hull of
// its four points.
QRectF BezierPath::controlPointBounds() const
{
    if (isEmpty())
        return {};
    const QPointF first = d->elements.front().points[0];
    qreal minX = first.x(), maxX = minX, minY = first.y(), maxY = minY;
    for (const Element &element : d->elements) {
        for (int k = 0; k < elementPointCount(element.type); ++k) {
            const QPointF &p = element.points[k];
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

// Adds up the signed crossings of a ray towards +x. Open sub-paths count as closed by a straight
// line, as in filling, without changing the path.
bool BezierPath::containsPoint(const QPointF &point) const
{
    int winding = 0;
    QPointF start, current;
    for (const Element &element : d->elements) {
        switch (element.type) {
        case PathElement::MoveTo:
            // Closes the sub-path before this move. At the first move both points are still the
            // origin, and after a close they coincide, so the edge adds 0 in either case.
            winding += lineWinding(current, start, point);
            start = current = element.points[0];
            break;
        case PathElement::LineTo:
        case PathElement::ClosePath:
            winding += lineWinding(current, element.points[0], point);
            current = element.points[0];
            break;
        case PathElement::CurveTo:
            winding += curveWinding({ current, element.points[0], element.points[1], element.points[2] }, point, 0);
            current = element.points[2];
            break;
        }
    }
    winding += lineWinding(current, start, point);
    // Each crossing is +1 or -1, so the sum is odd exactly when the number of crossings is, and
    // one sum serves both rules. Inside two nested rectangles of the same sense it is 2: inside
    // for non-zero, outside for even-odd.
    return d->windingRule == WindingRule::EvenOdd ? (winding % 2) != 0 : winding != 0;
}

// Works from the last sub-path to the first, so their order is reversed along with their
// direction. A closed triangle A, B, C comes out as A, C, B and a close.
BezierPath BezierPath::bezierPathByReversingPath() const
{
    BezierPath result;
    result.copyAttributesFrom(*this);
    const std::vector<Element> &elements = d->elements;
    int end = static_cast<int>(elements.size());
    while (end > 0) {
        int begin = end - 1;
        while (begin > 0 && elements[begin].type != PathElement::MoveTo)
            --begin;
        // Sub-path [begin, end): a move, segments, and maybe a close at the end.
        const QPointF start = elements[begin].points[0];
        const bool closed = elements[end - 1].type == PathElement::ClosePath;
        const int lastSegment = closed ? end - 2 : end - 1;
        // Where drawing stood before the close. If that is not the start, the close draws a line
        // of its own, which has to be the first line of the reversed sub-path.
        const QPointF last = endPoint(elements[lastSegment].type, elements[lastSegment].points);
        const bool closingLine = closed && last != start;
        // A closed sub-path keeps its start point; an open one starts at its former end.
        result.moveTo(closed ? start : last);
        if (closingLine)
            result.lineTo(last);
        for (int i = lastSegment; i > begin; --i) {
            const Element &segment = elements[i];
            const Element &previous = elements[i - 1];
            const QPointF from = endPoint(previous.type, previous.points);
            // The first segment of a closed sub-path is redrawn by its close.
            if (i == begin + 1 && closingLine && segment.type == PathElement::LineTo)
                break;
            if (segment.type == PathElement::CurveTo)
                result.curveTo(from, segment.points[1], segment.points[0]);
            else
                result.lineTo(from);
        }
        if (closed)
            result.closePath();
        end = begin;
    }
    return result;
}

// Replaces curves with lines in two passes: the first works out the line count of each curve so
// that the output is reserved once, the second writes the lines. Both passes must visit the curves
// in the same order, as the counts are read back in sequence. Moves, lines and closes are copied,
// and the settings carry over.
BezierPath BezierPath::bezierPathByFlatteningPath() const
{
    const std::vector<Element> &elements = d->elements;
    const qreal flatness = d->flatness;
    std::vector<int> linesPerCurve;
    size_t total = 0;
    QPointF current;
    for (const Element &element : elements) {
        if (element.type == PathElement::CurveTo) {
            const Cubic c { current, element.points[0], element.points[1], element.points[2] };
            linesPerCurve.push_back(c.linesForFlatness(flatness));
            total += linesPerCurve.back();
        } else {
            ++total;
        }
        current = endPoint(element.type, element.points);
    }

    BezierPath result;
    result.copyAttributesFrom(*this);
    std::vector<Element> &out = result.d->elements;
    out.reserve(total);
    auto lines = linesPerCurve.cbegin();
    current = QPointF();
    for (const Element &element : elements) {
        if (element.type == PathElement::CurveTo) {
            const Cubic c { current, element.points[0], element.points[1], element.points[2] };
            const int count = *lines++;
            for (int i = 1; i < count; ++i)
                out.push_back({ PathElement::LineTo, { c.pointAt(qreal(i) / count), {}, {} } });
            // The stored end point is used instead of pointAt(1), so the next element starts
            // exactly where this curve ends.
            out.push_back({ PathElement::LineTo, { c.p3, {}, {} } });
        } else {
            // Elements are pushed past moveTo here, so the start index has to be kept up by hand.
            if (element.type == PathElement::MoveTo)
                result.d->subpathStart = static_cast<int>(out.size());
            out.push_back(element);
        }
        current = endPoint(element.type, element.points);
    }
    return result;
}

// Returns the area the stroke covers as a path to be filled. The pieces of the outline can
// overlap, and the winding fill keeps those overlaps solid. The result carries default line
// settings, not those of this path.
BezierPath BezierPath::strokedOutline() const
{
    QPen pen;
    applyStrokeStyle(pen);
    QPainterPathStroker stroker(pen);
    stroker.setCurveThreshold(d->flatness);
    QPainterPath outline = stroker.createStroke(toPainterPath());
    outline.setFillRule(Qt::WindingFill);
    return fromPainterPath(outline);
}

// Moving the controls is enough, because an affine map of a cubic is the cubic of the mapped
// points. Closes are mapped too and so still match their move. Line width and dashes are not
// scaled.
void BezierPath::transformUsingAffineTransform(const AffineTransform &transform)
{
    for (Element &element : d->elements) {
        for (int k = 0; k < elementPointCount(element.type); ++k)
            element.points[k] = transform.transformPoint(element.points[k]);
    }
}

// --- Qt -----------------------------------------------------------------------------

QPainterPath BezierPath::toPainterPath() const
{
    QPainterPath path;
    path.setFillRule(toFillRule(d->windingRule));
    path.reserve(static_cast<int>(d->elements.size()));
    for (const Element &element : d->elements) {
        switch (element.type) {
        case PathElement::MoveTo:
            path.moveTo(element.points[0]);
            break;
        case PathElement::LineTo:
            path.lineTo(element.points[0]);
            break;
        case PathElement::CurveTo:
            path.cubicTo(element.points[0], element.points[1], element.points[2]);
            break;
        // Qt remembers the sub-path start itself, so the point stored in the close is not passed
        // on.
        case PathElement::ClosePath:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

void applyLineStyle(QPen &pen, const LineStyle &style)
{
    pen.setWidthF(isFiniteNonNegative(style.width) ? style.width : 0.0);
    pen.setCapStyle(toPenCapStyle(style.cap));
    pen.setJoinStyle(toPenJoinStyle(style.join));
    // Qt's SVG miter join has the same limit: miter length over line width,
    // beyond which the join is bevelled.
    pen.setMiterLimit(std::isfinite(style.miterLimit) ? style.miterLimit : BezierPath::kDefaultMiterLimit);
    // Also clears a dash pattern the pen had before, so it must run before a new one is set.
    pen.setStyle(Qt::SolidLine);
}

// The dashes come after applyLineStyle, which makes the pen solid; setDashPattern then switches it
// to a custom dash style. Width 2 with pattern {4, 6, 8} and phase 2 gives {2, 3, 4, 2, 3, 4} and
// offset 1.
void BezierPath::applyStrokeStyle(QPen &pen) const
{
    const qreal width = d->lineWidth;
    applyLineStyle(pen, { width, d->lineCapStyle, d->lineJoinStyle, d->miterLimit });
    if (d->lineDash.isSolid())
        return;
    // Qt measures dashes in line widths (a cosmetic line counts as width 1)
    // and needs an even count; an odd pattern repeats with on and off swapped.
    const qreal unit = width > 0.0 ? width : 1.0;
    QList<qreal> pattern;
    const QList<qreal> &source = d->lineDash.pattern;
    const int repeats = source.size() % 2 == 0 ? 1 : 2;
    pattern.reserve(source.size() * repeats);
    for (int r = 0; r < repeats; ++r) {
        for (qreal value : source)
            pattern.append(value / unit);
    }
    pen.setDashPattern(pattern);
    pen.setDashOffset(d->lineDash.phase / unit);
}

} // namespace platform
