#pragma once

#include "shared/interaction/KLAnnotationObject.h"

// May keep annotations out of an inverted selection.
class KLAnnotateSelectActionDelegate
{
public:
    virtual ~KLAnnotateSelectActionDelegate() = default;

    virtual bool shouldSelectObject(const KLAnnotationObject &) const { return true; }
};
