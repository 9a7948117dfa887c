#include "shared/interaction/KLCropEventActionToolManager.h"

#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include "shared/annotations/KLCropShapeObject.h"

void KLCropEventActionToolManager::makeSelectable(const Object &annotation) const
{
    if (const auto crop = std::dynamic_pointer_cast<KLCropShapeObject>(annotation))
        crop->setIsSelectable(true);
}

void KLCropEventActionToolManager::updatePanel() const
{
    if (const std::shared_ptr<KLPropertiesHandler> panel = activeToolPropertyHandler())
        panel->validatePropertyControls(true);
}

void KLCropEventActionToolManager::addAnnotation(const Object &annotation)
{
    makeSelectable(annotation);
    KLEventActionToolManager::addAnnotation(annotation);
    updatePanel();
}

void KLCropEventActionToolManager::insertObject(const Object &annotation, qsizetype index)
{
    makeSelectable(annotation);
    KLEventActionToolManager::insertObject(annotation, index);
    updatePanel();
}

void KLCropEventActionToolManager::removeAnnotation(const Object &annotation)
{
    KLEventActionToolManager::removeAnnotation(annotation);
    updatePanel();
}

void KLCropEventActionToolManager::beginSession()
{
    mCoordinatePanelBehavior = KLBaseEventHandler::eventHandlerWithDatasource<KLCoordinatePanelBehavior>(
        std::dynamic_pointer_cast<KLEventHandlerDatasource>(shared_from_this()), nullptr);
    addBehavior(mCoordinatePanelBehavior);
    KLEventActionToolManager::beginSession();
}

void KLCropEventActionToolManager::endSession()
{
    KLEventActionToolManager::endSession();
    mCoordinatePanelBehavior.reset();
}

void KLCropEventActionToolManager::mouseDown(const platform::Event &event)
{
    KLEventActionToolManager::mouseDown(event);
    if (mCoordinatePanelBehavior && isDragModeActive())
        mCoordinatePanelBehavior->pauseBehavior();
}

void KLCropEventActionToolManager::mouseUp(const platform::Event &event)
{
    KLEventActionToolManager::mouseUp(event);
    if (mCoordinatePanelBehavior)
        mCoordinatePanelBehavior->resumeBehavior();
}

KLAnnotationObject KLCropEventActionToolManager::getPendingObject() const
{
    const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(currentHandler());
    return creator ? creator->pendingObject() : nullptr;
}
