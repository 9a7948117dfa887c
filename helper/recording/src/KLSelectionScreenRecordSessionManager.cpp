#include "helper/recording/KLSelectionScreenRecordSessionManager.h"

#include "helper/recording/KLRecordHelperPanelBehavior.h"
#include "helper/selection/KLRememberedSelection.h"

#include "shared/interaction/KLCoordinatePanelBehavior.h"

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
    updateHelpPanel();
}

void KLSelectionScreenRecordSessionManager::executeRemoveAnnotationAction(const KLAnnotationObject &annotation)
{
    KLSelectionScreenCaptureSessionManager::executeRemoveAnnotationAction(annotation);
    updateHelpPanel();
}

void KLSelectionScreenRecordSessionManager::executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations)
{
    KLSelectionScreenCaptureSessionManager::executeRemoveAnnotationsAction(annotations);
    updateHelpPanel();
}

void KLSelectionScreenRecordSessionManager::defineHelpPanelBehavior()
{
    auto helpPanel = std::make_shared<KLRecordHelperPanelBehavior>();
    helpPanel->setDatasource(shared_from_this());
    helpPanel->setHelpDatasource(std::dynamic_pointer_cast<KLCaptureHelpPanelBehaviorDatasource>(shared_from_this()));
    helpPanel->setCoordinatePanelBehavior(
        std::dynamic_pointer_cast<KLCoordinatePanelBehavior>(behaviorWithId(QStringLiteral("KLCoordinatePanelBehavior"))));
    addBehavior(helpPanel);
}

std::shared_ptr<KLRecordHelperPanelBehavior> KLSelectionScreenRecordSessionManager::recordHelpPanel() const
{
    return std::dynamic_pointer_cast<KLRecordHelperPanelBehavior>(behaviorWithId(QStringLiteral("KLRecordHelperPanelBehavior")));
}

void KLSelectionScreenRecordSessionManager::updateHelpPanel()
{
    const std::shared_ptr<KLRecordHelperPanelBehavior> helpPanel = recordHelpPanel();
    if (!helpPanel)
        return;
    if (getAnnotations().isEmpty()) {
        resumeBehavior(helpPanel);
        helpPanel->setupHelpPanelPosition();
    } else {
        pauseBehavior(helpPanel);
    }
    helpPanel->invalidate();
}

void KLSelectionScreenRecordSessionManager::keyDown(const platform::Event &event)
{
    KLBaseSelectionScreenCaptureSessionManager::keyDown(event);
    // The advice names the magnifier's state, which M switches.
    if (const std::shared_ptr<KLRecordHelperPanelBehavior> helpPanel = recordHelpPanel())
        helpPanel->updateFrameAnimated(false);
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
