#pragma once

#include "shared/interaction/KLAnnotationDragger.h"

namespace platform {
class AffineTransform;
}

// The dragger a creator pushes while the space bar is held during a
// creation: the pending object moves with the mouse, and the creation's
// starting point moves along, so that on release of the space bar the shape
// goes on growing from its new place. Its datasource is the creator, whose
// selection is the pending object. Mouse-up passes through to the creator,
// which finishes the creation; Escape pops it and cancels the creation.
class KLSpaceDragger : public KLAnnotationDragger
{
public:
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    // Space goes up: the creator takes over again.
    void keyUp(const platform::Event &event) override;
    // Escape ends the drag and the creation; other keys, the repeats of the
    // space bar among them, are ignored.
    void keyDown(const platform::Event &event) override;

    // The creator's, so that the view keeps drawing the object being made.
    KLAnnotationObject pendingObject() const;
    void drawPendingObject() const;
    void drawPendingObjectWithTransformation(const platform::AffineTransform &transformation) const;
    std::shared_ptr<KLAnnotationDragActionDatasource> spaceDragActionDatasource() const { return dragDatasource(); }
};
