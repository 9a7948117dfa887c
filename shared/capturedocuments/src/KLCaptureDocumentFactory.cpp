/*
 * Makes document objects from captures and recordings and fills in their first facts. An image
 * capture goes through documentWithCanvasRect(), which sets name, date, type, size and pixels, and
 * documentOfCapture() then adds the optional details the capture carries. A recording takes its
 * names from its bundle path instead. Nothing is saved here; a caller can have the image document
 * placed through the callback it hands in.
 */
#include "shared/capturedocuments/KLCaptureDocumentFactory.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"

#include "shared/appservices/KLAppInfo.h"

#include <QFileInfo>

std::shared_ptr<KLImageDocument> KLCaptureDocumentFactory::documentWithCanvasRect(const QRectF &canvasRect,
                                                                                  const QImage &image,
                                                                                  qint32 captureSource,
                                                                                  const QString &name,
                                                                                  const Placement &place,
                                                                                  const QByteArray &encodedImage,
                                                                                  const QImage &thumbnail)
{
    // The cast is unchecked and relies on kImageMediaType yielding a KLImageDocument.
    auto document = std::static_pointer_cast<KLImageDocument>(KLDocumentCreateAction::createDocumentOfType(kImageMediaType));
    // A name taken from a capture (a web page's title, a file handed over)
    // when it can be a file name; the library names the document otherwise.
    if (KLDocumentNames::isSafeFileName(name))
        document->setDocumentName(name);
    document->setCreationDate(QDateTime::currentDateTimeUtc());
    // The callback sees the document with its creation date and any usable name, but still without
    // type, size or pixels.
    if (place)
        place(document);
    document->setDocumentType(captureSource);
    // The pixels decide the size when there are any: a canvas of 200 by 100 with an image of 400
    // by 200 gives a document of 400 by 200. The canvas size counts only for a null image.
    document->setDocumentSize(image.isNull() ? canvasRect.size() : QSizeF(image.size()));
    document->initializeDocumentMembersWithCanvasRect(canvasRect, image, encodedImage, thumbnail);
    return document;
}

std::shared_ptr<KLImageDocument> KLCaptureDocumentFactory::documentOfCapture(const KLCaptureInfo &capture,
                                                                             qint32 captureSource,
                                                                             const Placement &place)
{
    // The placement callback runs inside this call, so it cannot rely on the details set below.
    std::shared_ptr<KLImageDocument> document = documentWithCanvasRect(
        capture.canvasRect, capture.capturedImage, captureSource, capture.webDocumentName, place, capture.capturedImageData);
    // Details the capture lacks are not set, which leaves the document's own defaults in place.
    if (capture.bgColor)
        document->setBgColor(capture.bgColor);
    // A capture without a scale counts as 1.0.
    document->setDocumentScaleFactor(capture.imageScale.value_or(1.0));
    if (!capture.webArchiveData.isEmpty())
        document->setWebArchive(capture.webArchiveData);
    if (!capture.webPageName.isEmpty())
        document->setWebPageName(capture.webPageName);
    if (!capture.captureURL.isEmpty())
        document->setDocumentURL(capture.captureURL);
    if (capture.captureTag)
        document->setDocumentTags(capture.captureTag);
    if (!capture.captureDescription.isEmpty())
        document->setDocumentDescription(capture.captureDescription);
    document->setDocumentCreator(KLAppInfo::appName());
    if (!capture.captureTitle.isEmpty())
        document->setDocumentTitle(capture.captureTitle);
    return document;
}

std::shared_ptr<KLMovieDocument> KLCaptureDocumentFactory::documentOfRecording(const QString &bundlePath, qint32 captureSource)
{
    auto document = std::static_pointer_cast<KLMovieDocument>(KLDocumentCreateAction::createDocumentOfType(kMovieMediaType));
    // Only the last suffix is dropped: a bundle "Clip 1.2.ext" gives the name "Clip 1.2" and the
    // movie name "Clip 1.2.mov".
    const QString name = QFileInfo(bundlePath).completeBaseName();
    document->setDocumentName(name);
    document->setMovieName(name + QStringLiteral(".mov"));
    document->setDocumentPath(bundlePath);
    document->setDocumentType(captureSource);
    document->setDocumentCreator(KLAppInfo::appName());
    document->setDocumentDimension();
    document->documentInfo().setDocumentDuration(-1.0);
    document->setStoredIsEdited(false);
    return document;
}
