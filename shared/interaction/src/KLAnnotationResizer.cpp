/*
 * Resizes the first selected annotation by one of its knobs. Mouse down fixes the anchor and the
 * angle from it to the pointer; each drag corrects the pointer where the aspect ratio or a
 * direction is to be kept, passes it to the annotation and keeps the corrected point for the next
 * event. Mouse up and Escape pop the handler and finish in endResize(), which restores undo and
 * the selection flags that were changed during the resize.
 */
#include "shared/interaction/KLAnnotationResizer.h"

#include "shared/interaction/KLAnnotationAllSelectModeDelegate.h"
#include "shared/interaction/KLAnnotationSelectModeDatasource.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLGuideLinesManager.h"
#include "shared/interaction/KLKeyCode.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/geometry/GeometryFunctions.h"
#include "shared/undo/KLUndoManager.h"

#include <QtMath>

#include <cmath>

namespace {
// The degrees of the line from `from` to `to`, with the arc tangent taken in
// single precision.
qreal degreesOfLine(const QPointF &from, const QPointF &to)
{
    // From (0, 0), a point at (3, 3) gives 45 degrees and one at (-3, 3) gives 135.
    const float radians = std::atan2(float(to.y() - from.y()), float(to.x() - from.x()));
    return qRadiansToDegrees(qreal(radians));
}

// isAspectRatioResize() keeps the aspect with or without Shift; the other two properties count
// only while Shift is down.
bool keepsAspect(const KLDrawableObject &annotation, bool shift)
{
    return (shift && annotation.isRotatable()) || annotation.isAspectRatioResize()
        || (shift && annotation.isAspectRatioResizeOnShiftKey());
}
} // namespace

std::shared_ptr<KLAnnotationSelectModeDatasource> KLAnnotationResizer::resizeActionDatasource() const
{
    return datasourceAs<KLAnnotationSelectModeDatasource>();
}

std::shared_ptr<KLAnnotationAllSelectModeDelegate> KLAnnotationResizer::resizeActionDelegate() const
{
    return delegateAs<KLAnnotationAllSelectModeDelegate>();
}

KLAnnotationObject KLAnnotationResizer::selectedAnnotation() const
{
    const KLAnnotationObjects selection = datasourceSelection();
    return selection.isEmpty() ? nullptr : selection.first();
}

void KLAnnotationResizer::mouseDown(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDown(event);
    const KLAnnotationObject annotation = selectedAnnotation();
    if (const auto target = resizeActionDelegate())
        target->willStartAnnotationActionResize(annotation, event);
    // Raised before the first drag; createGuidelinesForSelectedObjects() lowers it after its first
    // pass.
    if (supportsGuidelines())
        KLGuideLinesManager::sharedInstance().isFirstResizeDrag(true);
    if (!annotation)
        return;
    mResizeAnchorPoint = annotation->getResizeAnchorForPoint(mMouseDownPoint, &mResizeAnchorPartCode);
    // The same three properties as in keepsAspect(), but without Shift, since it may be pressed
    // only later in the drag and the angle must be known by then.
    if (annotation->isRotatable() || annotation->isAspectRatioResize() || annotation->isAspectRatioResizeOnShiftKey()) {
        // Turning the annotation's rotation back makes the angle relative to its own axes. With
        // anchor (0, 0) and pointer (200, 100) after that turn, it is about 26.6 degrees, the
        // slope of the diagonal.
        const platform::AffineTransform unrotate
            = RotationTransform(-qDegreesToRadians(annotation->angle()), annotation->location());
        mResizeAng = GetAngleInFirstQuadrant(
            degreesOfLine(unrotate.transformPoint(mResizeAnchorPoint), unrotate.transformPoint(mMouseDownPoint)));
    }
    // Clears only the flags; endResize() sets them again.
    if (!annotation->shouldSupportSelectionKnobForResize())
        changeObjects(datasourceSelection(), false);
}

