/*
 * Turns a path into a filled arrow: the path is cut back to make room for the heads and stroked
 * into an outline, and the heads are appended to it as further sub-paths. Drawing and measuring
 * both start from arrowPathFromOriginalPath(), so they work on the same shape. An integer kind
 * selects a head's trim, layout and shape in separate switches, which have to stay in step. Line
 * width and colour come from the host, which may be gone, while the head sizes are kept in the
 * stroke itself.
 */
#include "shared/geometry/DKArrowStroke.h"

#include "shared/geometry/BezierPathLength.h"
#include "shared/geometry/BezierPathTransforms.h"
#include "shared/geometry/DKShapeFactory.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/FontNames.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;

namespace {

// How many elements a head of feathers has, and how they are sized and
// spaced, in head lengths.
struct FeatherLayout
{
    int count;
    qreal size;
    qreal spacing;
};

FeatherLayout featherLayout(qint32 kind)
{
    switch (kind) {
    case 5:
        return { 2, 0.9, 0.75 };
    case 6:
        return { 3, 0.8, 0.6 };
    default:
        return { 1, 1.0, 1.05 };
    }
}

bool isPlainHead(qint32 kind)
{
    return kind == 1 || kind == 7 || kind == 8;
}

// Shifts by half a unit, which brings a tip at x = −0.5 to the origin, the point that placement()
// scales and turns about.
BezierPath movedToTipOnOrigin(BezierPath shape)
{
    shape.transformUsingAffineTransform(AffineTransform::translation(0.5, 0.0));
    return shape;
}

// Scaled, then turned by `angle`, then moved to `point`.
AffineTransform placement(qreal sx, qreal sy, qreal angle, const QPointF &point)
{
    AffineTransform transform = AffineTransform::scaling(sx, sy);
    transform.appendTransform(AffineTransform::rotation(angle));
    transform.appendTransform(AffineTransform::translation(point.x(), point.y()));
    return transform;
}

// Twice the signed area the path encloses, open sub-paths closed by a line:
// positive for counter-clockwise outlines.
qreal twiceSignedArea(const BezierPath &path)
{
    const BezierPath flat = path.bezierPathByFlatteningPath();
    qreal twice = 0.0;
    QPointF start, current;
    const auto add = [&](const QPointF &to) {
        twice += current.x() * to.y() - to.x() * current.y();
        current = to;
    };
    std::array<QPointF, 3> points;
    for (int i = 0; i < flat.elementCount(); ++i) {
        if (flat.elementAt(i, points) == platform::PathElement::MoveTo) {
            // A move first closes the sub-path before it, then jumps without adding an edge.
            add(start);
            start = current = points[0];
        } else {
            add(points[0]);
        }
    }
    add(start);
    return twice;
}

// Appends each sub-path of the head turned the way the outline runs, so
// that filling with the non-zero rule covers where head and body overlap
// rather than cancelling there.
void appendHead(BezierPath &outline, const BezierPath &head, bool counterClockwise)
{
    for (const BezierPath &part : geometry::subPaths(head))
        outline.appendPath((twiceSignedArea(part) > 0.0) == counterClockwise ? part : part.bezierPathByReversingPath());
}

// One set for the whole program, made on first use. The setter writes through this reference,
// while the getter hands out a copy.
platform::TextAttributes &sharedDimensionTextAttributes()
{
    static platform::TextAttributes attributes = [] {
        platform::TextAttributes made;
        made.font = platform::fontWithName(QStringLiteral("Helvetica Bold"), 11.0);
        made.foregroundColor = QColor(Qt::black);
        platform::ParagraphStyle centred;
        centred.alignment = platform::TextAlignment::Center;
        made.paragraphStyle = centred;
        return made;
    }();
    return attributes;
}

} // namespace

DKArrowStroke::DKArrowStroke()
{
    mArrowHeadAtEnd = 1;
    setWidth(1.0);
}

DKArrowStroke::DKArrowStroke(std::weak_ptr<Host> host)
    : KLStroke(std::move(host))
{
}

void DKArrowStroke::setFormat(const QString &format)
{
    if (m_dims_formatter)
        m_dims_formatter = format;
}

void DKArrowStroke::setOutlineColour(const std::optional<QColor> &colour, qreal width)
{
    m_outlineColour = colour;
    m_outlineWidth = width;
}

void DKArrowStroke::setWidth(qreal strokeWidth)
{
    standardArrowForStrokeWidth(strokeWidth);
}

// Sizes the head only; no stroke width is stored. A stroke of 1 gives a width of (−0.5 · 0.4 +
// 1.5) · 6 = 7.8 and the minimum length of 10, a stroke of 10 gives 29.4 for both.
void DKArrowStroke::standardArrowForStrokeWidth(qreal strokeWidth)
{
    m_arrowWidth = ((strokeWidth - 1.5) * 0.4 + 1.5) * 6.0;
    m_arrowLength = std::max(m_arrowWidth, 10.0);
}

