/*
 * Passes drag and resize callbacks on to its delegate, with their arguments unchanged. The
 * delegate is fetched anew for each call, so it may change or go away in the middle of a gesture;
 * without one the callback is dropped. Nothing is stored or replayed, so a delegate that comes
 * late hears only the calls that follow.
 */
#include "shared/interaction/KLAnnotationGestureRelay.h"

#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"

void KLAnnotationGestureRelay::willStartAnnotationActionDragOnEvent(const platform::Event &event)
{
    if (const auto owner = delegate())
        owner->willStartAnnotationActionDragOnEvent(event);
}

void KLAnnotationGestureRelay::didStartAnnotationActionDragOnEvent(const platform::Event &event)
{
    if (const auto owner = delegate())
        owner->didStartAnnotationActionDragOnEvent(event);
}

void KLAnnotationGestureRelay::didEndAnnotationActionDragOnEvent(const platform::Event &event)
{
    if (const auto owner = delegate())
        owner->didEndAnnotationActionDragOnEvent(event);
}

void KLAnnotationGestureRelay::didTermianteAnnotationActionDragStartOnEvent(const platform::Event &event)
{
    if (const auto owner = delegate())
        owner->didTermianteAnnotationActionDragStartOnEvent(event);
}

void KLAnnotationGestureRelay::willStartAnnotationActionResize(const KLAnnotationObject &annotation,
                                                               const platform::Event &event)
{
    if (const auto owner = delegate())
        owner->willStartAnnotationActionResize(annotation, event);
}
