#pragma once

#include "shared/interaction/KLAnnotationObject.h"

namespace platform {
class Event;
}

// What an editing session reports to its owner. Every hook is optional and
// does nothing here.
class KLAnnotationToolSessionManagerDelegate
{
public:
    virtual ~KLAnnotationToolSessionManagerDelegate() = default;

    // After every validated mouse-down has been handled.
    virtual void didStartEditing() {}
    // After every validated mouse-up and every key-up has been handled: a
    // gesture that switched undo registration off has switched it on again.
    virtual void didEndGesture() {}
    // An owner that answers true takes the key-down in place of the current
    // handler.
    virtual bool handlesKeyDownEvent(const platform::Event &) { return false; }
    virtual void handleKeyDownEvent(const platform::Event &) {}
    virtual void scrollWheel(const platform::Event &) {}

    virtual void willStartCreation() {}
    virtual void willStartCreationOfAnnotation(const KLAnnotationObject &) {}
    virtual void didCreateDummyObject() {}
    virtual void didAddObject(const KLAnnotationObject &) {}
    virtual void didRemoveObject(const KLAnnotationObject &) {}
    virtual void willSelectObject(const KLAnnotationObject &) {}
    virtual void didSelectObject(const KLAnnotationObject &) {}
    virtual void willDeselectObject(const KLAnnotationObject &) {}
    virtual void didDeselectObject(const KLAnnotationObject &) {}

    virtual void willStartAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void didStartAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void didEndAnnotationActionDragOnEvent(const platform::Event &) {}
    virtual void didTermianteAnnotationActionDragStartOnEvent(const platform::Event &) {}
    virtual void willStartAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) {}
    virtual void didEndAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) {}

    // A mouse-down that hit no annotation: an owner that answers true takes
    // it in place of the creator.
    virtual bool handlesMouseDownEventOnEmptyAreaHit() { return false; }
    virtual void handleMouseDownEvent(const platform::Event &) {}
};
