#pragma once

#include "shared/interaction/KLAnnotationSelectModeDelegate.h"

// What the gesture handlers report to the editing session. All optional;
// nothing here.
//
// A mouse drag sends willStart… at mouse-down, didStart… for every drag
// event that moves the selection, and at mouse-up didEnd… after a movement
// or didTermianteAnnotationActionDragStartOnEvent() when nothing moved; an
// arrow-key nudge sends the start hooks at key-down and didEnd… at key-up.
class KLAnnotationAllSelectModeDelegate : public virtual KLAnnotationSelectModeDelegate
{
public:
    virtual void willStartAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void didStartAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void didEndAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void didTermianteAnnotationActionDragStartOnEvent(const platform::Event &) {}

    virtual void willStartAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) {}
    virtual void didEndAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) {}
    virtual void didResizeAnnotation(const KLAnnotationObject &, const platform::Event &) {}

    virtual void willStartAnnotationActionRotate() {}
    virtual void didEndAnnotationActionRotate() {}
};
