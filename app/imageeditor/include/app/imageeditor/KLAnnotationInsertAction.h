#pragma once

#include "app/imageeditor/KLAnnotationAction.h"

#include <QPointF>

#include <memory>

class KLAnnotateSelectActionDatasource;
class KLAnnotationAddAction;
class KLAnnotationSelectionContainerInterface;
class KLUndoManager;

// The base of paste and duplicate, the commands that add copies: whom they
// add through, the selection they clear first, and the undo manager every
// copy records on (the target session's, never the one the copy came with,
// which may belong to another document).
class KLAnnotationInsertAction : public KLAnnotationAction
{
public:
    void setAddActionHandler(const std::shared_ptr<KLAnnotationAddAction> &handler) { mAddActionHandler = handler; }
    void setDatasource(const std::shared_ptr<KLAnnotateSelectActionDatasource> &datasource) { mDatasource = datasource; }
    void setAnnotationSelectionContainer(const std::shared_ptr<KLAnnotationSelectionContainerInterface> &container)
    {
        mAnnotationSelectionContainer = container;
    }
    void setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) { mUndoManager = undoManager; }

    // Copies of the annotations, cascade step n further (10 × n right and
    // down), added at once.
    void pasteObjects(const KLAnnotationObjects &annotations, int step);

    static QPointF cascadeOffset(int step);

protected:
    void deselectSelection() const;
    void addAnnotations(const KLAnnotationObjects &annotations) const;
    // What a copy needs beyond its move before it is added.
    virtual void prepareCopy(const KLDrawableObject &source, const std::shared_ptr<KLDrawableObject> &copy) const;

private:
    std::weak_ptr<KLAnnotationAddAction> mAddActionHandler;
    std::weak_ptr<KLAnnotateSelectActionDatasource> mDatasource;
    std::weak_ptr<KLAnnotationSelectionContainerInterface> mAnnotationSelectionContainer;
    std::weak_ptr<KLUndoManager> mUndoManager;
};
