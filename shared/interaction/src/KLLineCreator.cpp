/*
 * Creates line annotations in two ways. Straight and braced lines are dragged: the press creates
 * the line, drags resize it and the release stores it. Cornered lines are clicked: mPath stays
 * open across several presses, its last element follows the pointer, and a double click ends it.
 * mPath being set is what marks a clicked line as in progress, and mLineType holds the type it was
 * started with.
 */
#include "shared/interaction/KLLineCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBracedLine.h"
#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLStraightLine.h"
#include "shared/geometry/BezierPathEditing.h"
#include "shared/geometry/BezierPathQuartz.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/input/Event.h"

#include <cmath>
#include <numbers>

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLLineCreator, "KLLineCreator");

namespace {

// How far the tangent of a smooth corner reaches to either side.
constexpr float kTangentLength = 20.0f;

float distance(const QPointF &from, const QPointF &to)
{
    return std::hypot(float(to.x() - from.x()), float(to.y() - from.y()));
}

// The centre of three points, each weighted by the length of the side that
// starts at it (A by |AB|, B by |BP|, P by |PA|).
QPointF weightedCentre(const QPointF &a, const QPointF &b, const QPointF &p)
{
    const float ab = distance(a, b);
    const float bp = distance(b, p);
    const float pa = distance(p, a);
    return (a * ab + b * bp + p * pa) / qreal(ab + bp + pa);
}

// The x of the point in the frame turned by the angle about the origin.
float turnedX(const QPointF &point, float angle)
{
    return float(point.x()) * std::cos(angle) + float(point.y()) * std::sin(angle);
}
} // namespace

qint32 KLLineCreator::panelLineType() const
{
    return panelProperties().value(kLineTypeKey).toInt();
}

// Answers for the type last stored in mLineType, which may differ from the panel's current one.
bool KLLineCreator::isClickedType() const
{
    return mLineType == KLLineObject::kSharpCorneredLine || mLineType == KLLineObject::kRoundCorneredLine;
}

std::shared_ptr<KLLineObject> KLLineCreator::pendingLine() const
{
    return std::dynamic_pointer_cast<KLLineObject>(pendingObject());
}

// Builds the line object for a type. Without a datasource both layers are null but the line is
// still created; an unknown type gives null, which startLine handles.
std::shared_ptr<KLLineObject> KLLineCreator::lineOfType(qint32 type) const
{
    const auto source = creatorDatasource();
    const std::shared_ptr<KLDrawingViewLayer> layer = source ? source->layerForKey(kAnnotationLayer) : nullptr;
    const std::shared_ptr<KLDrawingViewLayer> selection = source ? source->layerForKey(kSelectionLayer) : nullptr;
    switch (type) {
    case KLLineObject::kStraightLine: {
        auto line = std::make_shared<KLStraightLine>();
        line->initLineInLayer(layer, selection);
        return line;
    }
    case KLLineObject::kSharpCorneredLine:
    case KLLineObject::kRoundCorneredLine: {
        auto line = std::make_shared<KLCorneredLine>();
        if (type == KLLineObject::kSharpCorneredLine)
            line->initSharpCorneredLineInLayer(layer, selection);
        else
            line->initRoundCorneredLineInLayer(layer, selection);
        return line;
    }
    case KLLineObject::kCurlyBrace:
    case KLLineObject::kRoundBrace:
    case KLLineObject::kSquareBrace: {
        auto line = std::make_shared<KLBracedLine>();
        if (type == KLLineObject::kCurlyBrace)
            line->initCurlyBracedLineInLayer(layer, selection);
        else if (type == KLLineObject::kRoundBrace)
            line->initRoundBracedLineInLayer(layer, selection);
        else
            line->initSquareBracedLineInLayer(layer, selection);
        return line;
    }
    default:
        return nullptr;
    }
}

// --- Answers --------------------------------------------------------------------------------------

bool KLLineCreator::needsSpaceDrag()
{
    // This query has a side effect: it stores the panel's type, and isClickedType depends on that.
    mLineType = panelLineType();
    return !isClickedType();
}

void KLLineCreator::drawSelectedState()
{
    if (pendingObject() && pendingObject()->selectionState())
        pendingObject()->drawSelectedState();
}

std::optional<QCursor> KLLineCreator::cursor() const
{
    static const QHash<qint32, QString> kImages = {
        { 1, QStringLiteral("L2") },
        { 2, QStringLiteral("L3") },
        { 3, QStringLiteral("L4") },
        { 4, QStringLiteral("L5") },
        { 5, QStringLiteral("L6") },
    };
    // Types missing from the table, such as 0, get L1.
    return KLToolCursor::named(kImages.value(panelLineType(), QStringLiteral("L1")), { 7, 23 });
}

// --- Clicked lines ------------------------------------------------------------------------------------

