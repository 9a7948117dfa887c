#pragma once

#include "app/webcapture/KLWebSelectionSessionManager.h"

// The session of picked page elements (tool 4002): its shapes are the
// picked elements, never selected, each with its close button.
class KLDOMSelectionSessionManager : public KLWebSelectionSessionManager
{
public:
    KLAnnotationObjects DOMObjects() const { return getAnnotations(); }
    // Removes the element's shape as one undo step.
    void removeDOMObject(const KLAnnotationObject &annotation) { executeRemoveAnnotationAction(annotation); }
    // Deselects everything.
    void executeDeselection();
};
