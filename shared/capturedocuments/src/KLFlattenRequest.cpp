/*
 * Replaces the content of an image document by one picture of itself and saves it before
 * returning. The document is drawn first, then its annotations are swapped for a canvas and that
 * picture while undo is disabled. The old annotations are held until the outcome of the save is
 * known: a failure puts them back and leaves the undo history, a success clears the history. An
 * empty error means success.
 */
#include "shared/capturedocuments/KLFlattenRequest.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

using Object = std::shared_ptr<KLDrawableObject>;

void placeAt(KLDrawableObject &object, const QRectF &rect)
{
    // The objects start as a unit rectangle. A rectangle of 800 by 600 at the origin gives that
    // size and the centre 400, 300.
    object.setSize(rect.size());
    object.moveToLocation(rect.center());
}

// The document's content becomes the canvas and the one picture.
void replaceContent(KLImageDocument &document, KLDocumentAnnotationsContainer &container, const QImage &flat,
                    const std::optional<platform::Color> &canvasColour)
{
    const QRectF rect(QPointF(0, 0), QSizeF(flat.size()));
    auto canvas = KLCanvasObject::withRect(KLDrawableObject::unitRectAtOrigin());
    canvas->setRotatebleWithKnobs(KLDrawableObject::kNoRotation);
    placeAt(*canvas, rect);
    canvas->setCanvasColor(canvasColour);
    auto picture = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    picture->setImageType(KLImageObject::kBaseImage);
    picture->setImage(flat);
    placeAt(*picture, rect);
    picture->setLockState(false);
    document.setImagePropertiesToAnnotation(picture);
    container.removeAllAnnotations();
    // The canvas must be at index 0 and the picture above it, because KLImageDocument's drawing
    // passes take the content from index 1 upwards.
    container.insertObject(canvas, 0);
    container.insertObject(picture, 1);
}

void restoreContent(KLDocumentAnnotationsContainer &container, const QList<Object> &annotations)
{
    // Puts the same objects back at their old indexes, so the canvas is at 0 again.
    container.removeAllAnnotations();
    for (qsizetype index = 0; index < annotations.size(); ++index)
        container.insertObject(annotations.at(index), index);
}

} // namespace

platform::Error KLFlattenRequest::flattenDocument(const std::shared_ptr<KLImageDocument> &document)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    KLDocumentAnnotationsContainer *container = document ? document->annotationContainer() : nullptr;
    if (!container)
        return platform::Error::make(kDocumentErrorDomain, kDocumentContentError, QStringLiteral("The document is not loaded."));
    // Read before the old canvas goes; the new canvas takes over its colour.
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject());
    const std::optional<platform::Color> canvasColour = canvas ? canvas->canvasColor() : std::nullopt;
    // These shared pointers keep the annotations alive after the container has dropped them, which
    // is what makes restoreContent possible.
    const QList<Object> before = container->annotations();
    const QImage flat = document->documentImageOfType(KLImageDocument::kOutputDrawing);
    if (flat.isNull())
        return platform::Error::make(kDocumentErrorDomain, kDocumentContentError, QStringLiteral("The document could not be drawn."));
    document->setFlatImage(flat);
    platform::NotificationCenter::defaultCenter().post(kKLFlattenImageDocumentNotification, static_cast<const KLDocument *>(document.get()));
    const std::shared_ptr<KLUndoManager> undo = document->undoManager();
    // Nothing of this goes into the history: it is cleared, or, when the
    // save fails, stays as it was.
    if (undo)
        undo->disableUndo();
    {
        // The lock covers just the swap and is free again before the document is marked dirty and
        // saved.
        std::lock_guard lock(document->documentLock());
        replaceContent(*document, *container, flat, canvasColour);
    }
    document->documentDidBecomeDirty();
    const bool saved = KLDocumentSerializeService::sharedService()->saveDocumentSynchronously(document);
    if (!saved) {
        {
            std::lock_guard lock(document->documentLock());
            restoreContent(*container, before);
        }
        // With a flat image set, drawImage ignores the annotations, so it has to go for the
        // restored ones to show.
        document->setFlatImage({});
        document->documentDidBecomeDirty();
    }
    if (undo) {
        undo->enableUndo();
        if (saved)
            undo->removeAllActions();
    }
    // Done last, so the thumbnail shows whichever content remained.
    document->updateThumbnailImage();
    if (saved)
        return {};
    // A failed save that left no error of its own still returns one, because an empty error would
    // tell the caller it succeeded.
    const platform::Error error = document->lastSaveError();
    return error ? error : platform::Error::make(kDocumentErrorDomain, kDocumentContentError, QStringLiteral("The flattened document could not be saved."));
}
