#include "shared/interaction/KLCropEventActionToolManager.h"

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
