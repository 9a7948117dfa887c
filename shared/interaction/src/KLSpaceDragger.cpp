/*
 * Moves a shape while it is still being drawn. The dragger lies above the creator on the event
 * stack and shifts the creator's mouse-down point by the drag offset. Releasing Space gives
 * control back to the creator, while a mouse release or Escape ends the drag and is passed down to
 * it.
 */
#include "shared/interaction/KLSpaceDragger.h"

#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLKeyCode.h"

namespace {
// Gives null when the handler below is no annotation creator, and the drawing methods then draw
// nothing.
std::shared_ptr<KLAnnotationCreator> creatorOf(const std::shared_ptr<KLBaseEventHandler> &handler)
{
    return std::dynamic_pointer_cast<KLAnnotationCreator>(handler);
}
} // namespace

void KLSpaceDragger::mouseDragged(const platform::Event &event)
{
    KLAnnotationDragger::mouseDragged(event);
    if (!shouldDrag())
        return;
    if (const std::shared_ptr<KLBaseEventHandler> creator = nextEventHandler())
        creator->moveMousedownBy(mDragOffset);
}

void KLSpaceDragger::mouseUp(const platform::Event &event)
{
    // Popping unlinks the creator.
    const std::shared_ptr<KLBaseEventHandler> creator = nextEventHandler();
    KLAnnotationDragger::mouseUp(event);
    if (creator)
        creator->mouseUp(event);
}

void KLSpaceDragger::keyUp(const platform::Event &event)
{
    // Other keys are swallowed here. The creator hears of Space while it is still linked below;
    // popSelf comes last.
    if (event.keyCode() != KLKeyCode::kSpace)
        return;
    if (const std::shared_ptr<KLBaseEventHandler> creator = nextEventHandler())
        creator->keyUp(event);
    popSelf();
}

void KLSpaceDragger::keyDown(const platform::Event &event)
{
    if (event.keyCode() != KLKeyCode::kEscape)
        return;
    // Taken before popSelf, because the link is needed to pass Escape on.
    const std::shared_ptr<KLBaseEventHandler> creator = nextEventHandler();
    popSelf();
    if (creator)
        creator->keyDown(event);
}

KLAnnotationObject KLSpaceDragger::pendingObject() const
{
    const auto creator = creatorOf(nextEventHandler());
    return creator ? creator->pendingObject() : nullptr;
}

void KLSpaceDragger::drawPendingObject() const
{
    if (const auto creator = creatorOf(nextEventHandler()))
        creator->drawPendingObject();
}

void KLSpaceDragger::drawPendingObjectWithTransformation(const platform::AffineTransform &transformation) const
{
    if (const auto creator = creatorOf(nextEventHandler()))
        creator->drawPendingObjectWithTransformation(transformation);
}
