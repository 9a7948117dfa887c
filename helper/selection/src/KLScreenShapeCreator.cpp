/*
 * Lets a whole display be chosen by pointing at it when more than one is connected. A pointer move
 * finds the display under the pointer and makes a pending shape of its size, which serves as the
 * highlight. Releasing the mouse hands that shape to the datasource. The display id in the shape's
 * info ties the steps together and tells whether the pointer has reached another display.
 */
#include "helper/selection/KLScreenShapeCreator.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/interaction/KLAnnotationCreatorDataSource.h"

QVariantMap KLScreenShapeCreator::propertiesDict() const
{
    // The panel's values go in first, so the fixed ones below win where both set a key.
    QVariantMap properties = panelProperties();
    properties.insert(kShapeTypeKey, 1);
    properties.insert(kStyleKey, 1);
    properties.insert(kFillStyleKey, 2);
    properties.insert(kStrokeWidthKey, 2.0f);
    properties.insert(kFillComposite, true);
    properties.insert(kStrokeKey, 1);
    return properties;
}

void KLScreenShapeCreator::detectAndHighlightScreenAtPoint(const QPointF &point)
{
    const KLMultipleScreenCaptureUtility screens;
    const platform::DisplayGeometry &geometry = screens.geometry();
    if (!geometry.areMultipleScreensConnected())
        return;
    // Adding the overlay's origin leads from overlay points to desktop points, which are then
    // flipped for the display lookup.
    const QPointF global = geometry.flipTransform().transformPoint(point + mOverlayOrigin);
    if (!geometry.isDisplayValidAtPoint(global))
        return;
    const platform::Display display = geometry.displayAtPoint(global);
    const KLAnnotationObject pending = pendingObject();
    // While the pointer stays on one display its pending shape is kept, which avoids a new shape
    // and a redraw at each move.
    if (pending && pending->getInfo().value(KLCaptureShapeObject::kScreenIdKey).toUInt() == display.id)
        return;
    const QRectF frame = display.frame.translated(-mOverlayOrigin);
    // The shape starts as a unit rect and is then placed by its centre and sized: a frame at
    // (1920, 0) of 1280 by 1024 is centred at (2560, 512).
    auto shape = std::static_pointer_cast<KLCaptureShapeObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLCaptureShapeObject>()));
    const QVariantMap properties = propertiesDict();
    shape->setCaptureProperties(properties);
    configureNewObject(*shape, properties, std::nullopt);
    shape->moveToLocation(frame.center());
    shape->setSize(frame.size());
    // No resize or rotation knobs, as the shape has to match the display exactly.
    shape->setResizableWithKnobs(0);
    shape->setRotatebleWithKnobs(KLDrawableObject::kNoRotation);
    shape->setIsDrawStyleObjectDrawing(true);
    shape->setInfo({ { KLCaptureShapeObject::kScreenIdKey, display.id } });
    giveLayers(*shape);
    // The outgoing shape marks its area while it is still known, so that its highlight is wiped.
    if (pending)
        pending->updateDirtyRect();
    const auto source = creatorDatasource();
    // If the datasource refuses the shape, nothing is pending and a release of the mouse adds
    // nothing.
    setPendingObject(source && source->canCreateObject(shape) ? shape : nullptr);
    shape->updateDirtyRect();
}

void KLScreenShapeCreator::mouseMoved(const platform::Event &event)
{
    KLBaseCreator::mouseMoved(event);
    detectAndHighlightScreenAtPoint(locationInSourceView(event));
}

void KLScreenShapeCreator::mouseUp(const platform::Event &event)
{
    KLBaseCreator::mouseUp(event);
    const KLAnnotationObject shape = pendingObject();
    const auto source = creatorDatasource();
    // The datasource is asked again, as its answer may have changed since the last move.
    if (shape && source && source->canCreateObject(shape))
        addToDatasource(shape);
}
