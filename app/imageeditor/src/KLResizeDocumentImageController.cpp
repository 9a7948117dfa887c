/*
 * Applies a chosen size by scaling the annotations and the canvas by the same factors. The sheet's
 * path also marks the document as changed, posts the size notification and reports to the
 * completion handler. A second path takes the size from the fields without posting or touching
 * that handler.
 */
#include "app/imageeditor/KLResizeDocumentImageController.h"

#include "KLCanvasCommandSupport.h"

#include "app/imageeditor/KLImageEditorViewController.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

QString KLResizeDocumentImageController::descriptionText() const
{
    return imageEditorString(QStringLiteral("ImageResize_Description"));
}

void KLResizeDocumentImageController::scaleDocumentToSize(KLImageDocument &document, const QSizeF &size)
{
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(document.getCanvasObject());
    const QRectF current = document.getCanvasRect();
    // The extents are divisors below, so an empty canvas is left unscaled.
    if (current.width() <= 0 || current.height() <= 0)
        return;
    const double sx = size.width() / current.width();
    const double sy = size.height() / current.height();
    const QPointF corner = current.topLeft();
    // Scales positions about the canvas's top left corner, which stays put. With the corner at
    // (10, 20) and factors 2 and 1, the point (30, 20) moves to (50, 20).
    const auto scaled = [&](const QPointF &point) {
        return corner + QPointF((point.x() - corner.x()) * sx, (point.y() - corner.y()) * sy);
    };
    // The group makes the whole resize a single undo step, so no return may slip in before it is
    // closed.
    const std::shared_ptr<KLUndoManager> undo = document.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    for (const auto &annotation : document.getAnnotationsExcludingCanvas()) {
        const QSizeF own = annotation->size();
        annotation->setSize(QSizeF(own.width() * sx, own.height() * sy));
        annotation->moveToLocation(scaled(annotation->location()));
    }
    if (canvas)
        canvas->setCanvasRect(QRectF(corner, size));
    if (undo)
        undo->endUndoGrouping();
}

void KLResizeDocumentImageController::resizeWithNewSize(const QSizeF &size)
{
    const std::shared_ptr<KLImageDocument> document = inputDocument();
    if (!document)
        return;
    scaleDocumentToSize(*document, size);
    document->documentDidBecomeDirty();
    platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateSizeNotification,
                                                       static_cast<const KLDocument *>(document.get()), {});
    // Comes last, so the completion sees the scaled document after observers have been notified.
    finishWithSize(size);
}

void KLResizeDocumentImageController::resizeDocumentWithoutUIUpdation(const std::shared_ptr<KLImageDocument> &document,
                                                                      const std::function<void(bool)> &completion)
{
    const QSizeF size = chosenSize();
    // An unchanged size still counts as a resize here, unlike in the sheet. The completion
    // receives false for a missing document or a side below 1.
    const bool resizes = document && size.width() >= 1 && size.height() >= 1;
    if (resizes) {
        scaleDocumentToSize(*document, size);
        document->documentDidBecomeDirty();
    }
    if (completion)
        completion(resizes);
}