void KLAnnotationResizer::mouseDragged(const platform::Event &event)
{
    // Kept before the base handler changes the drag point: it is the start of this resize step and
    // the value to go back to if the step fails.
    const QPointF previous = mMouseDragPoint;
    bool resizes = true;
    // The same countdown as in the dragger: with a count of 2, the first event is held and the
    // second resizes.
    if (isGuidelineDelayRequired() || tickCount() != 0) {
        setTickCount(tickCount() - 1);
        resizes = tickCount() == 0 || mDragOffset.x() > kGuideEscapeDistance || mDragOffset.y() > kGuideEscapeDistance;
        if (resizes)
            setTickCount(0);
    }
    if (resizes) {
        KLAnnotationEventActionBaseHandler::mouseDragged(event);
        // With the old point back in place, the next event measures from the last step that took
        // effect.
        if (!resizeObjectsForEvent(event, previous))
            mMouseDragPoint = previous;
    }
    createGuidelinesForSelectedObjects(datasourceSelection(), 0);
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->disableUndo();
}

bool KLAnnotationResizer::resizeObjectsForEvent(const platform::Event &event, const QPointF &fromPoint)
{
    const KLAnnotationObject annotation = selectedAnnotation();
    if (!annotation)
        return false;
    const bool shift = event.modifierFlags() & platform::Event::kShiftKeyMask;
    QPointF drag = mMouseDragPoint;
    // Puts the pointer on the diagonal: in the annotation's unrotated frame it keeps its distance
    // from the anchor but takes the direction fixed at mouse down, and is then turned back.
    // Unrotated, with anchor (0, 0) and a fixed angle of 45 degrees, the pointer (30, 40) is 50
    // away and becomes about (35.4, 35.4).
    if (keepsAspect(*annotation, shift)) {
        const qreal turn = qDegreesToRadians(annotation->angle());
        const platform::AffineTransform unrotate = RotationTransform(-turn, annotation->location());
        const QPointF anchor = unrotate.transformPoint(mResizeAnchorPoint);
        const QPointF point = unrotate.transformPoint(drag);
        const qreal angle = ConvertAngleToGivenQuadrant(mResizeAng, degreesOfLine(anchor, point));
        const QPointF onDiagonal = EndPoint(anchor, qDegreesToRadians(angle), LineLength(anchor, point));
        drag = RotationTransform(turn, annotation->location()).transformPoint(onDiagonal);
        mMouseDragPoint = drag;
    }
    // Works on the point as the aspect step left it. The result is stored as the drag point too,
    // so the next step starts where the knob was put and not where the pointer is.
    if (shift && annotation->supportsOrthoginalResize()) {
        drag = OrthogonalPoint(annotation->knobPoint(mResizeAnchorPartCode), drag);
        mMouseDragPoint = drag;
    }
    const bool resized = annotation->resizeFromPoint(fromPoint, drag, mResizeAnchorPoint, mResizeAnchorPartCode);
    // The delegate is told even when the annotation refused the step.
    if (const auto target = resizeActionDelegate())
        target->didResizeAnnotation(annotation, event);
    return resized;
}

void KLAnnotationResizer::mouseUp(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseUp(event);
    const auto source = resizeActionDatasource();
    if (KLEventManager *stack = source ? source->eventManager() : nullptr) {
        stack->popEventHandler();
        // The handler that is current after the pop gets a fresh start here; the Escape path
        // leaves this out.
        if (const std::shared_ptr<KLBaseEventHandler> below = stack->currentEventHandler())
            below->beginEventHandler();
    }
    endResize(event);
}

void KLAnnotationResizer::keyDown(const platform::Event &event)
{
    // Other keys are ignored during a resize and don't reach the base handler.
    if (event.keyCode() != KLKeyCode::kEscape)
        return;
    KLAnnotationEventActionBaseHandler::keyDown(event);
    const auto source = resizeActionDatasource();
    if (KLEventManager *stack = source ? source->eventManager() : nullptr)
        stack->popEventHandler();
    endResize(event);
}

void KLAnnotationResizer::endResize(const platform::Event &event)
{
    // Also after Escape: the edits that follow are undoable, and the knobs
    // of the selection come back.
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->enableUndo();
    // Sets the flag on the whole selection, whether or not mouse down cleared it.
    changeObjects(datasourceSelection(), true);
    if (const auto target = resizeActionDelegate())
        target->didEndAnnotationActionResize(selectedAnnotation(), event);
}
