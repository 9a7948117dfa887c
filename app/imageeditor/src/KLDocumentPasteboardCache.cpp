#include "app/imageeditor/KLDocumentPasteboardCache.h"

#include "platform/foundation/PropertyList.h"
#include "platform/pasteboard/Pasteboard.h"

KLDocumentPasteboardCache &KLDocumentPasteboardCache::sharedCache()
{
    static KLDocumentPasteboardCache cache;
    return cache;
}

void KLDocumentPasteboardCache::storeAnnotations(const KLAnnotationObjects &annotations, const QByteArray &pictureBytes)
{
    platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    mChangeCount = pasteboard.clearContents();
    mAnnotations = annotations;
    pasteboard.setData(QByteArray::number(annotations.size()), kKelvanoCopiedAnnotationDrawObjectType);
    if (!pictureBytes.isEmpty())
        pasteboard.setData(pictureBytes, kAnnotationPictureMimeType);
}

bool KLDocumentPasteboardCache::holdsAnnotations() const
{
    const platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    return pasteboard.changeCount() == mChangeCount && pasteboard.types().contains(kKelvanoCopiedAnnotationDrawObjectType);
}

KLAnnotationObjects KLDocumentPasteboardCache::copiedAnnotations() const
{
    return holdsAnnotations() ? mAnnotations : KLAnnotationObjects();
}

QStringList KLDocumentPasteboardCache::imagePaths() const
{
    const QByteArray data = platform::Pasteboard::generalPasteboard().dataForType(kKelvanoImageAnnotationType);
    if (data.isEmpty())
        return {};
    const platform::Result<QVariant> list = platform::PropertyList::read(data);
    return list ? list->toStringList() : QStringList();
}
