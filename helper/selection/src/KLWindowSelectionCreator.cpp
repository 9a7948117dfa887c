/*
 * Lets the user pick a window as the selection: the window under the pointer becomes the pending
 * shape, and releasing the button adds it to the datasource. The finder works in coordinates
 * offset from the view's by mOverlayOrigin, so points are shifted on the way in and bounds on the
 * way back.
 */
#include "helper/selection/KLWindowSelectionCreator.h"

#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLAnnotationCreatorDelegate.h"

namespace {

std::shared_ptr<KLCaptureShapeObject> windowShape(const KLWindowShapeObjectCreator::Shape &window, const QRectF &bounds,
                                                  const QVariantMap &properties)
{
    // The cast holds only as long as withRect() hands back the object it is given.
    auto shape = std::static_pointer_cast<KLCaptureShapeObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLCaptureShapeObject>()));
    shape->setCaptureProperties(properties);
    shape->moveToLocation(bounds.center());
    shape->setSize(bounds.size());
    shape->setIsWindowObject(true);
    // Without knobs to resize or rotate it, the shape keeps to the window's bounds.
    shape->setResizableWithKnobs(0);
    shape->setRotatebleWithKnobs(KLDrawableObject::kNoRotation);
    shape->setInfo(window.info.toDictionary());
    return shape;
}

} // namespace

// Answers whether the highlight was rebuilt, not whether a window lies there. With mOverlayOrigin
// (100, 50), point (10, 20) is looked up at (110, 70).
bool KLWindowSelectionCreator::highlightWindowAtPoint(const QPointF &point)
{
    // Copied before the detection, which may replace the finder's pending shape.
    const std::optional<KLWindowShapeObjectCreator::Shape> before = mFinder->pendingShape();
    if (!mFinder->detectAndHighlightWindowAtPoint(point + mOverlayOrigin) || !mFinder->pendingShape())
        return false;
    const KLWindowShapeObjectCreator::Shape &window = *mFinder->pendingShape();
    // A window that moved or changed size is built anew, as is one whose shape was refused before.
    if (before && pendingObject() && before->info.windowId == window.info.windowId && before->bounds == window.bounds)
        return false;
    const auto shape = windowShape(window, window.bounds.translated(-mOverlayOrigin), panelProperties());
    configureNewObject(*shape, panelProperties(), std::nullopt);
    giveLayers(*shape);
    // The old shape's area is marked before it is replaced, so that its highlight gets repainted.
    if (const auto previous = pendingObject())
        previous->updateDirtyRect();
    const auto source = creatorDatasource();
    setPendingObject(source && source->canCreateObject(shape) ? shape : nullptr);
    shape->updateDirtyRect();
    return true;
}

void KLWindowSelectionCreator::mouseMoved(const platform::Event &event)
{
    KLBaseCreator::mouseMoved(event);
    highlightWindowAtPoint(locationInSourceView(event));
}

void KLWindowSelectionCreator::mouseDown(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDown(event);
    // Detects again, so a press without a move before it still has its window.
    highlightWindowAtPoint(locationInSourceView(event));
}

void KLWindowSelectionCreator::mouseUp(const platform::Event &event)
{
    KLBaseCreator::mouseUp(event);
    const KLAnnotationObject shape = pendingObject();
    const auto source = creatorDatasource();
    // Asked again at release; a refused shape stays pending.
    if (!shape || !source || !source->canCreateObject(shape))
        return;
    addToDatasource(shape);
    setPendingObject(nullptr);
    mFinder->exitCreator();
}

void KLWindowSelectionCreator::setFinder(std::unique_ptr<KLWindowShapeObjectCreator> finder)
{
    // The exclusions move over before the old finder is destroyed. Neither finder may be null.
    finder->setExcludedWindowIds(mFinder->excludedWindowIds());
    mFinder = std::move(finder);
}
