/*
 * Draws the selection marks above the canvas: first those of the selected annotations that touch
 * the redrawn area, then those of the current tool if it is an event-action tool.
 */
#include "app/imageeditor/KLEditSelectionLayer.h"

#include "app/imageeditor/KLEditSelectionLayerDatasource.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"
#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLEventManager.h"

void KLEditSelectionLayer::cleanUp()
{
    // The datasource goes along with the document and event manager that the base class releases.
    KLEditViewCALayer::cleanUp();
    mDatasource.reset();
}

void KLEditSelectionLayer::drawLayer(const KLImageDocument &, const QRectF &imageRect)
{
    // Held weakly, so it is locked for the length of the drawing; a datasource that is gone means
    // no annotation marks.
    const std::shared_ptr<KLEditSelectionLayerDatasource> datasource = mDatasource.lock();
    if (const auto selection = datasource ? datasource->getSelectionContainer() : nullptr) {
        for (const auto &annotation : selection->selectedAnnotations()) {
            if (annotation && annotation->bounds().intersects(imageRect))
                annotation->drawSelectedState();
        }
    }
    // An event-action tool's own selection (the crop outline's knobs).
    const std::shared_ptr<KLEventManager> stack = eventManager();
    // A missing manager or handler gives null, which the cast below passes on as no tool.
    const std::shared_ptr<KLBaseEventHandler> handler = stack ? stack->currentEventHandler() : nullptr;
    if (auto *tool = dynamic_cast<KLEventActionToolCreator *>(handler.get()))
        tool->drawToolSelectionStateInRect(imageRect);
}
