/*
 * Draws the crop shapes for KLImageCropCreator: it builds on the ordinary shape creator, passes
 * its shapes on as crop shapes and shares the crop tool's cursors.
 */
#include "shared/interaction/KLImageCropShapeObjectCreator.h"

#include "shared/interaction/KLImageCropCreator.h"
#include "shared/interaction/KLShapeWithOutline.h"

#include "shared/annotations/KLCropShapeObject.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"

std::shared_ptr<KLShapeObject> KLImageCropShapeObjectCreator::shapeOfType(qint32 type) const
{
    return shapeWithOutlineOf<KLCropShapeObject>(KLShapeObjectCreator::shapeOfType(type));
}

void KLImageCropShapeObjectCreator::setPendingObject(const KLAnnotationObject &annotation)
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    // The crop shape learns the canvas rectangle before the base class takes it as pending. Any
    // other annotation, or null, passes straight through.
    if (const auto crop = std::dynamic_pointer_cast<KLCropShapeObject>(annotation); crop && document)
        crop->setCropCanvas(document->getCanvasRect());
    KLShapeObjectCreator::setPendingObject(annotation);
}

std::optional<QCursor> KLImageCropShapeObjectCreator::cursor() const
{
    return KLImageCropCreator::cursorForShapeType(panelProperties());
}
