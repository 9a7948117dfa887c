/*
 * Pastes image files and copied annotations from the pasteboard cache into the document. Both
 * kinds use the cache's step to shift what they insert, and the step grows after each paste so
 * that repeated pastes cascade. Images are created by the active image document, while annotations
 * go through pasteObjects and come back to prepareCopy here.
 */
#include "app/imageeditor/KLAnnotationPasteAction.h"

#include "app/imageeditor/KLDocumentPasteboardCache.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/pasteboard/Pasteboard.h"

namespace {
// The top-left corner (y up) of an annotation's area without its knobs.
QPointF topLeft(const KLDrawableObject &annotation)
{
    const QRectF area = annotation.boundsWithoutSelection();
    return QPointF(area.x(), area.y() + area.height());
}
} // namespace

std::shared_ptr<KLImageDocument> KLAnnotationPasteAction::activeImageDocument() const
{
    return std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
}

bool KLAnnotationPasteAction::shouldEnable() const
{
    const KLDocumentPasteboardCache &cache = KLDocumentPasteboardCache::sharedCache();
    return cache.holdsAnnotations() || !cache.imagePaths().isEmpty();
}

void KLAnnotationPasteAction::executeAction()
{
    deselectSelection();
    KLDocumentPasteboardCache &cache = KLDocumentPasteboardCache::sharedCache();
    const int step = cache.cacheValue();
    const QStringList paths = cache.imagePaths();
    if (!paths.isEmpty())
        pasteImages(paths, step);
    pasteObjects(cache.copiedAnnotations(), step);
    // After a copy has set the step to 1, successive pastes land 1, 2 and 3 offsets away.
    cache.setCacheValue(step + 1);
}

void KLAnnotationPasteAction::pasteImages(const QStringList &paths, int step) const
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!document)
        return;
    const QRectF canvas = document->getCanvasRect();
    // The first picture is centred on the canvas apart from the cascade; the later ones are placed
    // from the picture before them.
    const QPointF centre = canvas.center() + cascadeOffset(step);
    std::optional<QPointF> previousCorner;
    for (const QString &path : paths) {
        const std::shared_ptr<KLDrawableObject> picture = document->createImageObjectWithFilePath(path, centre);
        if (!picture)
            continue;
        addAnnotations({ picture });
        if (previousCorner) {
            const QSizeF size = picture->boundsWithoutSelection().size();
            // The target is a centre, hence the half sizes. With the previous corner at (100, 200)
            // and a 40 by 20 picture it is (130, 180), so the new top-left corner is (110, 190),
            // 10 to the right and 10 below.
            picture->moveToLocation(*previousCorner + QPointF(10 + size.width() / 2, -10 - size.height() / 2));
        }
        // Read after the move, so the next picture builds on the final place of this one. A path
        // that gave no picture leaves the corner unchanged.
        previousCorner = topLeft(*picture);
    }
}

void KLAnnotationPasteAction::prepareCopy(const KLDrawableObject &source, const std::shared_ptr<KLDrawableObject> &copy) const
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!document)
        return;
    if (auto *picture = dynamic_cast<KLImageObject *>(copy.get())) {
        const auto *original = dynamic_cast<const KLImageObject *>(&source);
        // With a base image present the copy becomes type 1, so it does not arrive as a second
        // base. Without one it keeps the type of its source, or 0 if the source is no image
        // object.
        picture->setImageType(document->getbaseImage() ? 1 : (original ? original->imageType() : 0));
    }
    // The document names the copy's picture file.
    document->setImagePropertiesToAnnotation(copy);
}
