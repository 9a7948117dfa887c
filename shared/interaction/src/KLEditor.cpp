#include "shared/interaction/KLEditor.h"

#include "shared/interaction/KLAnnotationSelectModeDatasource.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLGuideLinesManager.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/undo/KLUndoManager.h"

#include <cmath>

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
    if (const auto shape = std::dynamic_pointer_cast<KLShapeObject>(editedAnnotation()))
        mControlPointPartCode = shape->getControlPointPartCodeAtPoint(mMouseDownPoint);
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
    if (dragEventMoves()) {
        KLAnnotationEventActionBaseHandler::mouseDragged(event);
        if (const auto shape = std::dynamic_pointer_cast<KLShapeObject>(editedAnnotation()))
            shape->moveControlPointPartCode(mControlPointPartCode, mMouseDownPoint, mMouseDragPoint);
    }
    createGuidelinesForSelectedObjects(datasourceSelection(), 0);
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->disableUndo();
}

void KLEditor::mouseUp(const platform::Event &event)
{
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->enableUndo();
    KLAnnotationEventActionBaseHandler::mouseUp(event);
    const auto source = selectModeDatasource();
    if (KLEventManager *stack = source ? source->eventManager() : nullptr)
        stack->popEventHandler();
}
