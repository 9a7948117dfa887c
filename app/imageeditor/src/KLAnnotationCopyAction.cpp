/*
 * Puts copies of the selected copyable annotations on the pasteboard, together with a picture of
 * the selection for an image document. The two lists are filtered separately: a blur may be among
 * the copies but is left out of the picture.
 */
#include "app/imageeditor/KLAnnotationCopyAction.h"

#include "app/imageeditor/KLDocumentPasteboardCache.h"

#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

namespace {
bool isPictured(const KLDrawableObject &annotation)
{
    return !dynamic_cast<const KLCanvasObject *>(&annotation) && !dynamic_cast<const KLBlur *>(&annotation);
}
} // namespace

bool KLAnnotationCopyAction::shouldEnable() const
{
    return !selectedWhere(isCopyable).isEmpty();
}

KLAnnotationObjects KLAnnotationCopyAction::getObjectsToBeCopied() const
{
    KLAnnotationObjects copies;
    for (const KLAnnotationObject &annotation : selectedWhere(isCopyable))
        copies.append(annotation->copyWithZone());
    return copies;
}

KLAnnotationObjects KLAnnotationCopyAction::getSelectedAnnotationsExcludeCanvasAndBlur() const
{
    return selectedWhere(isPictured);
}

void KLAnnotationCopyAction::executeAction()
{
    KLDocumentPasteboardCache &cache = KLDocumentPasteboardCache::sharedCache();
    // The next paste reads this step, so the first one lands one offset away from the originals
    // instead of on top of them.
    cache.setCacheValue(1);
    QImage picture;
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    // For another kind of document the picture stays null and the annotations are stored all the
    // same.
    if (document && document->documentMediaType() == 0)
        picture = document->createImageOfAnnotations(getSelectedAnnotationsExcludeCanvasAndBlur());
    cache.storeAnnotations(getObjectsToBeCopied(), picture);
}
