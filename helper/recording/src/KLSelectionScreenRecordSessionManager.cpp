#include "helper/recording/KLSelectionScreenRecordSessionManager.h"

#include "helper/selection/KLRememberedSelection.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/input/Event.h"

void KLSelectionScreenRecordSessionManager::executeRecordTrigger(qint64 selectionRecordType)
{
    mSelectionRecordType = selectionRecordType;
    executeCaptureTrigger(selectionRecordType == 2 ? KLCaptureKind::FullScreen : KLCaptureKind::AreaRectangle);
}

void KLSelectionScreenRecordSessionManager::addObject(const KLAnnotationObject &annotation, const QVariantMap &info)
{
    // One area at a time.
    const KLAnnotationObjects earlier = getAnnotations();
    if (!earlier.isEmpty())
        executeRemoveAnnotationsAction(earlier);
    KLSelectionScreenCaptureSessionManager::addObject(annotation, info);
}

void KLSelectionScreenRecordSessionManager::keyDown(const platform::Event &event)
{
    KLBaseSelectionScreenCaptureSessionManager::keyDown(event);
}

void KLSelectionScreenRecordSessionManager::rememberSelection()
{
    const KLAnnotationObjects shapes = getAnnotations();
    const QVariantMap entry = shapes.isEmpty() ? QVariantMap() : KLRememberedSelection::entryForShape(shapes.last());
    if (entry.isEmpty()) {
        forgetSelection();
        return;
    }
    KLUserDefaults::setObject(entry, kPreviousSelectedRecordInfoKey);
}

void KLSelectionScreenRecordSessionManager::forgetSelection()
{
    KLUserDefaults::removeObjectForKey(kPreviousSelectedRecordInfoKey);
}

std::optional<QVariantMap> KLSelectionScreenRecordSessionManager::recallRememberedArea(qint64) const
{
    return KLRememberedSelection::shapeInfoFromEntry(KLUserDefaults::objectForKey(kPreviousSelectedRecordInfoKey));
}
