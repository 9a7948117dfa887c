/*
 * Common ground of the annotation handlers: null-tolerant access to what the datasource offers, a
 * select action wired to the handler, and the life of the guidelines. Creating guidelines compares
 * the selected objects with the others and, when a line is found, starts a hold that subclasses
 * count down in ticks. Mouse up, Escape and resigning clear the lines and the count. The
 * guidelines manager is shared by all handlers, so lines left uncleared would still be there for
 * the next one.
 */
#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"

#include "shared/interaction/KLAnnotateSelectActionDatasource.h"
#include "shared/interaction/KLAnnotationSelectModeDatasource.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"
#include "shared/interaction/KLGuideLinesManager.h"
#include "shared/interaction/KLInteractionVariant.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"
#include "shared/annotations/KLCanvasObject.h"

#include "platform/graphics/Geometry.h"

namespace {
// The canvas of a document's annotations: their bottom one.
QRectF canvasRectOf(const KLAnnotationObjects &annotations)
{
    if (annotations.isEmpty())
        return platform::geom::zeroRect();
    // A first annotation that is no canvas gives the zero rectangle, the same as an empty
    // document.
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(annotations.first());
    return canvas ? canvas->getCanvasRect() : platform::geom::zeroRect();
}
} // namespace

std::shared_ptr<KLAnnotationEventActionHandlerDatasource> KLAnnotationEventActionBaseHandler::annotationDatasource() const
{
    return datasourceAs<KLAnnotationEventActionHandlerDatasource>();
}

std::shared_ptr<KLUndoManager> KLAnnotationEventActionBaseHandler::datasourceUndoManager() const
{
    const auto source = annotationDatasource();
    return source ? source->undoManager() : nullptr;
}

KLCursorController *KLAnnotationEventActionBaseHandler::datasourceCursorManager() const
{
    const auto source = annotationDatasource();
    return source ? source->cursorManager() : nullptr;
}

bool KLAnnotationEventActionBaseHandler::supportsGuidelines() const
{
    if (!KLInteractionVariant::isMainApp())
        return false;
    const auto source = annotationDatasource();
    return source && source->shouldSupportGuidelines();
}

// A missing datasource, one of another kind or a missing container all give an empty list, so
// callers need no null checks.
KLAnnotationObjects KLAnnotationEventActionBaseHandler::datasourceSelection() const
{
    const auto source = datasourceAs<KLAnnotationSelectModeDatasource>();
    const auto selection = source ? source->annotationsSelectionContainer() : nullptr;
    return selection ? selection->selectedAnnotations() : KLAnnotationObjects();
}

KLAnnotateSelectAction KLAnnotationEventActionBaseHandler::makeSelectAction() const
{
    const auto source = datasourceAs<KLAnnotationSelectModeDatasource>();
    // The action comes back to this handler for properties handlers, so it needs a shared,
    // non-const pointer to it. shared_from_this() requires that the handler is already owned by a
    // shared_ptr and throws otherwise, so this can't be called from a constructor.
    auto self = std::dynamic_pointer_cast<KLAnnotateSelectActionDatasource>(
        std::const_pointer_cast<KLBaseEventHandler>(shared_from_this()));
    return KLAnnotateSelectAction(self, source ? source->annotationsSelectionContainer() : nullptr);
}

// Called back by the action from makeSelectAction(); the question goes on to this handler's own
// datasource.
std::shared_ptr<KLPropertiesHandler> KLAnnotationEventActionBaseHandler::getPropertiesHandlerForTool(const QString &toolId) const
{
    const auto source = datasourceAs<KLAnnotationSelectModeDatasource>();
    return source ? source->propertiesHandlerWithToolId(toolId) : nullptr;
}

void KLAnnotationEventActionBaseHandler::createGuidelinesForSelectedObjects(const KLAnnotationObjects &selected,
                                                                            qint32 handlerType)
{
    const auto source = annotationDatasource();
    if (!source || !supportsGuidelines())
        return;
    KLGuideLinesManager &manager = KLGuideLinesManager::sharedInstance();
    KLToolsSessionView *view = source->sourceView();
    // Repaints the old lines' area before the manager replaces them; the second call below covers
    // the area of the new ones.
    if (view)
        view->setNeedsDisplayInRect(manager.refreshBounds());
    const KLAnnotationsContainerInterface *container = source->annotationsContainer();
    KLAnnotationObjects all = container ? container->annotations() : KLAnnotationObjects();
    KLAnnotationObjects others;
    // The selected objects are left out, so that they are not aligned with themselves. The canvas
    // is still taken from the full list, where it comes first; `others` would lack it if it were
    // selected.
    for (const KLAnnotationObject &annotation : std::as_const(all)) {
        if (!selected.contains(annotation))
            others.append(annotation);
    }
    const bool found = manager.createGuidelinesForType(handlerType, others, selected, canvasRectOf(all));
    // Starts a hold only when none is running. Refilling the count at each event would keep the
    // ticks from ever reaching 0.
    if (found && mTickCount == 0)
        mTickCount = kGuideHoldTicks;
    setGuidelineDelayRequired(found);
    if (view)
        view->setNeedsDisplayInRect(manager.refreshBounds());
    // Lowers the flag that the resizer raises on mouse down, so it holds for the first pass only.
    manager.isFirstResizeDrag(false);
}

void KLAnnotationEventActionBaseHandler::resetGuidelinesAndRefreshBounds()
{
    if (!supportsGuidelines())
        return;
    KLGuideLinesManager &manager = KLGuideLinesManager::sharedInstance();
    manager.cleanAllLines();
    // The bounds must be read before resetRefreshBounds(), since they tell the view which area to
    // repaint.
    if (KLToolsSessionView *view = handlerSourceView())
        view->setNeedsDisplayInRect(manager.refreshBounds());
    manager.resetRefreshBounds();
    mIsLineCreated = false;
    mTickCount = 0;
}

void KLAnnotationEventActionBaseHandler::resignEventHandler()
{
    resetGuidelinesAndRefreshBounds();
}

void KLAnnotationEventActionBaseHandler::mouseUp(const platform::Event &event)
{
    KLBaseEventHandler::mouseUp(event);
    resetGuidelinesAndRefreshBounds();
}

void KLAnnotationEventActionBaseHandler::keyDown(const platform::Event &event)
{
    KLBaseEventHandler::keyDown(event);
    if (event.keyCode() == KLKeyCode::kEscape)
        resetGuidelinesAndRefreshBounds();
}

// A drag point set from here drops a running hold, so the following drag starts with a count of 0.
void KLAnnotationEventActionBaseHandler::updateMouseDragPoint(const QPointF &point)
{
    KLBaseEventHandler::updateMouseDragPoint(point);
    mIsLineCreated = false;
    mTickCount = 0;
}

// Sets the flag on the objects themselves and doesn't go through the selection container. The
// resizer relies on this to clear the flag for the length of a resize and to find the same objects
// again at the end.
void KLAnnotationEventActionBaseHandler::changeObjects(const KLAnnotationObjects &annotations, bool selectionState)
{
    for (const KLAnnotationObject &annotation : annotations) {
        if (annotation)
            annotation->setSelectionState(selectionState);
    }
}
