#include "app/imageeditor/KLLayerOrderAction.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"
#include "shared/annotations/KLDrawableObject.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

namespace {
bool takesPart(const KLAnnotationObject &annotation)
{
    return annotation && !annotation->isLocked() && annotation->shouldSupportLayer();
}
} // namespace

bool KLLayerOrderAction::isAllAnnotationSupportsLayer() const
{
    const KLAnnotationObjects selection = selectedAnnotations();
    return std::any_of(selection.begin(), selection.end(), takesPart);
}

KLAnnotationObjects KLLayerOrderAction::layerEnabledSelectedAnnotations() const
{
    KLAnnotationObjects chosen;
    for (const KLAnnotationObject &annotation : selectedAnnotations()) {
        if (takesPart(annotation))
            chosen.append(annotation);
    }
    return chosen;
}

void KLLayerOrderAction::moveOneStep(KLAnnotationsContainerInterface &container, const KLAnnotationObjects &annotations,
                                     bool forward, const std::shared_ptr<KLUndoManager> &undoManager)
{
    if (undoManager) {
        const std::weak_ptr<KLUndoManager> weakManager = undoManager;
        undoManager->registerUndo(&container, [&container, annotations, forward, weakManager] {
            moveOneStep(container, annotations, !forward, weakManager.lock());
        });
    }
    if (forward)
        container.frontAnnotations(annotations);
    else
        container.backAnnotations(annotations);
}

void KLLayerOrderAction::executeAction()
{
    if (mDatasource)
        moveOneStep(*mDatasource, layerEnabledSelectedAnnotations(), movesForward(), undoManager());
    platform::NotificationCenter::defaultCenter().post(kKLAnnotationUpdateDidChangeLayeringNotification);
}
