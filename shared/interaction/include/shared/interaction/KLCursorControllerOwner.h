#pragma once

#include "shared/interaction/KLAnnotationObject.h"

class KLToolsSessionView;

// What a cursor controller asks of the session that owns it.
class KLCursorControllerOwner
{
public:
    virtual ~KLCursorControllerOwner() = default;

    virtual KLAnnotationObjects getSelectedObjects() const = 0;
    // Makes the current handler's cursor current.
    virtual void getToolCursor() = 0;
    virtual KLToolsSessionView *getView() const = 0;
    // All annotations, bottom first; none here.
    virtual KLAnnotationObjects getAnnotations() const { return {}; }
};
