#pragma once

#include "shared/annotations/KLAnnotationsContainer.h"

// The annotations of an image document. Insertion takes an index of the
// z-order the container presents (canvas, annotations up to the base image,
// spotlight objects, the other annotations), so that an object removed and
// inserted again at its old index stands where it stood.
class KLDocumentAnnotationsContainer : public KLAnnotationsContainer
{
public:
    void insertObject(const Object &object, qsizetype index) override;
};
