/*
 * Draws marker annotations from mouse input. Mouse down turns undo off and creates the pending
 * marker, dragging extends it, and mouse up turns undo on and finishes it. A freehand stroke
 * released with Shift held stays pending instead, so later clicks add straight segments until the
 * left Shift key changes state with the button up. The handlers share mShiftDragPoint, where a
 * null point means that no axis lock is in force.
 */
#include "shared/interaction/KLMarkerCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLToolCursor.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLMarkerObject.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/input/Event.h"

#include <cmath>

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLMarkerCreator, "KLMarkerCreator");

namespace {
// Only the left Shift key ends or straightens a stroke.
constexpr int kLeftShiftKeyCode = 56;
} // namespace

qint32 KLMarkerCreator::getMarkerType() const
{
    return panelProperties().value(kShapeTypeKey).toInt();
}

// An exact diagonal counts as horizontal: (0,0) to (5,5) gives false.
bool KLMarkerCreator::shouldMoveVertically(const QPointF &first, const QPointF &second)
{
    return std::abs(float(first.y() - second.y())) > std::abs(float(first.x() - second.x()));
}

std::optional<QCursor> KLMarkerCreator::cursor() const
{
    if (getMarkerType() == KLMarkerObject::kFreehand)
        return KLToolCursor::named(QStringLiteral("HighLight_Cursor1"), { 7, 24 });
    return KLDrawnObjectCreator::cursor();
}

std::shared_ptr<KLMarkerObject> KLMarkerCreator::pendingMarker() const
{
    return std::dynamic_pointer_cast<KLMarkerObject>(pendingObject());
}

void KLMarkerCreator::mouseDown(const platform::Event &event)
{
    mIsMouseDown = true;
    const auto marker = pendingMarker();
    // Shift with a freehand marker still pending means the last stroke was left open, so this
    // click joins it with a line. Undo is still off from the click that began the stroke.
    if (marker && marker->isFreehand() && isShift(event)) {
        KLDrawnObjectCreator::mouseDown(event);
        marker->lineToPoint(mMouseDownPoint);
        mShiftDragPoint = QPointF();
        return;
    }
    mShiftDragPoint = QPointF();
    mShiftVerticalDirection = false;
    disableUndo();
    mLastStrokePoint = mMouseDownPoint;
    KLDrawnObjectCreator::mouseDown(event);
    switchToCrosshairCursor();
    startMarker(getMarkerType());
}

void KLMarkerCreator::startMarker(qint32 type)
{
    const QVariantMap properties = panelProperties();
    std::shared_ptr<KLMarkerObject> marker;
    if (type == KLMarkerObject::kFreehand) {
        marker = std::make_shared<KLMarkerObject>();
        const auto source = creatorDatasource();
        marker->initWithLayer(source ? source->layerForKey(kAnnotationLayer) : nullptr,
                              source ? source->layerForKey(kSelectionLayer) : nullptr);
    } else {
        marker = KLMarkerObject::withRect(KLDrawableObject::unitRectAtOrigin());
    }
    marker->setProperties(properties);
    configureNewObject(*marker, properties, std::nullopt);
    // The marker is moved to the click before it becomes pending, because a box type starts as a
    // unit rectangle at the origin.
    if (marker->isFreehand())
        marker->moveToInitialPoint(mMouseDownPoint);
    else
        marker->moveToLocation(mMouseDownPoint);
    setPendingObject(marker);
}

QPointF KLMarkerCreator::constrainedDragPoint(const platform::Event &event)
{
    if (!isShift(event)) {
        mShiftDragPoint = QPointF();
        return mMouseDragPoint;
    }
    // The axis is chosen at the first drag with Shift and kept until a drag without it. With mouse
    // down at (10,10) and that first drag at (12,30) the lock is vertical, so a later (25,60)
    // becomes (12,60).
    if (mShiftDragPoint.isNull()) {
        mShiftDragPoint = mMouseDragPoint;
        mShiftVerticalDirection = shouldMoveVertically(mShiftDragPoint, mMouseDownPoint);
    }
    QPointF point = mMouseDragPoint;
    if (mShiftVerticalDirection)
        point.setX(mShiftDragPoint.x());
    else
        point.setY(mShiftDragPoint.y());
    return point;
}

void KLMarkerCreator::mouseDragged(const platform::Event &event)
{
    KLDrawnObjectCreator::mouseDragged(event);
    const auto marker = pendingMarker();
    if (!marker)
        return;
    if (!marker->isFreehand()) {
        dragPendingBox(event);
        return;
    }
    mLastStrokePoint = constrainedDragPoint(event);
    marker->moveToCurrentPoint(mLastStrokePoint);
}

void KLMarkerCreator::mouseUp(const platform::Event &event)
{
    mIsMouseDown = false;
    const auto marker = pendingMarker();
    // Returning before enableUndo keeps undo off and the marker pending; flagsChanged finishes the
    // stroke later.
    if (marker && marker->isFreehand() && isShift(event))
        return;
    enableUndo();
    KLDrawnObjectCreator::mouseUp(event);
    if (!marker) {
        reportDummyObject();
        return;
    }
    giveLayers(*marker);
    if (!marker->isFreehand()) {
        finishPendingBox();
        return;
    }
    // A lock point still set here means Shift went up with no drag since, so the stroke ends at
    // the last constrained point and not at the raw mouse position.
    finishStroke(mShiftDragPoint.isNull() ? mMouseUpPoint : mLastStrokePoint);
}

void KLMarkerCreator::finishStroke(const QPointF &end)
{
    pendingMarker()->endBrushPathAtPoint(end);
    mShiftDragPoint = QPointF();
    finishPendingDrawing();
}

void KLMarkerCreator::flagsChanged(const platform::Event &event)
{
    KLDrawnObjectCreator::flagsChanged(event);
    const auto marker = pendingMarker();
    if (!marker || !marker->isFreehand() || event.keyCode() != kLeftShiftKeyCode)
        return;
    marker->setSmoothenState(false);
    // While the button is down the stroke goes on, only without smoothing. With it up, this event
    // does the work that mouseUp skipped.
    if (mIsMouseDown)
        return;
    mShiftDragPoint = QPointF();
    enableUndo();
    KLDrawnObjectCreator::mouseUp(event);
    giveLayers(*marker);
    finishStroke(mLastStrokePoint);
}
