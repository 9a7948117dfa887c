/*
 * Turns one mouse gesture into a rotation of the first selected annotation. The press looks up the
 * knob under the pointer and keeps it, so that later drag steps turn the same knob wherever the
 * pointer goes. The release pops the handler stack and tells the delegate that the rotation has
 * ended. changeObjects brackets the gesture, with false at the press and true at the release.
 */
#include "shared/interaction/KLAnnotationRotator.h"

#include "shared/interaction/KLAnnotationAllSelectModeDatasource.h"
#include "shared/interaction/KLAnnotationAllSelectModeDelegate.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLGuideLinesManager.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/undo/KLUndoManager.h"

std::shared_ptr<KLAnnotationAllSelectModeDatasource> KLAnnotationRotator::rotateDatasource() const
{
    return datasourceAs<KLAnnotationAllSelectModeDatasource>();
}

std::shared_ptr<KLAnnotationAllSelectModeDelegate> KLAnnotationRotator::rotateDelegate() const
{
    return delegateAs<KLAnnotationAllSelectModeDelegate>();
}

// Gives null for an empty selection, so callers test the result. With several annotations
// selected, just the first one is rotated.
KLAnnotationObject KLAnnotationRotator::rotatedAnnotation() const
{
    const KLAnnotationObjects selection = datasourceSelection();
    return selection.isEmpty() ? nullptr : selection.first();
}

void KLAnnotationRotator::mouseDown(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDown(event);
    if (const auto target = rotateDelegate())
        target->willStartAnnotationActionRotate();
    if (const KLAnnotationObject annotation = rotatedAnnotation())
        mRotateKnob = annotation->knobAtPoint(mMouseDownPoint);
    changeObjects(datasourceSelection(), false);
    if (supportsGuidelines())
        KLGuideLinesManager::sharedInstance().isFirstResizeDrag(true);
}

void KLAnnotationRotator::mouseDragged(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDragged(event);
    if (const KLAnnotationObject annotation = rotatedAnnotation())
        annotation->rotateWithKnob(mRotateKnob, mMouseDragPoint);
    createGuidelinesForSelectedObjects(datasourceSelection(), 0);
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->disableUndo();
}

void KLAnnotationRotator::mouseUp(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseUp(event);
    const auto source = rotateDatasource();
    // The pop names no handler, so it relies on this one being on top of the stack.
    if (KLEventManager *stack = source ? source->eventManager() : nullptr)
        stack->popEventHandler();
    changeObjects(datasourceSelection(), true);
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->enableUndo();
    if (const auto target = rotateDelegate())
        target->didEndAnnotationActionRotate();
}

// Passes modifier changes down without acting on them, so the handler below can still react during
// a rotation.
void KLAnnotationRotator::flagsChanged(const platform::Event &event)
{
    if (const std::shared_ptr<KLBaseEventHandler> below = nextEventHandler())
        below->flagsChanged(event);
}

// Draws nothing unless the datasource asks for the selection to stay visible while rotating.
void KLAnnotationRotator::drawSelectedState() const
{
    const auto source = rotateDatasource();
    if (source && source->shouldDrawSelectionOnRotation())
        source->drawSelectedState();
}