// The length the body gives up to a head. It stays below the head length so that body and head
// overlap without a gap: for a head 10 long, kind 1 takes 9, kind 2 takes 6.7 and the feathers
// take 1.
qreal DKArrowStroke::trimLengthForKind(qint32 kind) const
{
    switch (kind) {
    case 0:
    case 3:
        return 0.0;
    case 2:
        return 0.67 * m_arrowLength;
    case 4:
    case 5:
    case 6:
        return 0.1 * m_arrowLength;
    default:
        return 0.9 * m_arrowLength;
    }
}

std::optional<BezierPath> DKArrowStroke::arrowHeadElementForKind(qint32 kind) const
{
    BezierPath element;
    switch (kind) {
    case 1:
    case 7:
        element = movedToTipOnOrigin(DKShapeFactory::arrowhead());
        break;
    case 2:
        element = movedToTipOnOrigin(DKShapeFactory::inflectedArrowhead());
        break;
    case 3:
        element = DKShapeFactory::oval();
        break;
    case 4:
        element = DKShapeFactory::arrowTailFeatherWithRake(0.6);
        break;
    case 5:
        element = DKShapeFactory::arrowTailFeatherWithRake(0.71);
        break;
    case 6:
        element = DKShapeFactory::arrowTailFeatherWithRake(1.0);
        break;
    case 8: {
        BezierPath barred = DKShapeFactory::arrowhead();
        // Added before the shift, so the bar moves along with the arrowhead.
        barred.appendRect({ -0.5, -0.5, 0.025, 1.0 });
        element = movedToTipOnOrigin(barred);
        break;
    }
    default:
        return std::nullopt;
    }
    return element.bezierPathByReversingPath();
}

BezierPath DKArrowStroke::arrowHeadForPath(const BezierPath &path, qint32 kind, int orientation) const
{
    const bool atStart = orientation == 0;
    // Heads at the start are placed from length 0: only heads at the end
    // that are placed by length measure the path.
    if (isPlainHead(kind)) {
        const QPointF corner(m_arrowLength, m_arrowWidth);
        // Half the slope in degrees, hence 90 / π: a head of 10 by 10 slopes at 45°, which gives
        // 22.5.
        const qreal halfAngle = Slope({}, corner) * 90.0 / M_PI;
        const qreal headLength = LineLength({}, corner);
        BezierPath head = atStart ? geometry::bezierPathWithArrowHeadForStartOfLength(path, headLength, halfAngle, true)
                                  : geometry::bezierPathWithArrowHeadForEndOfLength(path, headLength, halfAngle, true);
        if (kind == 8) {
            qreal slope = 0.0;
            const QPointF end = geometry::pointOnPathAtLength(path, atStart ? 0.0 : geometry::length(path), &slope);
            // Centred on the origin, so that it turns about the path's end and stands square
            // across it, reaching 0.75 head widths to either side.
            BezierPath bar = BezierPath::withRect({ -0.25, -0.75 * m_arrowWidth, 0.5, 1.5 * m_arrowWidth });
            bar.transformUsingAffineTransform(placement(1.0, 1.0, slope, end));
            head.appendPath(bar);
        }
        return head;
    }

    const FeatherLayout layout = featherLayout(kind);
    const bool feathers = kind == 5 || kind == 6;
    const qreal pathLength = atStart ? 0.0 : geometry::length(path);
    // Kind 3 takes the width on both axes, which keeps the oval round.
    const qreal xScale = feathers ? m_arrowLength * layout.size : kind == 3 ? m_arrowWidth
                                                                            : m_arrowLength;
    BezierPath head;
    for (int i = 0; i < layout.count; ++i) {
        const std::optional<BezierPath> element = arrowHeadElementForKind(kind);
        // Kind 0 and unknown kinds have no element, so their head stays empty.
        if (!element)
            continue;
        // With a head length of 10, kind 6 sets its three elements 0, 4.8 and 9.6 from the end of
        // the path. A single element has an inset of 0, whatever its spacing.
        const qreal inset = i * m_arrowLength * layout.size * layout.spacing;
        qreal slope = 0.0;
        const QPointF point = geometry::pointOnPathAtLength(path, atStart ? inset : pathLength - inset, &slope);
        BezierPath placed = *element;
        // The half turn at the end makes the element reach back along the path, as it reaches
        // forward from the start.
        placed.transformUsingAffineTransform(placement(xScale, m_arrowWidth, atStart ? slope : slope + M_PI, point));
        head.appendPath(placed);
    }
    return head;
}

BezierPath DKArrowStroke::arrowHeadForPathStart(const BezierPath &path) const
{
    return arrowHeadForPath(path, mArrowHeadAtStart, 0);
}

