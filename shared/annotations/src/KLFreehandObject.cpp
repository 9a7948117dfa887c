/*
 * Collects pointer points into a centre line and turns that line into a filled outline. While the
 * pointer moves, mShapePath holds the raw line. finishStroke then keeps the centre line in
 * mBasePath and hands its outline to setPath, because the width can later be changed only by
 * stroking the centre line again. Moving, undo and XML therefore carry mBasePath along with the
 * shape. moveToInitialPoint has to run before moveToCurrentPoint, which draws on from the point
 * stored there.
 */
#include "shared/annotations/KLFreehandObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/geometry/BezierPathConvertor.h"
#include "shared/geometry/BezierPathCurve.h"

#include "platform/graphics/Geometry.h"

namespace geom = platform::geom;

namespace {

const QString kBrushBasePathElement = QStringLiteral("BrushBasePathElem");
// How far a fitted curve may stray from the pointer's path.
constexpr double kCurveFitError = 1.0;

} // namespace

KLFreehandObject::KLFreehandObject()
{
    initializeStyles();
}

void KLFreehandObject::initializeStyles()
{
    mDrawStyle = std::make_unique<KLStyle>();
}

void KLFreehandObject::moveToInitialPoint(const QPointF &point)
{
    mShapePath.moveTo(point);
    mPreviousPoint = point;
    updateDirtyRect();
}

// Extends the line and repaints just the new piece, not the whole stroke. mPreviousPoint moves on
// last, because the repaint needs the old and the new end.
void KLFreehandObject::moveToCurrentPoint(const QPointF &point)
{
    mShapePath.lineTo(point);
    updateBrushSegmentFromPoint(mPreviousPoint, point);
    mPreviousPoint = point;
}

void KLFreehandObject::updateBrushSegmentFromPoint(const QPointF &from, const QPointF &to)
{
    const QSizeF space = mDrawStyle->extraSpaceNeeded();
    // The one-unit squares keep the area from being empty when the pointer moves straight along an
    // axis or not at all: (10,10) to (30,10) gives a rectangle 21 wide and 1 high. The negative
    // inset below then grows it by the space the style needs.
    const QRectF segment = geom::unionRect(QRectF(from, QSizeF(1, 1)), QRectF(to, QSizeF(1, 1)));
    updateRect(geom::inset(segment, -space.width(), -space.height()));
}

platform::BezierPath KLFreehandObject::centreLineEndingAt(const QPointF &end, bool fit) const
{
    platform::BezierPath centre = mShapePath;
    // A single element means the pointer was pressed but not moved; that lone start point is
    // closed as it is.
    if (mShapePath.elementCount() != 1) {
        if (fit) {
            const platform::BezierPath fitted = curveFitPath(mShapePath, kCurveFitError);
            // An empty result from the fitting would lose the stroke, so the raw points stay in
            // use then.
            if (!fitted.isEmpty())
                centre = fitted;
        }
        // Starting a new subpath at the end point makes closePath act on that point. Without it,
        // closing would draw a straight line from the end of the stroke back to its start.
        centre.moveTo(end);
    }
    centre.closePath();
    return centre;
}

// The area is marked dirty before and after the change, so that both the raw line's place and the
// outline's place are repainted.
void KLFreehandObject::finishStroke(const platform::BezierPath &centre)
{
    mBasePath = centre;
    updateDirtyRect();
    setPath(outlineOf(centre, strokeWidth()));
    useSolidFill(1);
    updateDirtyRect();
}

platform::BezierPath KLFreehandObject::outlineOf(const platform::BezierPath &centre, qreal width) const
{
    platform::BezierPath stroked = centre;
    stroked.setLineWidth(width);
    return stroked.strokedOutline();
}

platform::BezierPath KLFreehandObject::roundPath(const platform::BezierPath &path)
{
    platform::BezierPath round = path;
    round.setLineCapStyle(platform::LineCapStyle::Round);
    round.setLineJoinStyle(platform::LineJoinStyle::Round);
    return round;
}

