/*
 * Turns a mouse drag into one eraser stroke on the base image of the active image document. The
 * press flags the document as being erased and starts the stroke, each drag extends it, and the
 * release ends it, refreshes the document's annotation state and posts a notification. Document
 * and base image are looked up afresh on every event, so a missing one simply skips that step.
 * Only the flagged document is remembered, through a weak reference, so that its flag can be
 * cleared later.
 */
#include "shared/interaction/KLEraserCreator.h"

#include "ImageAnnotationNotifications.h"

#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLToolCursor.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/input/Event.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLEraserCreator, "KLEraserCreator");

std::shared_ptr<KLImageDocument> KLEraserCreator::activeImageDocument()
{
    return std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
}

std::shared_ptr<KLImageObject> KLEraserCreator::activeDocumentBaseImage()
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    return document ? document->getbaseImage() : nullptr;
}

// Moves the eraser flag from the previously marked document to the given one. Null only clears the
// old flag, and marking the same document again never switches it off in between.
void KLEraserCreator::markDocument(const std::shared_ptr<KLImageDocument> &document)
{
    if (const std::shared_ptr<KLImageDocument> marked = mMarkedDocument.lock(); marked && marked != document)
        marked->setEraserActive(false);
    if (document)
        document->setEraserActive(true);
    mMarkedDocument = document;
}

std::optional<QCursor> KLEraserCreator::cursor() const
{
    return KLToolCursor::named(QStringLiteral("cursor_eraser"), { 7, 23 });
}

void KLEraserCreator::cleanupCreation()
{
    // Drops an unfinished stroke only; with no pending path the base image is left alone.
    if (const std::shared_ptr<KLImageObject> base = activeDocumentBaseImage(); base && base->pendingEraserPath())
        base->setCurrentEraser(std::nullopt);
}

void KLEraserCreator::resignEventHandler()
{
    KLBaseCreator::resignEventHandler();
    // Without this the document would stay flagged after the tool has gone.
    markDocument(nullptr);
}

void KLEraserCreator::keyDown(const platform::Event &event)
{
    if (event.keyCode() == KLKeyCode::kEscape)
        cleanupCreation();
    KLBaseCreator::keyDown(event);
}

void KLEraserCreator::mouseDown(const platform::Event &event)
{
    KLBaseCreator::mouseDown(event);
    markDocument(activeImageDocument());
    if (const std::shared_ptr<KLImageObject> base = activeDocumentBaseImage())
        base->startEraserAtPoint(mMouseDownPoint, quint32(KLPropertyValues::integerNumber(panelProperties().value(kStrokeWidthKey))));
}

void KLEraserCreator::mouseDragged(const platform::Event &event)
{
    KLBaseCreator::mouseDragged(event);
    if (const std::shared_ptr<KLImageObject> base = activeDocumentBaseImage())
        base->moveEraserToPoint(mMouseDragPoint);
}

void KLEraserCreator::mouseUp(const platform::Event &event)
{
    KLBaseCreator::mouseUp(event);
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    const std::shared_ptr<KLImageObject> base = document ? document->getbaseImage() : nullptr;
    if (!base)
        return;
    // The stroke is closed first, so observers of the notification find it finished.
    base->endEraserAtPoint(mMouseUpPoint);
    document->updateDocumentAnnotationState(true);
    platform::NotificationCenter::defaultCenter().post(kImageAnnotationDidCreateNotification, this);
}
