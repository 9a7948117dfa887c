/*
 * Lets callers delete one annotation or a list without depending on the implementing class.
 */
#pragma once

#include "shared/interaction/KLAnnotationObject.h"

// Removes annotations, with undo: the editing session.
class KLAnnotationRemoveAction
{
public:
    // Virtual so that deletion through this interface runs the implementer's destructor.
    virtual ~KLAnnotationRemoveAction() = default;

    virtual void executeRemoveAnnotationAction(const KLAnnotationObject &annotation) = 0;
    virtual void executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations) = 0;
};
