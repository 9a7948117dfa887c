/*
 * A line of several vertices, straight or curved, whose vertices can be dragged one by one. The
 * path is stored in unit coordinates; location, size and angle turn it into the drawn path, which
 * is what drawing and hit testing use. Part codes link the steps of an edit: hitSelectedPart finds
 * one under the pointer, and moveControlPointPartCode turns it into an element and a point of the
 * path. Edits are made in drawing coordinates, converted back, recorded for undo and then stored.
 */
#include "shared/annotations/KLCorneredLine.h"

#include "shared/geometry/BezierPathEditing.h"
#include "shared/geometry/BezierPathQuartz.h"
#include "shared/geometry/BezierPathTransforms.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLCorneredLine, "KLCorneredLine");

namespace geom = platform::geom;

KLCorneredLine::KLCorneredLine()
    : mCpKnob(KLKnob::knobWithImage(QStringLiteral("SelKnob"), { 12.0, 12.0 }))
{
}

QString KLCorneredLine::className() const
{
    return QStringLiteral("KLCorneredLine");
}

// Shared setup of both public initialisers, which therefore give the same result. The line starts
// with a unit rectangle as its path and offers no rotation knobs.
void KLCorneredLine::initCorneredLine(std::shared_ptr<KLDrawingViewLayer> layer,
                                      std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initWithLayer(std::move(layer), std::move(selectionLayer));
    platform::BezierPath path = bezierPath();
    path.appendRect(unitRectAtOrigin());
    setPath(path);
    setRotatebleWithKnobs(kNoRotation);
}

void KLCorneredLine::initSharpCorneredLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                                  std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initCorneredLine(std::move(layer), std::move(selectionLayer));
}

void KLCorneredLine::initRoundCorneredLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                                  std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initCorneredLine(std::move(layer), std::move(selectionLayer));
}

void KLCorneredLine::setZoomFactor(qreal zoomFactor)
{
    KLLineObject::setZoomFactor(zoomFactor);
    // This knob belongs to the class itself, so it needs the zoom passed on separately.
    mCpKnob->setZoomFactor(zoomFactor);
}

// Splits a path in drawing coordinates into geometry and unit path. A box of (10, 20, 100, 50)
// gives location (60, 45) and size (100, 50). The angle goes to 0 because the given points already
// contain any turn; keeping an old angle would turn them twice.
void KLCorneredLine::setAsCanonicalPath(const platform::BezierPath &path)
{
    const QRectF box = path.bounds();
    const platform::AffineTransform canonical = geometry::cannonicalTransformForPath(&path);
    moveToLocation(geom::center(box));
    setSize(box.size());
    rotateByAngle(0.0);
    platform::BezierPath unitPath = path;
    unitPath.transformUsingAffineTransform(canonical);
    // A level or upright path lies on the middle of the unit square, so that
    // it is drawn where it was given.
    if (box.width() == 0.0 || box.height() == 0.0)
        unitPath.transformUsingAffineTransform(
            platform::AffineTransform::translation(box.width() == 0.0 ? 0.5 : 0.0, box.height() == 0.0 ? 0.5 : 0.0));
    setPath(unitPath);
}

bool KLCorneredLine::isValidPath(const platform::BezierPath &path)
{
    return geometry::isValidOpenPath(path);
}

// --- Drawing ----------------------------------------------------------------------------------

void KLCorneredLine::drawInRect(const QRectF &rect)
{
    // A path that fails the open path test is not drawn, and drawSelectedState shows no knobs for
    // it either.
    if (isValidPath(transformedPath()))
        KLLineObject::drawInRect(rect);
}

void KLCorneredLine::drawSelectedState()
{
    const platform::BezierPath path = transformedPath();
    if (isValidPath(path))
        drawControlPointsForPath(path);
}

void KLCorneredLine::drawControlPointsForPath(const platform::BezierPath &path)
{
    const QImage lock = KLKnob::imageNamed(QStringLiteral("Lock"));
    const QImage end = KLKnob::imageNamed(QStringLiteral("SelKnob"));
    const QImage inner = KLKnob::imageNamed(QStringLiteral("Control_Knob"));
    const int count = path.elementCount();
    std::array<QPointF, 3> points;
    for (int i = 0; i < count; ++i) {
        // A final MoveTo starts a subpath without drawing anything, so it gets no knob.
        const platform::PathElement type = path.elementAt(i, points);
        if (type == platform::PathElement::MoveTo && i == count - 1)
            continue;
        // A curve holds two handles before its end point, so its vertex is the third point; other
        // elements have theirs first.
        const QPointF vertex = type == platform::PathElement::CurveTo ? points[2] : points[0];
        // A lock replaces the knob image on a locked line. Otherwise, with four elements, 0 and 3
        // get the end image and 1 and 2 the inner one.
        const QImage &image = isLocked() ? lock : i == 0 || i == count - 1 ? end
                                                                           : inner;
        mCpKnob->drawKnobWithType(0, vertex, 0.0, image);
    }
}

