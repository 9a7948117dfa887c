#include "app/imageeditor/KLEditSelectionLayer.h"

#include "app/imageeditor/KLEditSelectionLayerDatasource.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

void KLEditSelectionLayer::cleanUp()
{
    KLEditViewCALayer::cleanUp();
    mDatasource.reset();
}

void KLEditSelectionLayer::drawLayer(const KLImageDocument &, const QRectF &imageRect)
{
    const std::shared_ptr<KLEditSelectionLayerDatasource> datasource = mDatasource.lock();
    const auto selection = datasource ? datasource->getSelectionContainer() : nullptr;
    if (!selection)
        return;
    for (const auto &annotation : selection->selectedAnnotations()) {
        if (annotation && annotation->bounds().intersects(imageRect))
            annotation->drawSelectedState();
    }
}
