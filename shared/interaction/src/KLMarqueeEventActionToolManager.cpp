/*
 * Turns a marquee outline into a movable picture. When a drag starts, the outline in this session
 * is swapped for an image cut from the document's base image; when the drag ends, that image
 * leaves the session and goes to the owning tool. Undo stays off in between, so the swap and the
 * move don't become separate undo steps. The first annotation decides the mode: an image there
 * means that an area has been lifted.
 */
#include "shared/interaction/KLMarqueeEventActionToolManager.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDatasource.h"
#include "shared/interaction/KLCanvasSelectAction.h"
#include "shared/interaction/KLMarqueeEventActionToolManagerDatasource.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLMarqueeArea.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

bool KLMarqueeEventActionToolManager::isAreaSelectionMode() const
{
    const QList<Object> objects = annotations();
    return objects.isEmpty() || !std::dynamic_pointer_cast<KLImageObject>(objects.first());
}

// Null when there is no outline, image document or base image, or when the area yields no image.
// The base image is only read, so its pixels stay under the lifted copy.
std::shared_ptr<KLImageObject> KLMarqueeEventActionToolManager::imageObjectFromSelectedPath() const
{
    const QList<Object> objects = annotations();
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    const std::shared_ptr<KLImageObject> base = document ? document->getbaseImage() : nullptr;
    if (objects.isEmpty() || !base)
        return nullptr;
    const std::shared_ptr<KLImageObject> area = KLMarqueeArea::areaImage(base->transformedImage(), objects.first()->transformedPath());
    if (!area)
        return nullptr;
    if (const auto owner = datasource())
        area->setLayer(owner->layerForKey(kAnnotationLayer), owner->layerForKey(kSelectionLayer));
    area->setCurrentUndoManager(undoManager());
    area->setToolId(objects.first()->toolId());
    return area;
}

void KLMarqueeEventActionToolManager::removeAllAnnotations()
{
    if (!annotations().isEmpty())
        executeRemoveAnnotationsAction(annotations());
}

void KLMarqueeEventActionToolManager::willStartAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLEventActionToolManager::willStartAnnotationActionDragOnEvent(event);
    if (!isAreaSelectionMode() || annotations().isEmpty())
        return;
    // An outline beside the picture lifts nothing: it goes, as an undo step.
    const std::shared_ptr<KLImageObject> area = imageObjectFromSelectedPath();
    const std::shared_ptr<KLUndoManager> undo = undoManager();
    // Undo goes off only for a real lift, because the drag end turns it on again only if it finds
    // a lifted image.
    if (area && undo)
        undo->disableUndo();
    removeAllAnnotations();
    addObject(area);
}

void KLMarqueeEventActionToolManager::didEndAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLEventActionToolManager::didEndAnnotationActionDragOnEvent(event);
    const QList<Object> objects = annotations();
    // This reference keeps the image alive once removeAllAnnotations has dropped it.
    const Object lifted = objects.isEmpty() ? nullptr : objects.first();
    if (!lifted || isAreaSelectionMode())
        return;
    removeAllAnnotations();
    // Undo is back on before the hand-over, so adding the image can be recorded.
    if (const std::shared_ptr<KLUndoManager> undo = undoManager())
        undo->enableUndo();
    if (const auto tool = std::dynamic_pointer_cast<KLMarqueeEventActionToolManagerDatasource>(datasource()))
        tool->didCreateImageObject(lifted);
    platform::NotificationCenter::defaultCenter().post(kActivateSelectToolActionNotification);
}
