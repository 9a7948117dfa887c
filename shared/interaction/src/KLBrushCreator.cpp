#include "shared/interaction/KLBrushCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"

#include "shared/annotations/KLBrushObject.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLBrushCreator, "KLBrushCreator");

void KLBrushCreator::mouseDown(const platform::Event &event)
{
    disableUndo();
    KLDrawnObjectCreator::mouseDown(event);
    switchToCrosshairCursor();
    const QVariantMap properties = panelProperties();
    auto brush = std::make_shared<KLBrushObject>();
    const auto source = creatorDatasource();
    brush->initWithLayer(source ? source->layerForKey(kAnnotationLayer) : nullptr,
                         source ? source->layerForKey(kSelectionLayer) : nullptr);
    brush->setProperties(properties);
    configureNewObject(*brush, properties, panelShadowProperties());
    brush->moveToInitialPoint(mMouseDownPoint);
    setPendingObject(brush);
}

void KLBrushCreator::mouseDragged(const platform::Event &event)
{
    KLDrawnObjectCreator::mouseDragged(event);
    if (const auto brush = std::dynamic_pointer_cast<KLBrushObject>(pendingObject()))
        brush->moveToCurrentPoint(mMouseDragPoint);
}

void KLBrushCreator::mouseUp(const platform::Event &event)
{
    enableUndo();
    KLDrawnObjectCreator::mouseUp(event);
    const auto brush = std::dynamic_pointer_cast<KLBrushObject>(pendingObject());
    if (!brush)
        return;
    brush->endBrushPathAtPoint(mMouseUpPoint);
    finishPendingDrawing();
}
