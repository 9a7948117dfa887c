/*
 * Runs the crop tool for images. The crop shape is drawn by a nested
 * KLImageCropShapeObjectCreator, which is activated when this handler begins; this class reads the
 * resulting shape back through toolObjects and toolPendingObject. cropPath turns it into the area
 * to be cut away, and applyCrop puts a copy into the outer session and resizes the canvas to it.
 */
#include "shared/interaction/KLImageCropCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLEventActionToolManager.h"
#include "shared/interaction/KLImageCropShapeObjectCreator.h"
#include "shared/interaction/KLOutlineToolSupport.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLCropShapeObject.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/geometry/BezierPathClipping.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLImageCropCreator, "KLImageCropCreator");

namespace {
const QString kShapeCreatorActionId = QStringLiteral("700");
} // namespace

QCursor KLImageCropCreator::cursorForShapeType(const QVariantMap &panelProperties)
{
    static const QHash<qint64, QString> kImages = {
        { 2, QStringLiteral("S2") },
        { 3, QStringLiteral("S3") },
        { 4, QStringLiteral("S1") },
        { 5, QStringLiteral("S5") },
    };
    // S1 also serves for a shape type that is not in the table.
    return KLOutlineToolSupport::cursorForShapeType(panelProperties, kImages, QStringLiteral("S1"));
}

std::optional<QCursor> KLImageCropCreator::cursor() const
{
    const std::shared_ptr<KLPropertiesHandler> panel = propertiesHandler();
    // Without a panel an empty map is passed, as if no shape type had been chosen.
    return cursorForShapeType(panel ? panel->propertiesDict() : QVariantMap());
}

void KLImageCropCreator::beginEventHandler()
{
    KLCropCreator::beginEventHandler();
    KLOutlineToolSupport::activateOutlineCreator(toolsSessionManager(), std::make_shared<KLImageCropShapeObjectCreator>(),
                                                 kShapeCreatorActionId, propertiesHandler());
}

void KLImageCropCreator::willStartCreation()
{
    // Starting a new shape discards the previous one.
    removeAllAnnotations();
}

void KLImageCropCreator::removeAllAnnotations()
{
    if (const std::shared_ptr<KLEventActionToolManager> nested = toolsSessionManager(); nested && !toolObjects().isEmpty())
        nested->executeRemoveAnnotationsAction(toolObjects());
}

// Gives the canvas minus the crop shape: for an 800 by 600 canvas and a 200 by 100 rectangle
// inside it, everything outside that rectangle. With nothing to crop the result is an empty path,
// not an empty optional.
std::optional<platform::BezierPath> KLImageCropCreator::cropPath() const
{
    // A size of exactly 1 by 1 counts as no shape yet.
    const auto hasSize = [](const KLAnnotationObject &shape) { return shape && shape->size() != QSizeF(1, 1); };
    const KLAnnotationObject pending = toolPendingObject();
    const KLAnnotationObjects shapes = toolObjects();
    const KLAnnotationObject first = shapes.isEmpty() ? nullptr : shapes.first();
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    if ((!hasSize(pending) && !hasSize(first)) || !document)
        return platform::BezierPath();
    // A shape still being drawn takes precedence over the finished one.
    const KLAnnotationObject shape = pending ? pending : first;
    return geometry::pathFromDifferenceWithPath(platform::BezierPath::withRect(document->getCanvasRect()),
                                                shape->transformedPath());
}

void KLImageCropCreator::applyCrop()
{
    const KLAnnotationObjects shapes = toolObjects();
    if (shapes.isEmpty() || !shouldEnableCrop())
        return;
    // Copied because the original is removed from the nested tool just below, while the crop has
    // to live on in the outer session. If the copy is not a crop shape, nothing has been changed
    // yet.
    const auto copy = std::dynamic_pointer_cast<KLCropShapeObject>(shapes.first()->copyWithZone());
    if (!copy)
        return;
    removeAllAnnotations();
    // Keeps the applied crop from being picked like an ordinary annotation.
    copy->setIsSelectable(false);
    if (const auto session = datasourceAs<KLAnnotationCreatorDataSource>())
        session->addObject(copy);
    // The canvas takes the bounding box of the shape, so a round crop still gives a rectangular
    // canvas.
    setCanvasWithRect(copy->transformedPath().bounds());
    if (const std::shared_ptr<KLPropertiesHandler> panel = propertiesHandler())
        panel->validatePropertyControls(true);
}

void KLImageCropCreator::setCanvasWithRect(const QRectF &rect) const
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    // Does nothing when there is no document or its canvas object is of another type.
    if (const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(document ? document->getCanvasObject() : nullptr))
        canvas->updateCanvasBounds(rect);
}
