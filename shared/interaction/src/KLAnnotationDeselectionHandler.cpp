/*
 * Ends a click on an annotation by deselecting it if it was selected when the click began.
 * setAnnotation() notes that state and so has to come before the mouse events; the first drag or
 * the mouse up then deselects and pops this handler.
 */
#include "shared/interaction/KLAnnotationDeselectionHandler.h"

#include "shared/interaction/KLAnnotationSelectModeDatasource.h"
#include "shared/interaction/KLEventManager.h"

#include "shared/annotations/KLDrawableObject.h"

void KLAnnotationDeselectionHandler::setAnnotation(const KLAnnotationObject &annotation)
{
    mAnnotation = annotation;
    // Noted once: a selection change later in the click doesn't alter the decision.
    mIsSelected = annotation && annotation->selectionState();
}

std::shared_ptr<KLAnnotationSelectModeDatasource> KLAnnotationDeselectionHandler::selectModeDatasource() const
{
    return datasourceAs<KLAnnotationSelectModeDatasource>();
}

void KLAnnotationDeselectionHandler::mouseDragged(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDragged(event);
    endClick();
}

void KLAnnotationDeselectionHandler::mouseUp(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseUp(event);
    endClick();
}

void KLAnnotationDeselectionHandler::endClick()
{
    deselectIfNeeded();
    const auto source = selectModeDatasource();
    if (KLEventManager *stack = source ? source->eventManager() : nullptr)
        stack->popEventHandler();
}

void KLAnnotationDeselectionHandler::deselectIfNeeded()
{
    if (!mIsSelected)
        return;
    if (mAnnotation)
        makeSelectAction().executeDeselection({ mAnnotation });
    // A single object left over switches to its rotate mode; with none or several left, nothing
    // changes.
    const KLAnnotationObjects remaining = datasourceSelection();
    if (remaining.size() == 1)
        remaining.first()->changeSelectionKnobTo(KLDrawableObject::kRotateMode);
}
