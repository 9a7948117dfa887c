/*
 * Fills part of an image, or recolours the canvas background, with one click. Mouse down looks for
 * an image under the clicked pixel and prepares a pending paint object on it; mouse up attaches
 * that object to the image. If nothing was prepared, mouse up sets the document background
 * instead, provided the click hit the canvas. Undo is off between the two events.
 */
#include "shared/interaction/KLPaintCreator.h"

#include "ImageAnnotationNotifications.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPaintObject.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Geometry.h"
#include "platform/input/Event.h"

#include <limits>

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLPaintCreator, "KLPaintCreator");

std::optional<QCursor> KLPaintCreator::cursor() const
{
    return KLToolCursor::named(QStringLiteral("FillCursor"), { 10, 15 });
}

QRectF KLPaintCreator::activeCursorRectangle() const
{
    const KLToolsSessionView *view = handlerSourceView();
    return view ? view->visibleRect() : platform::geom::zeroRect();
}

std::shared_ptr<KLImageDocument> KLPaintCreator::sourceDocument()
{
    return std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
}

std::shared_ptr<KLImageObject> KLPaintCreator::imageAtPoint(const KLImageDocument &document, const QPointF &point)
{
    qsizetype cropLayer = std::numeric_limits<qsizetype>::max();
    const platform::BezierPath cropPath = document.generateCropPath(&cropLayer);
    const QList<std::shared_ptr<KLImageObject>> images = document.imageObjects();
    // The search runs from the last image to the first, so where images overlap the later one in
    // the list is chosen.
    for (auto image = images.crbegin(); image != images.crend(); ++image) {
        if ((*image)->isMouseHitOnImage(point, cropPath))
            return *image;
    }
    return nullptr;
}

QPointF KLPaintCreator::clickedPixelCentre() const
{
    // A click at (10,20) becomes (10.5,19.5). Mouse down and mouse up both test this point, so
    // they agree on the pixel.
    return mMouseDownPoint + QPointF(0.5, -0.5);
}

void KLPaintCreator::createPaintObject()
{
    const QPointF pixel = clickedPixelCentre();
    const std::shared_ptr<KLImageDocument> document = sourceDocument();
    const std::shared_ptr<KLImageObject> target = document ? imageAtPoint(*document, pixel) : nullptr;
    // Returning early leaves no pending object, and that is how mouseUp knows to try the canvas
    // instead.
    if (!target || !target->transformedPath().containsPoint(pixel))
        return;
    const QImage shown = target->transformedImage();
    if (shown.isNull())
        return;
    auto paint = std::make_shared<KLPaintObject>();
    giveLayers(*paint);
    paint->setBaseImageObject(target);
    if (const auto source = creatorDatasource())
        paint->setCurrentUndoManager(source->undoManager());
    setPendingObject(paint);
    const QVariantMap properties = panelProperties();
    paint->setProperties(properties);
    paint->setToolId(properties.value(kToolActionId).toString());
    // Subtracting the image's offset turns the document point into one relative to the image: with
    // an offset of (100,50), (110.5,79.5) becomes (10.5,29.5).
    paint->paintAtPoint(pixel - QPointF(shown.offset()), shown);
}

void KLPaintCreator::addPendingObject()
{
    const KLAnnotationObject paint = pendingObject();
    const std::shared_ptr<KLImageDocument> document = sourceDocument();
    if (!paint || !document)
        return;
    // The image is looked up again from the mouse-down point, so moving the pointer before release
    // doesn't change which image is painted.
    if (const std::shared_ptr<KLImageObject> target = imageAtPoint(*document, clickedPixelCentre()))
        target->addPaintObject(paint);
    paint->updateDirtyRect();
    platform::NotificationCenter::defaultCenter().post(kImageAnnotationDidCreateNotification, this);
}

void KLPaintCreator::mouseDown(const platform::Event &event)
{
    disableUndo();
    KLBaseCreator::mouseDown(event);
    createPaintObject();
}

void KLPaintCreator::mouseUp(const platform::Event &event)
{
    // Undo has to be on again before the fill is attached or the background changes, or neither
    // could be recorded.
    enableUndo();
    if (pendingObject()) {
        addPendingObject();
        setPendingObject(nullptr);
    } else if (const std::shared_ptr<KLImageDocument> document = sourceDocument()) {
        const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject());
        const QVariantMap properties = panelProperties();
        // A panel without a paint colour leaves the background as it is.
        if (canvas && canvas->isMouseHitOnCanvas(clickedPixelCentre()) && properties.contains(kPaintColorKey))
            document->setBgColor(KLPropertyValues::colour(properties.value(kPaintColorKey)));
    }
    KLBaseCreator::mouseUp(event);
    reportDummyObject();
}

void KLPaintCreator::keyDown(const platform::Event &event)
{
    // Escape is dropped here and doesn't reach the base handler; other keys pass through.
    if (event.keyCode() != KLKeyCode::kEscape)
        KLBaseCreator::keyDown(event);
}
