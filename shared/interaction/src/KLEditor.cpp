#include "shared/interaction/KLEditor.h"

#include "shared/interaction/KLAnnotationSelectModeDatasource.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLGuideLinesManager.h"

#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLShapeText.h"
#include "shared/annotations/KLSmoothArrow.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/geometry/BezierPathEditing.h"
#include "shared/geometry/GeometryFunctions.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/input/Event.h"

#include <cmath>

namespace {
// Sharp-cornered lines and arrows keep a Shift-dragged vertex level or
// upright.
bool hasSharpVertices(const KLDrawableObject &annotation)
{
    if (const auto *line = dynamic_cast<const KLCorneredLine *>(&annotation))
        return line->lineType() == KLLineObject::kSharpCorneredLine;
    const auto *arrow = dynamic_cast<const KLStraightArrow *>(&annotation);
    return arrow && arrow->arrowType() == KLStraightArrow::kSharpCorneredShaft;
}
bool isShift(const platform::Event &event)
{
    return event.modifierFlags() & platform::Event::kShiftKeyMask;
}
} // namespace

std::shared_ptr<KLAnnotationSelectModeDatasource> KLEditor::selectModeDatasource() const
{
    return datasourceAs<KLAnnotationSelectModeDatasource>();
}

KLAnnotationObject KLEditor::editedAnnotation() const
{
    const KLAnnotationObjects selection = datasourceSelection();
    return selection.isEmpty() ? nullptr : selection.first();
}

void KLEditor::mouseDown(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDown(event);
    if (supportsGuidelines())
        KLGuideLinesManager::sharedInstance().isFirstResizeDrag(true);
    // A curved arrow's knot is found at the first drag; a shape with text
    // groups the steps of its knob.
    const KLAnnotationObject annotation = editedAnnotation();
    if (!annotation || std::dynamic_pointer_cast<KLSmoothArrow>(annotation))
        return;
    if (std::dynamic_pointer_cast<KLShapeText>(annotation)) {
        if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
            undo->beginUndoGrouping();
        return;
    }
    mControlPointPartCode = annotation->getControlPointPartCodeAtPoint(mMouseDownPoint);
}

bool KLEditor::dragEventMoves()
{
    if (!isGuidelineDelayRequired() && tickCount() == 0)
        return true;
    setTickCount(tickCount() - 1);
    const bool moves = tickCount() == 0 || std::abs(mDragOffset.x()) > kGuideEscapeDistance
        || std::abs(mDragOffset.y()) > kGuideEscapeDistance;
    if (moves)
        setTickCount(0);
    return moves;
}

void KLEditor::mouseDragged(const platform::Event &event)
{
    bool grouped = false;
    if (dragEventMoves()) {
        const bool firstDrag = mMouseDragPoint == mMouseDownPoint;
        KLAnnotationEventActionBaseHandler::mouseDragged(event);
        const KLAnnotationObject annotation = editedAnnotation();
        if (const auto arrow = std::dynamic_pointer_cast<KLSmoothArrow>(annotation)) {
            grouped = dragKnot(*arrow, firstDrag);
        } else if (const auto shape = std::dynamic_pointer_cast<KLShapeText>(annotation)) {
            moveShapeTextKnob(*shape, event);
            grouped = true;
        } else if (annotation)
            moveControlPoint(*annotation, event);
    }
    createGuidelinesForSelectedObjects(datasourceSelection(), 0);
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager(); undo && !grouped)
        undo->disableUndo();
}

bool KLEditor::dragKnot(KLSmoothArrow &arrow, bool firstDrag)
{
    if (firstDrag) {
        mKnotPoint = arrow.knotPointAtPoint(mMouseDownPoint);
        if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager(); undo && mKnotPoint)
            undo->beginUndoGrouping();
        if (mKnotPoint)
            arrow.beginMove();
    }
    if (!mKnotPoint)
        return false;
    arrow.moveKnotPoint(mKnotPoint, mMouseDragPoint);
    return true;
}

void KLEditor::moveShapeTextKnob(KLShapeText &shape, const platform::Event &event)
{
    if (isShift(event))
        mMouseDragPoint = OrthogonalPoint(shape.knobPoint(KLShapeObject::kCornerRadiusKnob), mMouseDragPoint);
    shape.moveControlPointPartCode(mControlPointPartCode, mMouseDownPoint, mMouseDragPoint);
}

void KLEditor::moveControlPoint(KLDrawableObject &annotation, const platform::Event &event)
{
    if (isShift(event) && hasSharpVertices(annotation))
        alignWithVertexBefore(annotation);
    annotation.moveControlPointPartCode(mControlPointPartCode, mMouseDownPoint, mMouseDragPoint);
}

void KLEditor::alignWithVertexBefore(const KLDrawableObject &annotation)
{
    const platform::BezierPath path = annotation.transformedPath();
    const QPointF vertex = geometry::controlPointForPartcode(path, int(mControlPointPartCode));
    const int index = geometry::indexOfElementWithPoint(path, vertex);
    if (index < 0 || path.elementCount() < 2)
        return;
    std::array<QPointF, 3> points;
    path.elementAt(index == 0 ? 1 : index - 1, points);
    mMouseDragPoint = OrthogonalPoint(points[0], mMouseDragPoint);
}

void KLEditor::mouseUp(const platform::Event &event)
{
    const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager();
    const KLAnnotationObject annotation = editedAnnotation();
    const auto arrow = std::dynamic_pointer_cast<KLSmoothArrow>(annotation);
    if (mKnotPoint && arrow) {
        arrow->endMove();
        arrow->moveKnotPoint(mKnotPoint, mMouseDragPoint);
        if (undo)
            undo->endUndoGrouping();
        mKnotPoint.reset();
    } else if (std::dynamic_pointer_cast<KLShapeText>(annotation)) {
        if (undo)
            undo->endUndoGrouping();
    } else if (undo) {
        undo->enableUndo();
    }
    KLAnnotationEventActionBaseHandler::mouseUp(event);
    const auto source = selectModeDatasource();
    if (KLEventManager *stack = source ? source->eventManager() : nullptr)
        stack->popEventHandler();
}
