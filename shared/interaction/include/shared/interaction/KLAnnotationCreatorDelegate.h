#pragma once

#include "shared/interaction/KLEventHandlerDelegate.h"

// What a creator reports to its session; nothing here.
class KLAnnotationCreatorDelegate : public virtual KLEventHandlerDelegate
{
public:
    // A pending object came into being.
    virtual void didCreatePendingObject() {}
    // A gesture ended without a usable object (a plain click).
    virtual void didCreateDummyObject() {}
};
