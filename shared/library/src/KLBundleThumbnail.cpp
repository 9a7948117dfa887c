#include "shared/library/KLBundleThumbnail.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLImageQuicklookDocument.h"

#include <QImage>

bool KLBundleThumbnail::updateThumbnailAtPath(const QString &documentPath)
{
    const auto document = std::make_shared<KLImageQuicklookDocument>();
    document->readSummary(documentPath);
    // A recording's thumbnail is a frame of its movie.
    if (document->documentMediaType() != kImageMediaType)
        return false;
    // A load that stood in the picture for the description draws no more
    // than that picture: the thumbnail there is the better one.
    if (document->loadDocument() || document->loadNotice() || document->isReadOnly())
        return false;
    const QImage thumbnail = document->thumbnailCgImage();
    if (thumbnail.isNull())
        return false;
    document->setThumbnail(thumbnail);
    return document->createFolderAndWriteImage(thumbnail, documentPath, kThumbnailImageFolder);
}
