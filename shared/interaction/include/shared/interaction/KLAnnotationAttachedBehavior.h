#pragma once

#include "shared/interaction/KLAnnotationObject.h"

namespace platform {
class Event;
}

// A behaviour that follows one annotation of its session: the session tells
// it which annotation lies under the pointer (with the part of it there),
// which are selected, and when one is dragged, resized or rotated. Each call
// does nothing unless the behaviour overrides it.
class KLAnnotationAttachedBehavior
{
public:
    virtual ~KLAnnotationAttachedBehavior() = default;

    // The annotation under the pointer, or none, and the part code of that hit.
    virtual void attachAnnotation(const KLAnnotationObject &, qint64) {}
    virtual void attachSelectedAnnotations(const KLAnnotationObjects &) {}
    virtual void willStartAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void didStartAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void didEndAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void willStartAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) {}
    virtual void didEndAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) {}
    virtual void willStartAnnotationActionRotate() {}
    virtual void didEndAnnotationActionRotate() {}

protected:
    KLAnnotationAttachedBehavior() = default;
    KLAnnotationAttachedBehavior(const KLAnnotationAttachedBehavior &) = default;
    KLAnnotationAttachedBehavior &operator=(const KLAnnotationAttachedBehavior &) = default;
};
