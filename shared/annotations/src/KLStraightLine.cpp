/*
 * Implements a two-point line whose path holds its real end positions: moving, resizing and
 * flipping rewrite the path itself and do not go through a separate transform. Creation starts
 * with both ends at the same place and then drags the last one along. Edits pass through
 * undoPathLocation(), which swaps in a new path and records the old one. The start and end knob
 * codes also serve as indexes of the path elements, and hit testing, resizing and knob placement
 * depend on that.
 */
#include "shared/annotations/KLStraightLine.h"

#include "shared/geometry/BezierPathTransforms.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"

#include <numbers>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLStraightLine, "KLStraightLine");

namespace geom = platform::geom;

KLStraightLine::KLStraightLine()
    : mCpKnob(KLKnob::knobWithImage(QStringLiteral("SelKnob"), { 12.0, 12.0 }))
{
    setRotatebleWithKnobs(kNoRotation);
}

QString KLStraightLine::className() const
{
    return QStringLiteral("KLStraightLine");
}

void KLStraightLine::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                   std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    KLLineObject::initWithLayer(std::move(layer), std::move(selectionLayer));
    // Repeated after the base initialisation so that the line ends up without rotation whatever
    // the base class sets.
    setRotatebleWithKnobs(kNoRotation);
}

void KLStraightLine::initLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                     std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initWithLayer(std::move(layer), std::move(selectionLayer));
}

// The line has a knob of its own, which must follow the zoom as well, or its hit area would no
// longer match the view.
void KLStraightLine::setZoomFactor(qreal zoomFactor)
{
    KLLineObject::setZoomFactor(zoomFactor);
    mCpKnob->setZoomFactor(zoomFactor);
}

// --- Creation -----------------------------------------------------------------------------

void KLStraightLine::initialLineCreation()
{
    platform::BezierPath path = bezierPath();
    path.moveTo(location());
    path.lineTo(location());
    changeInvalidating([&] { setPath(path); });
}

void KLStraightLine::continueLineCreation()
{
    platform::BezierPath path = bezierPath();
    // With no elements, the index elementCount() - 1 would be -1.
    if (path.isEmpty())
        return;
    std::array<QPointF, 3> points;
    path.elementAt(path.elementCount() - 1, points);
    // Only the last point follows location(). A line element uses just the first of the three
    // slots; the others exist for curves.
    points[0] = location();
    path.setAssociatedPoints(points, path.elementCount() - 1);
    changeInvalidating([&] { setPath(path); });
}

// --- Geometry -------------------------------------------------------------------------------

QPointF KLStraightLine::pathPoint(int element) const
{
    const platform::BezierPath path = bezierPath();
    if (element >= path.elementCount())
        return {};
    std::array<QPointF, 3> points;
    path.elementAt(element, points);
    return points[0];
}

QRectF KLStraightLine::bounds() const
{
    const platform::BezierPath path = bezierPath();
    if (path.isEmpty())
        return geom::zeroRect();
    const QSizeF margin = boundsMargin(mCpKnob.get());
    // Knob areas are joined in because the bounds of a level or upright line have no height or
    // width. The negative inset then widens the result by the margin.
    return geom::inset(geom::unionRect(path.bounds(), knobBounds()), -margin.width(), -margin.height());
}

QRectF KLStraightLine::knobBounds() const
{
    return geom::inset(geom::unionRect(knobRect(kStartKnob), knobRect(kEndKnob)), -2.0, -2.0);
}

QPointF KLStraightLine::canonicalCornerPoint(qint64 partCode) const
{
    // The part code goes straight in as the element index. Other codes give the origin and never
    // reach pathPoint().
    return partCode == kStartKnob || partCode == kEndKnob ? pathPoint(int(partCode)) : QPointF();
}

QPointF KLStraightLine::knobPoint(qint64 partCode) const
{
    return canonicalCornerPoint(partCode);
}

