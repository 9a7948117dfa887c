#include "helper/recording/KLSelectionScreenRecordSessionManager.h"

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
