/*
 * Outlines the page element under the pointer and, on a click, adds that element to the session as
 * a closed shape. Both paths ask the overlay for the element's frame and go on in a callback,
 * which holds the creator weakly and checks the session again. A frame becomes a shape in one
 * shared builder, which refuses empty frames and frames already picked. The outline is only a
 * pending object, cleared before another is shown or a pick is added.
 */
#include "app/webcapture/KLDOMObjectCreator.h"

#include "app/webcapture/KLDOMSelectionSessionManager.h"
#include "app/webcapture/KLWebCapturePropertyHandler.h"
#include "app/webcapture/KLWebCaptureShapeObject.h"
#include "app/webcapture/KLWebTransparentView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLPropertiesHandler.h"
#include "shared/interaction/KLToolsSessionView.h"

// A manager without an event manager counts as no session, so late replies are dropped by testing
// this for null.
std::shared_ptr<KLDOMSelectionSessionManager> KLDOMObjectCreator::session() const
{
    const auto running = datasourceAs<KLDOMSelectionSessionManager>();
    return running && running->eventManager() ? running : nullptr;
}

KLWebTransparentView *KLDOMObjectCreator::overlay() const
{
    return dynamic_cast<KLWebTransparentView *>(handlerSourceView());
}

void KLDOMObjectCreator::mouseMoved(const platform::Event &event)
{
    KLBaseCreator::mouseMoved(event);
    mPointerPoint = locationInSourceView(event);
    // One question is out at a time; moves made meanwhile only update mPointerPoint.
    if (!mIsAskingForPointer)
        askForElementUnderPointer();
}

void KLDOMObjectCreator::askForElementUnderPointer()
{
    KLWebTransparentView *view = overlay();
    if (!view || !mPointerPoint)
        return;
    // Set before the call, so that a reply given at once still finds the flag to clear.
    mIsAskingForPointer = true;
    const QPointF asked = *mPointerPoint;
    std::weak_ptr<KLBaseEventHandler> self = weak_from_this();
    view->getElementAtPagePoint(asked, false, [self, asked](const QRectF &frame, const std::optional<QVariantMap> &) {
        const auto creator = std::static_pointer_cast<KLDOMObjectCreator>(self.lock());
        if (!creator)
            return;
        // Cleared before the session test, or an early return would block later questions.
        creator->mIsAskingForPointer = false;
        if (!creator->session())
            return;
        creator->showOutline(frame);
        // Catches up with the newest point only: asked at (10,10), then moved over (12,10) to
        // (30,15), the next question is for (30,15). After mouseExited there is no point and the
        // chain ends.
        if (creator->mPointerPoint && *creator->mPointerPoint != asked)
            creator->askForElementUnderPointer();
    });
}

void KLDOMObjectCreator::showOutline(const QRectF &frame)
{
    cleanupCreation();
    if (const std::shared_ptr<KLWebCaptureShapeObject> shape = getShapeObjectForDOMObject(frame, std::nullopt, true))
        setPendingObject(shape);
    if (KLToolsSessionView *view = handlerSourceView())
        view->setNeedsDisplay(true);
}

void KLDOMObjectCreator::mouseExited(const platform::Event &)
{
    mPointerPoint.reset();
    cleanupCreation();
    if (KLToolsSessionView *view = handlerSourceView())
        view->setNeedsDisplay(true);
}

void KLDOMObjectCreator::mouseUp(const platform::Event &event)
{
    KLBaseCreator::mouseUp(event);
    // Tested first, so that a click on a close button does not also pick the element beneath.
    // kOnElement goes on, which lets an element inside a picked one be picked.
    if (handleCloseButtonActionOnExistingShapeobjectAtPoint(mMouseUpPoint) == kElementRemoved)
        return;
    KLWebTransparentView *view = overlay();
    if (!view)
        return;
    std::weak_ptr<KLBaseEventHandler> self = weak_from_this();
    view->getElementAtPagePoint(mMouseUpPoint, true, [self](const QRectF &frame, const std::optional<QVariantMap> &info) {
        if (const auto creator = std::static_pointer_cast<KLDOMObjectCreator>(self.lock()))
            creator->pick(frame, info);
    });
}

