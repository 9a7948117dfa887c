/*
 * Draws the document's annotations and, above them, whatever the current event handler is making.
 * Everything is clipped to the canvas, and a crop tool adds its shade last. The handler is looked
 * up on each draw, so the layer holds no state about the object in progress.
 */
#include "app/imageeditor/KLEditAnnotationsLayer.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLSpaceDragger.h"
#include "shared/interaction/KLSpotlightCreator.h"
#include "shared/interaction/KLTextEditor.h"

#include "platform/graphics/GraphicsContext.h"

namespace {
// What a crop cuts away is darkened by half.
constexpr qreal kCropShadeAlpha = 0.5;

// A hole of the spotlight shows through the base layer's blur and the
// colour overlay, not as a shape.
bool makesSpotlight(const KLBaseEventHandler &handler)
{
    // A creator that has no pending object yet makes no spotlight.
    if (const auto *creator = dynamic_cast<const KLSpotlightCreator *>(&handler))
        return bool(creator->pendingObject());
    // While space is held the dragger is the current handler, and the creator it interrupts is the
    // next one.
    if (dynamic_cast<const KLSpaceDragger *>(&handler))
        return bool(std::dynamic_pointer_cast<KLSpotlightCreator>(handler.nextEventHandler()));
    return false;
}
} // namespace

void KLEditAnnotationsLayer::drawLayer(const KLImageDocument &document, const QRectF &imageRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Paired with the restore at the end, which keeps the clip from reaching whatever is drawn
    // next.
    context->saveGraphicsState();
    context->clipToRect(document.getCanvasRect());
    document.drawAnnotationsInRect(imageRect, KLImageDocument::kEditorDrawing);
    const std::shared_ptr<KLEventManager> stack = eventManager();
    // Without an event manager or a handler only the stored annotations are drawn.
    if (const std::shared_ptr<KLBaseEventHandler> handler = stack ? stack->currentEventHandler() : nullptr) {
        drawObjectInTheMaking(*handler, imageRect);
        // Drawn after the tool itself, so the shade also covers any part of the tool that lies
        // under it.
        if (const auto *tool = dynamic_cast<const KLEventActionToolCreator *>(handler.get()))
            drawCropShade(*tool);
    }
    context->restoreGraphicsState();
}

void KLEditAnnotationsLayer::drawObjectInTheMaking(KLBaseEventHandler &handler, const QRectF &imageRect)
{
    if (makesSpotlight(handler))
        return;
    // At most one branch runs. The dragger draws the pending object on behalf of the handler it
    // interrupts, so that handler is not asked as well.
    if (const auto *dragger = dynamic_cast<const KLSpaceDragger *>(&handler))
        dragger->drawPendingObject();
    else if (auto *creator = dynamic_cast<KLAnnotationCreator *>(&handler))
        creator->drawPendingObject();
    else if (auto *editor = dynamic_cast<KLTextEditor *>(&handler))
        editor->drawPendingObject();
    else if (auto *tool = dynamic_cast<KLEventActionToolCreator *>(&handler))
        tool->drawToolInRect(imageRect);
}

void KLEditAnnotationsLayer::drawCropShade(const KLEventActionToolCreator &tool)
{
    // No path or an empty one means there is nothing to shade.
    const std::optional<platform::BezierPath> shade = tool.cropPath();
    if (!shade || shade->isEmpty())
        return;
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Black at half alpha: a white pixel of 255 comes out at about 128.
    context->setFillColor(0, 0, 0, kCropShadeAlpha);
    context->fillPath(*shade);
}
