/*
 * Passes annotations between the copy, cut and paste commands by way of the application's
 * pasteboard, and puts a picture on the system clipboard. The annotations are not kept in this
 * object: each query reads the pasteboard again, so it reflects what is there now.
 */
#include "app/imageeditor/KLDocumentPasteboardCache.h"

#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"
#include "shared/transfer/KLSystemClipboard.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcEditorPasteboard, "pixmosa.app.imageeditor.pasteboard")
} // namespace

KLDocumentPasteboardCache &KLDocumentPasteboardCache::sharedCache()
{
    // One instance for all commands, so that the step set by a copy is the one a paste reads.
    static KLDocumentPasteboardCache cache;
    return cache;
}

void KLDocumentPasteboardCache::storeAnnotations(const KLAnnotationObjects &annotations, const QImage &picture)
{
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    pasteboard.declareTypes({ kKelvanoCopiedAnnotationDrawObjectType }, this);
    // The whole list is stored as one entry, which copiedAnnotations reads back at index 0.
    pasteboard.setPropertyList({ QVariant::fromValue(annotations) }, kKelvanoCopiedAnnotationDrawObjectType);
    // A failure is only logged, since the annotations are already on the pasteboard by then.
    if (const platform::Error error = KLSystemClipboard::copyImageToClipboard(picture))
        qCWarning(lcEditorPasteboard).noquote() << "the copied annotations' picture is not on the clipboard:" << error.localizedDescription();
}

bool KLDocumentPasteboardCache::holdsAnnotations() const
{
    return KLPasteboard::pasteboard().holdsPropertyListForType(kKelvanoCopiedAnnotationDrawObjectType);
}

KLAnnotationObjects KLDocumentPasteboardCache::copiedAnnotations() const
{
    // With nothing stored, value(0) is an invalid variant and the result is an empty list.
    return KLPasteboard::pasteboard().propertyListForType(kKelvanoCopiedAnnotationDrawObjectType).value(0).value<KLAnnotationObjects>();
}

QStringList KLDocumentPasteboardCache::imagePaths() const
{
    QStringList paths;
    // Image files come under a type of their own, which storeAnnotations does not write.
    for (const QVariant &path : KLPasteboard::pasteboard().propertyListForType(kKelvanoImageAnnotationType))
        paths.append(path.toString());
    return paths;
}