// --- Vertices and hit testing ------------------------------------------------------------------

qint64 KLCorneredLine::hitSelectedPart(const QPointF &point) const
{
    // The knob's width is passed along with the point, so the hit test follows the size of the
    // knob. A result of 0 means no vertex.
    return geometry::partcodeHitByPoint(transformedPath(), point, mCpKnob->knobSize().width());
}

qint64 KLCorneredLine::hitTest(const QPointF &point) const
{
    if (!geom::containsPoint(bounds(), point))
        return kHitNone;
    // Vertices come before the body, since they lie on it and could otherwise not be grabbed. A
    // locked line skips them but can still be hit as a body.
    if (!isLocked() && hitSelectedPart(point) != 0)
        return kHitControlPoint;
    return pointHitsPath(point) ? kHitBody : kHitNone;
}

QCursor KLCorneredLine::cursorAtPoint(const QPointF &point) const
{
    const qint64 vertex = hitSelectedPart(point);
    if (vertex == 0 && pointHitsPath(point))
        return QCursor(Qt::OpenHandCursor);
    return cursorForKnob(vertex);
}

QCursor KLCorneredLine::cursorForKnob(qint64 partCode) const
{
    const int element = elementIndexForPartcode(int(partCode));
    // Code 0 is ruled out explicitly so that "no vertex" is not taken for an end. Inner vertices
    // get the arrow.
    const bool end = partCode != 0 && (element == 0 || element == bezierPath().elementCount() - 1);
    return getCursorForKey(end ? QStringLiteral("E-W") : QStringLiteral("arrow"));
}

QRectF KLCorneredLine::bounds() const
{
    if (bezierPath().isEmpty())
        return geom::zeroRect();
    const QSizeF margin = boundsMargin(mCpKnob.get());
    // A negative inset enlarges the box, leaving a margin around the path that is worked out from
    // the knob.
    return geom::inset(transformedPath().bounds(), -margin.width(), -margin.height());
}

QRectF KLCorneredLine::knobBounds() const
{
    return transformedPath().controlPointBounds();
}

QRectF KLCorneredLine::logicalBounds() const
{
    return bezierPath().bounds();
}

// --- Editing -------------------------------------------------------------------------------------

bool KLCorneredLine::isUndoingOrRedoing() const
{
    const std::shared_ptr<KLUndoManager> undoManager = currentUndoManager();
    return undoManager && (undoManager->isUndoing() || undoManager->isRedoing());
}

// Serves both for recording and as the undo action. Called during an edit, it only registers the
// current path, and the caller stores the new one. Called by the undo manager, it also applies the
// path it is given.
void KLCorneredLine::undoPathLocation(const platform::BezierPath &path)
{
    const platform::BezierPath current = bezierPath();
    // Registered on every call, so an undo leaves behind the step that redoes it.
    registerUndo([this, current] { undoPathLocation(current); });
    changeInvalidating([&] {
        if (isUndoingOrRedoing())
            setPath(path);
    });
}

void KLCorneredLine::moveControlPointPartCode(qint64 partCode, const QPointF &, const QPointF &to)
{
    bool invertible = false;
    const platform::AffineTransform back = transform().inverted(&invertible);
    platform::BezierPath path = transformedPath();
    const int code = int(partCode);
    const int element = elementIndexForPartcode(code);
    const int slot = arrayIndexForPartcode(code);
    // A width or height of 0 gives a transform without an inverse; the drag is then ignored, as
    // the point could not be converted back.
    if (!invertible || element < 0 || element >= path.elementCount())
        return;
    std::array<QPointF, 3> points;
    const platform::PathElement type = path.elementAt(element, points);
    const bool isCurve = type == platform::PathElement::CurveTo;
    // Lines and moves have just point 0, curves have 0 to 2.
    if (type == platform::PathElement::ClosePath || slot > 2 || (!isCurve && slot != 0))
        return;

    // The curve after the vertex keeps its shape: its first handle moves
    // with the vertex, as does the second handle of the vertex's own curve.
    const QPointF delta = to - points[slot];
    std::array<QPointF, 3> next;
    // Only a following curve needs adjusting; a straight segment simply starts at the moved
    // vertex.
    if (element + 1 < path.elementCount() && path.elementAt(element + 1, next) == platform::PathElement::CurveTo) {
        next[0] += delta;
        path.setAssociatedPoints(next, element + 1);
    }
    if (isCurve)
        points[1] += delta;
    points[slot] = to;
    path.setAssociatedPoints(points, element);
    path.transformUsingAffineTransform(back);

    // Must precede setPath, because it records whatever path is current.
    undoPathLocation(path);
    changeInvalidating([&] { setPath(path); });
}
