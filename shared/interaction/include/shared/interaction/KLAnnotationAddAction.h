#pragma once

#include "shared/interaction/KLAnnotationObject.h"

// Adds ready annotations, with undo: the editing session, and the image
// object creator for the images dropped on a video.
class KLAnnotationAddAction
{
public:
    virtual ~KLAnnotationAddAction() = default;

    virtual void executeAddAnnotationsAction(const KLAnnotationObjects &annotations) = 0;
    virtual void executeAddAnnotationAction(const KLAnnotationObject &annotation) = 0;
};
