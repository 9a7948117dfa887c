#pragma once

#include "shared/interaction/KLAnnotationObject.h"
#include "shared/interaction/KLEventHandlerDelegate.h"

#include <QtGlobal>

namespace platform {
class Event;
}

// What the selection handler reports of a mouse-down: the hooks bracket the
// reaction to it (hit true when an annotation claimed the click). All are
// optional and do nothing here.
class KLAnnotationSelectModeDelegate : public virtual KLEventHandlerDelegate
{
public:
    virtual void willHitAnnotation(bool, const platform::Event &, qint32, const KLAnnotationObject &) {}
    virtual void didHitAnnotation(bool, const platform::Event &, qint32, const KLAnnotationObject &) {}
    // The annotations hit on their body but vetoed by shouldSelectAnnotation().
    virtual void didHitOnObject(const KLAnnotationObjects &) {}
};