// The path is an outline by now, so its inside is filled with the stroke colour to look like a
// drawn line. Earlier styles are removed first, which leaves the fill as the one style in the
// list.
void KLFreehandObject::useSolidFill(qint64 style)
{
    mDrawStyle->removeStyles();
    mDrawStyle->addStyleToList(std::make_unique<KLFill>(sharedStyles()));
    setStyle(style);
    setFillStyle(2);
    setFillColor(strokeColor());
}

void KLFreehandObject::moveStrokeBy(const QPointF &delta)
{
    updateDirtyRect();
    // Passing the current paths changes nothing yet, but it registers an undo step holding them.
    // It has to come before the transforms, or undo would return to the moved position.
    undoPathLocation(mShapePath, mBasePath);
    const platform::AffineTransform move = platform::AffineTransform::translation(delta.x(), delta.y());
    mShapePath.transformUsingAffineTransform(move);
    mBasePath.transformUsingAffineTransform(move);
    updateDirtyRect();
}

// Swaps in the given paths and registers the reverse swap. Since the undo action calls this same
// method, running it registers the next step in turn, which is what makes redo work. The old paths
// are copied before the members are overwritten.
void KLFreehandObject::undoPathLocation(const platform::BezierPath &path, const platform::BezierPath &basePath)
{
    updateDirtyRect();
    const platform::BezierPath oldPath = mShapePath;
    const platform::BezierPath oldBase = mBasePath;
    registerUndo([this, oldPath, oldBase] { undoPathLocation(oldPath, oldBase); });
    mBasePath = basePath;
    mShapePath = path;
    updateDirtyRect();
}

void KLFreehandObject::rebuildOutline(qreal width)
{
    updateDirtyRect();
    // Without a centre line there is nothing to stroke again, and the shape stays as it was.
    if (!mBasePath.isEmpty())
        mShapePath = outlineOf(mBasePath, width);
}

QRectF KLFreehandObject::strokeBoundsWithoutSelection() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    return addExtraShadowSpaceOccupiedForBounds(outlineOf(mBasePath, strokeWidth()).bounds());
}

qint64 KLFreehandObject::strokeHitTest(const QPointF &point) const
{
    return pointHitsPath(point) ? kHitBody : kHitNone;
}

// The centre line gets an element of its own around the usual path elements, so that
// parserDidStartElement can tell it from the shape's path.
void KLFreehandObject::writeBasePath(const KLXmlWriter &writer, const KLXmlWriter::Element &property) const
{
    const KLXmlWriter::Element base = writer.createElement(kBrushBasePathElement);
    writer.setParentElement(base, property);
    writeBezierpathElement(mBasePath, base, writer);
}

void KLFreehandObject::startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent)
{
    // A reader left over from an earlier, unfinished parse would swallow the elements of this one.
    mBasePathReader.reset();
    KLCommonStyles::startParsing(parser, parent);
}

void KLFreehandObject::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                             const platform::XmlAttributes &attributes)
{
    // The reader exists only while the centre line is being read. Until then elements go to the
    // base class; from here on path elements feed the reader and others are ignored, until
    // addElement returns the finished path and the reader is dropped.
    if (elementName == kBrushBasePathElement && !mBasePathReader)
        mBasePathReader.emplace();
    if (!mBasePathReader) {
        KLCommonStyles::parserDidStartElement(parser, elementName, attributes);
        return;
    }
    if (elementName == kBezierPathElement) {
        mBasePathReader->start(KLPropertyValues::text(attributes, geometry::kElementCount));
    } else if (elementName == kPathElementsElement) {
        if (const std::optional<platform::BezierPath> path = mBasePathReader->addElement(attributes)) {
            mBasePath = *path;
            mBasePathReader.reset();
        }
    }
}