// Ignores the path passed in and builds the diagonal of the box centred on location(): at (50, 50)
// with size 20 by 10 the line runs from (40, 45) to (60, 55).
platform::BezierPath KLStraightLine::updatePath(const platform::BezierPath &)
{
    const QPointF half(size().width() / 2, size().height() / 2);
    platform::BezierPath path;
    path.moveTo(location() - half);
    path.lineTo(location() + half);
    return path;
}

// --- Knobs and hit testing ----------------------------------------------------------------

qint64 KLStraightLine::knobAtPoint(const QPointF &point) const
{
    // The start knob is tried first, so it wins where the two knobs overlap on a very short line.
    for (qint64 code : { kStartKnob, kEndKnob }) {
        if (mCpKnob->hitTestPoint(point, knobPoint(code), 0, 0.0))
            return code;
    }
    return kNoKnob;
}

qint64 KLStraightLine::hitTest(const QPointF &point) const
{
    // angle() is in degrees, while the knob test takes radians.
    const qreal turn = angle() * std::numbers::pi / 180.0;
    // Knobs come before the body, because the line's ends touch the path too and a press there
    // should resize, not move.
    for (qint64 code : { kStartKnob, kEndKnob }) {
        if (mCpKnob->hitTestPoint(point, knobPoint(code), 0, turn))
            return kHitResizeKnob;
    }
    return pointHitsPath(point) ? kHitBody : kHitNone;
}

void KLStraightLine::drawSelectedState()
{
    drawKnob(kStartKnob);
    drawKnob(kEndKnob);
}

// Any code other than the start knob, including kNoKnob, yields the start knob.
qint64 KLStraightLine::partcodeOppositeKnob(qint64 partCode) const
{
    return partCode == kStartKnob ? kEndKnob : kStartKnob;
}

QCursor KLStraightLine::cursorAtPoint(const QPointF &point) const
{
    const qint64 knob = knobAtPoint(point);
    // The open hand appears only on the part of the line outside the knob's rect.
    if (pointHitsPath(point) && !geom::containsPoint(knobRect(knob), point))
        return QCursor(Qt::OpenHandCursor);
    return cursorForKnob(knob);
}

QCursor KLStraightLine::cursorForKnob(qint64 partCode) const
{
    return getCursorForKey(partCode == kStartKnob || partCode == kEndKnob ? QStringLiteral("E-W")
                                                                          : QStringLiteral("arrow"));
}

// --- Editing ----------------------------------------------------------------------------------

void KLStraightLine::undoPathLocation(const platform::BezierPath &path)
{
    const platform::BezierPath current = bezierPath();
    registerUndo([this, current] { undoPathLocation(current); });
    changeInvalidating([&] { setPath(path); });
}

bool KLStraightLine::resizeFromPoint(const QPointF &, const QPointF &to, const QPointF &, qint64 anchorCode)
{
    platform::BezierPath path = bezierPath();
    // The anchor is the end that stays put: anchoring the start moves element 1, and any other
    // anchor moves element 0.
    const int moved = anchorCode == kStartKnob ? 1 : 0;
    if (moved < path.elementCount()) {
        std::array<QPointF, 3> points;
        path.elementAt(moved, points);
        points[0] = to;
        path.setAssociatedPoints(points, moved);
    }
    // Runs even if the path was too short to change, so an undo step is recorded in either case.
    undoPathLocation(path);
    return true;
}

// The shift goes into the path's points, and undo restores the whole former path instead of moving
// back by the opposite delta.
void KLStraightLine::moveBy(const QPointF &delta)
{
    platform::BezierPath path = bezierPath();
    path.transformUsingAffineTransform(platform::AffineTransform::translation(delta.x(), delta.y()));
    undoPathLocation(path);
}

void KLStraightLine::flipHorizontal()
{
    undoPathLocation(geometry::horizontallyFlippedPath(bezierPath()));
}

void KLStraightLine::flipVertical()
{
    undoPathLocation(geometry::verticallyFlippedPath(bezierPath()));
}