void KLLineCreator::curvePathToPoint(const QPointF &point)
{
    // Needs mPath to be set; both callers make sure of it.
    platform::BezierPath &path = *mPath;
    const int count = path.elementCount();
    // With only the start point there is no corner to smooth yet, so the control points sit on the
    // two ends and the segment is straight.
    if (count <= 1) {
        path.curveTo(point, geometry::onPathPoint(path, 0), point);
        return;
    }
    const QPointF corner = geometry::onPathPoint(path, count - 1);
    const QPointF before = geometry::onPathPoint(path, count - 2);
    const QPointF centre = weightedCentre(before, corner, point);
    // The tangent at the corner is at right angles to the line from the corner to the weighted
    // centre. For a corner at (50, 50) and a centre at (50, 30) the angle is 0, so the control
    // points lie at (30, 50) and (70, 50).
    const float angle = std::atan2(float(centre.x() - corner.x()), float(corner.y() - centre.y()));
    // If all three points coincide, the centre is zero divided by zero. The path then gets no new
    // element.
    if (std::isnan(angle * 180.0f / std::numbers::pi_v<float>))
        return;
    const QPointF along(kTangentLength * std::cos(angle), kTangentLength * std::sin(angle));
    QPointF towardsBefore = corner - along;
    QPointF towardsPoint = corner + along;
    // The first control point lies on the side of the corner before.
    if (std::signbit(turnedX(before - corner, angle)) != std::signbit(turnedX(towardsBefore - corner, angle)))
        std::swap(towardsBefore, towardsPoint);
    std::array<QPointF, 3> points;
    path.elementAt(count - 1, points);
    // The earlier segment now arrives along the same tangent on which the new one leaves, which
    // makes the corner smooth. This is redone on every move, as the tangent turns with the
    // pointer.
    points[1] = towardsBefore;
    path.setAssociatedPoints(points, count - 1);
    path.curveTo(point, towardsPoint, point);
}

void KLLineCreator::appendPathForCornerLineAtPoint(const QPointF &point, const platform::Event &event)
{
    // Choosing another line type in the panel while a line is open abandons that line.
    if (panelLineType() != mLineType) {
        cleanupCreation();
        if (KLToolsSessionView *view = handlerSourceView())
            view->setNeedsDisplay(true);
        return;
    }
    // Without an open path there is no line to extend, so plain pointer moves end here.
    if (!mPath || mPath->isEmpty())
        return;
    const std::shared_ptr<KLLineObject> line = pendingLine();
    // Called once with the old path and again after the change, so that both areas are covered.
    if (line)
        line->updateDirtyRect();
    // Removes the segment that followed the pointer to its last position; the start point alone is
    // never removed. After that the path ends at the last fixed corner, which is what the shift
    // constraint below measures from.
    if (mPath->elementCount() > 1)
        mPath = geometry::bezierPathByRemovingTrailingElements(*mPath, 1);
    if (mLineType == KLLineObject::kSharpCorneredLine)
        mPath->lineTo(isShift(event) ? OrthogonalPoint(geometry::onPathPoint(*mPath, mPath->elementCount() - 1), point) : point);
    else
        curvePathToPoint(point);
    if (!line)
        return;
    line->setAsCanonicalPath(*mPath);
    createGuidelinesForSelectedObjects({ line }, 0);
    line->updateDirtyRect();
}

void KLLineCreator::terminateLineCreation()
{
    resetGuidelinesAndRefreshBounds();
    // The last element is the one still following the pointer, so it is not part of the line. On a
    // double click the first press appended it and the second press ends up here.
    if (mPath)
        mPath = geometry::bezierPathByRemovingLastControlPoint(geometry::bezierPathByRemovingTrailingElements(*mPath, 1));
    if (const std::shared_ptr<KLLineObject> line = pendingLine()) {
        line->updateDirtyRect();
        // A path that is no longer valid is replaced by an empty one, which endPathCreation then
        // rejects.
        line->setAsCanonicalPath(mPath && geometry::isValidOpenPath(*mPath) ? *mPath : platform::BezierPath());
    }
    // Undo was disabled by mouseDown and stays so while a clicked line is open.
    enableUndo();
    // With the path gone, the next press starts a new line.
    mPath.reset();
}

void KLLineCreator::endPathCreation()
{
    terminateLineCreation();
    const std::shared_ptr<KLLineObject> line = pendingLine();
    // The line's own path is tested because mPath has already been reset by now.
    if (line && geometry::isValidOpenPath(line->bezierPath()))
        addToDatasource(line);
    else
        reportDummyObject();
    returnToToolCursor();
    setPendingObject(nullptr);
}

void KLLineCreator::cleanupCreation()
{
    // Done before the base cleanup because it works on the pending line.
    if (isClickedType() && mPath)
        terminateLineCreation();
    KLBaseCreator::cleanupCreation();
}

