#pragma once

#include "app/imageeditor/KLAnnotationPropertyActionBase.h"

class KLAnnotationsContainerInterface;

// The base of one step forward and one step back in the stacking order: the
// unlocked selected annotations that take part in layering move one place,
// and the undo manager records the opposite step (which records this one
// again, for redo).
class KLLayerOrderAction : public KLAnnotationPropertyActionBase
{
public:
    void setDatasource(KLAnnotationsContainerInterface *container) { mDatasource = container; }

    bool isAllAnnotationSupportsLayer() const;
    KLAnnotationObjects layerEnabledSelectedAnnotations() const;
    void executeAction() override;

    // Moves the annotations one place (forward or back) in the container,
    // recording the opposite move.
    static void moveOneStep(KLAnnotationsContainerInterface &container, const KLAnnotationObjects &annotations,
                            bool forward, const std::shared_ptr<KLUndoManager> &undoManager);

protected:
    KLAnnotationsContainerInterface *datasource() const { return mDatasource; }
    virtual bool movesForward() const = 0;

private:
    KLAnnotationsContainerInterface *mDatasource = nullptr;
};