BezierPath DKArrowStroke::arrowHeadForPathEnd(const BezierPath &path) const
{
    return arrowHeadForPath(path, mArrowHeadAtEnd, 1);
}

std::optional<BezierPath> DKArrowStroke::arrowPathFromOriginalPath(const BezierPath &path) const
{
    if (path.elementCount() < 2)
        return std::nullopt;
    const qreal startTrim = trimLengthForKind(mArrowHeadAtStart);
    const qreal endTrim = trimLengthForKind(mArrowHeadAtEnd);
    // The start is cut first and the end is then measured on what is left: a length of 100 with
    // trims of 9 goes to 91, then to 82.
    BezierPath body = startTrim > 0.0 ? geometry::bezierPathByTrimmingFromLength(path, startTrim) : path;
    if (endTrim > 0.0)
        body = geometry::bezierPathByTrimmingToLength(body, geometry::length(body) - endTrim);
    // Trimming can use up a short path, which leaves no body to stroke.
    if (body.elementCount() < 2)
        return std::nullopt;

    body.setLineWidth(hostStrokeWidth());
    body.setLineCapStyle(platform::LineCapStyle::Round);
    body.setLineJoinStyle(platform::LineJoinStyle::Round);
    // With no dash of its own, the stroke clears one that `body` may have brought along from
    // `path`.
    if (mDash)
        mDash->applyToPath(body);
    else
        body.setLineDash(platform::LineDash());

    BezierPath arrow = geometry::strokedPath(body);
    arrow.setWindingRule(platform::WindingRule::NonZero);
    const bool counterClockwise = twiceSignedArea(arrow) > 0.0;
    // Heads are placed on `path`, not on the trimmed `body`, so they sit at the original ends.
    if (mArrowHeadAtStart != 0)
        appendHead(arrow, arrowHeadForPathStart(path), counterClockwise);
    if (mArrowHeadAtEnd != 0)
        appendHead(arrow, arrowHeadForPathEnd(path), counterClockwise);
    return arrow;
}

// Draws nothing without a current context or a living host. A host without a stroke colour gives a
// transparent fill, and the optional outline is stroked after the fill so that it lies on top.
void DKArrowStroke::drawPath(const BezierPath &path) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const std::shared_ptr<Host> host = styles();
    if (!context || !host)
        return;
    const QColor colour = host->strokeColor().value_or(platform::Color { 0.0, 0.0, 0.0, 0.0 }).toQColor();
    context->setFillColor(colour);
    context->setStrokeColor(colour);
    std::optional<BezierPath> arrow = arrowPathFromOriginalPath(path);
    if (!arrow)
        return;
    context->fillPath(*arrow);
    if (m_outlineColour) {
        arrow->setLineWidth(m_outlineWidth);
        context->setStrokeColor(*m_outlineColour);
        context->strokePath(*arrow);
    }
}

// A flat allowance that does not depend on the head or stroke size.
QSizeF DKArrowStroke::extraSpaceNeeded() const
{
    return { 100.0, 100.0 };
}

// Returns the whole area of the arrow, not just what it adds to the path, and a zero rectangle
// when the path yields no arrow.
QRectF DKArrowStroke::addExtraSpaceOccupiedForPath(const BezierPath &path) const
{
    const std::optional<BezierPath> arrow = arrowPathFromOriginalPath(path);
    return arrow ? geometry::strokedPath(*arrow).bounds() : platform::geom::zeroRect();
}

std::unique_ptr<KLStroke> DKArrowStroke::copyWithZone() const
{
    return std::unique_ptr<KLStroke>(new DKArrowStroke(*this));
}

platform::TextAttributes DKArrowStroke::dimensioningLineTextAttributes()
{
    return sharedDimensionTextAttributes();
}

void DKArrowStroke::setDimensioningLineTextAttributes(const platform::TextAttributes &attributes)
{
    sharedDimensionTextAttributes() = attributes;
}

const DKArrowStroke &DKArrowStroke::standardDimensioningLine()
{
    static const DKArrowStroke line = [] {
        DKArrowStroke made;
        made.setDimensioningLineOptions(1);
        made.setArrowHeadAtStart(7);
        made.setArrowHeadAtEnd(7);
        // Has to come before the two head sizes, because setWidth() computes both anew: called
        // last, it would replace 12 and 7 with 10 and 7.8.
        made.setWidth(1.0);
        made.setArrowHeadLength(12.0);
        made.setArrowHeadWidth(7.0);
        return made;
    }();
    return line;
}

// Falls back to 0 when the host is gone, so the arrow can still be built for measuring.
qreal DKArrowStroke::hostStrokeWidth() const
{
    const std::shared_ptr<Host> host = styles();
    return host ? host->strokeWidth() : 0.0;
}
