#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"

// Removes an annotation whose close knob was clicked, with undo, through its
// datasource's delete handler. A one-shot object, never pushed.
class KLCloseKnobHandler : public KLAnnotationEventActionBaseHandler
{
public:
    void executeRemoveAnnotationAction(const KLAnnotationObject &annotation);
};