void KLDOMObjectCreator::pick(const QRectF &frame, const std::optional<QVariantMap> &info)
{
    const std::shared_ptr<KLDOMSelectionSessionManager> running = session();
    if (!running)
        return;
    // Built before the deselection: an empty or already picked frame leaves the selection as it
    // was.
    const std::shared_ptr<KLWebCaptureShapeObject> shape = getShapeObjectForDOMObject(frame, info, true);
    if (!shape)
        return;
    running->executeDeselection();
    cleanupCreation();
    // The close button answers only on closed shapes.
    shape->setIsClosed(true);
    if (const std::shared_ptr<KLPropertiesHandler> properties = propertiesHandler())
        shape->setToolId(properties->propertiesDict().value(KLWebCapturePropertyHandler::kToolActionIdKey).toString());
    running->addObject(shape);
    if (KLToolsSessionView *view = handlerSourceView())
        view->setNeedsDisplay(true);
}

std::shared_ptr<KLWebCaptureShapeObject> KLDOMObjectCreator::getShapeObjectForDOMObject(const QRectF &frame,
                                                                                        const std::optional<QVariantMap> &info,
                                                                                        bool excludeDuplicates) const
{
    if (excludeDuplicates) {
        if (const std::shared_ptr<KLDOMSelectionSessionManager> running = datasourceAs<KLDOMSelectionSessionManager>()) {
            for (const KLAnnotationObject &picked : running->DOMObjects()) {
                // Elements are told apart by frame alone, so two elements with the same frame
                // count as one.
                if (picked->transformedPath().bounds() == frame)
                    return nullptr;
            }
        }
    }
    if (frame == QRectF())
        return nullptr;
    // The tool's properties first: they set the path, which the rectangle then gives.
    auto blank = std::make_shared<KLWebCaptureShapeObject>();
    if (const std::shared_ptr<KLPropertiesHandler> properties = propertiesHandler())
        blank->addBasicProperties(properties->propertiesDict());
    const auto shape = std::static_pointer_cast<KLWebCaptureShapeObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::move(blank)));
    // The unit rectangle is placed by its centre: frame (10,20) sized 100x40 moves to (60,40) and
    // then takes that size, which gives the bounds the duplicate test compares.
    shape->moveToLocation(frame.center());
    shape->setSize(frame.size());
    // The tool's look (the outline, the cleared interior) for the outline
    // under the pointer as for a picked element.
    if (const std::shared_ptr<KLPropertiesHandler> properties = propertiesHandler())
        shape->setProperties(properties->propertiesDict());
    if (info)
        shape->setInfo(*info);
    if (const auto running = datasourceAs<KLWebSelectionSessionManager>()) {
        const std::shared_ptr<KLDrawingViewLayer> layer = running->layerForKey(kAnnotationLayer);
        shape->setLayer(layer, layer);
    }
    return shape;
}

int KLDOMObjectCreator::handleCloseButtonActionOnExistingShapeobjectAtPoint(const QPointF &point)
{
    const std::shared_ptr<KLDOMSelectionSessionManager> running = datasourceAs<KLDOMSelectionSessionManager>();
    if (!running)
        return kNoElement;
    const KLAnnotationObjects picked = running->DOMObjects();
    // Goes from the last object to the first, and the first one hit decides; a close button
    // covered by a later object is not reached.
    for (auto it = picked.crbegin(); it != picked.crend(); ++it) {
        const qint64 hit = (*it)->hitTest(point);
        const auto shape = std::dynamic_pointer_cast<KLWebCaptureShapeObject>(*it);
        if (shape && shape->isClosed() && hit == KLCaptureShapeObject::kHitCloseButton) {
            running->removeDOMObject(*it);
            return kElementRemoved;
        }
        if (hit != 0)
            return kOnElement;
    }
    return kNoElement;
}