// Fixes the current corner by appending one more element. After clicks at A and B the path holds
// A, the segment that followed the pointer to B, and a new segment also ending at B; the next move
// replaces only that last one.
void KLLineCreator::continueLine()
{
    if (mLineType == KLLineObject::kSharpCorneredLine)
        mPath->lineTo(mMouseDownPoint);
    else
        curvePathToPoint(mMouseDownPoint);
    if (const std::shared_ptr<KLLineObject> line = pendingLine())
        line->setAsCanonicalPath(*mPath);
}

// --- Events -------------------------------------------------------------------------------------------

void KLLineCreator::mouseDown(const platform::Event &event)
{
    markFirstResizeDrag();
    disableUndo();
    KLBaseCreator::mouseDown(event);
    switchToCrosshairCursor();
    const QVariantMap properties = panelProperties();
    // Read again on each press, so a new line takes the panel's current type.
    mLineType = properties.value(kLineTypeKey).toInt();
    if (isClickedType() && mPath) {
        if (event.clickCount() >= 2)
            endPathCreation();
        else
            continueLine();
        return;
    }
    if (isClickedType()) {
        // A clicked line begins with just its start point; later moves and presses add the
        // segments.
        mPath = platform::BezierPath();
        mPath->moveTo(mMouseDownPoint);
    }
    startLine(properties, panelShadowProperties());
}

void KLLineCreator::startLine(const QVariantMap &properties, const std::optional<QVariantMap> &shadow)
{
    const std::shared_ptr<KLLineObject> line = lineOfType(mLineType);
    // An unknown type also clears the pending object, so the drag and release that follow find no
    // line.
    if (!line) {
        setPendingObject(nullptr);
        return;
    }
    line->setProperties(properties);
    configureNewObject(*line, properties, shadow);
    line->moveToLocation(mMouseDownPoint);
    line->initialLineCreation();
    // Made pending only once it is fully configured and placed.
    setPendingObject(line);
}

void KLLineCreator::mouseDragged(const platform::Event &event)
{
    KLBaseCreator::mouseDragged(event);
    if (isClickedType())
        appendPathForCornerLineAtPoint(mMouseDragPoint, event);
    else
        dragLine(event);
}

void KLLineCreator::dragLine(const platform::Event &event)
{
    const std::shared_ptr<KLLineObject> line = pendingLine();
    if (!line)
        return;
    // The constrained point is written back, so mMouseDragPoint matches what is drawn.
    if (isShift(event))
        mMouseDragPoint = OrthogonalPoint(mMouseDownPoint, mMouseDragPoint);
    const QPointF end = mMouseDragPoint;
    const QPointF extent = end - mMouseDownPoint;
    // A straight line is located by its end point, the braces by the point BisectLine gives for
    // both ends.
    line->moveToLocation(line->lineType() == KLLineObject::kStraightLine ? end : BisectLine(mMouseDownPoint, end));
    // The size keeps its signs: dragging from (100, 100) to (40, 130) gives (-60, 30), which
    // preserves the direction.
    line->setSize(QSizeF(extent.x(), extent.y()));
    line->continueLineCreation();
}

void KLLineCreator::mouseMoved(const platform::Event &event)
{
    KLBaseCreator::mouseMoved(event);
    // A clicked line follows the pointer with the button up as well.
    if (isClickedType())
        appendPathForCornerLineAtPoint(locationInSourceView(event), event);
}

void KLLineCreator::mouseUp(const platform::Event &event)
{
    KLBaseCreator::mouseUp(event);
    // Releasing the button does not finish a clicked line, so undo stays disabled.
    if (isClickedType()) {
        markFirstResizeDrag();
        return;
    }
    enableUndo();
    finishDraggedLine();
}

// Stores the dragged line, or reports a dummy object when the press hardly moved: bounds of 0 by 0
// or 1 by 1 count as no line, and so does a missing pending line. In both cases nothing stays
// pending.
void KLLineCreator::finishDraggedLine()
{
    const std::shared_ptr<KLLineObject> line = pendingLine();
    const QSizeF size = line ? line->transformedPath().bounds().size() : QSizeF(0, 0);
    if (size == QSizeF(0, 0) || size == QSizeF(1, 1)) {
        if (line)
            line->updateDirtyRect();
        reportDummyObject();
    } else {
        addToDatasource(line);
    }
    setPendingObject(nullptr);
    returnToToolCursor();
}

void KLLineCreator::keyDown(const platform::Event &event)
{
    // Escape discards a line in progress, and the base class still receives the key.
    if (event.keyCode() == KLKeyCode::kEscape && pendingObject())
        cleanupCreation();
    KLBaseCreator::keyDown(event);
}
