#pragma once

#include "shared/interaction/KLAnnotationObject.h"

// A selection of annotations: an editing session's, a creator's one-element
// selection of its pending object. The container marks the annotations'
// selection state and tells its own delegate; the selection commands
// (KLAnnotateSelectAction) post the notifications.
class KLAnnotationSelectionContainerInterface
{
public:
    virtual ~KLAnnotationSelectionContainerInterface() = default;

    // The selected annotations in the container's order.
    virtual KLAnnotationObjects selectedAnnotations() const = 0;
    virtual void addToSelection(const KLAnnotationObject &annotation) = 0;
    // Replaces the selection by the annotation; null empties it.
    virtual void setSelectedAnnotation(const KLAnnotationObject &annotation) = 0;
    virtual void removeSelection(const KLAnnotationObject &annotation) = 0;
    virtual void removeAllSelections() = 0;
};
