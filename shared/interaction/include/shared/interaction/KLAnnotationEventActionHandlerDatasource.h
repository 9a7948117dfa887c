#pragma once

#include "shared/interaction/KLEventHandlerDatasource.h"

#include <memory>

class KLAnnotationsContainerInterface;
class KLCursorController;
class KLUndoManager;

// What the handlers that work on annotations ask of their datasource besides
// the view and the stack.
class KLAnnotationEventActionHandlerDatasource : public virtual KLEventHandlerDatasource
{
public:
    // The undo manager the handlers switch registration on and off in.
    virtual std::shared_ptr<KLUndoManager> undoManager() const = 0;
    virtual KLCursorController *cursorManager() const = 0;
    // Whether gesture handlers compute smart guides.
    virtual bool shouldSupportGuidelines() const = 0;
    // The annotations in z-order, bottom first; null here.
    virtual KLAnnotationsContainerInterface *annotationsContainer() const { return nullptr; }
};
