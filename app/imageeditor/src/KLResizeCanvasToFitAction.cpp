/*
 * Sets the canvas to the rectangle spanned by the document's annotations and then announces the
 * change. A document without any annotation besides the canvas is left alone.
 */
#include "app/imageeditor/KLResizeCanvasToFitAction.h"

#include "KLCanvasCommandSupport.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/capturedocuments/KLImageDocument.h"

bool KLResizeCanvasToFitAction::shouldEnable()
{
    return activeImageDocument() != nullptr;
}

void KLResizeCanvasToFitAction::executeAction()
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!document)
        return;
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject());
    // Stays unset until the first annotation supplies its bounds, so an empty rect at (0, 0) never
    // stretches the union.
    std::optional<QRectF> box;
    for (const auto &annotation : document->annotations()) {
        // The canvas is skipped, or its present size would count towards the fit.
        if (!annotation || annotation == document->getCanvasObject())
            continue;
        const QRectF bounds = annotation->boundsWithoutSelection();
        if (!box)
            box = bounds;
        else if (annotation->className() == QLatin1String("KLCropShapeObject"))
            box = box->intersected(bounds);
        else
            box = box->united(bounds);
    }
    if (!box)
        return;
    if (canvas)
        canvas->setCanvasRect(*box);
    postCanvasSizeChange(this);
}
