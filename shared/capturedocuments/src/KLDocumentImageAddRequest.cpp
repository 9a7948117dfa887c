/*
 * Turns a list of files into image objects of one document, placed in a staggered row from a given
 * point. A file that is itself a capture document is first rendered to a PNG in a temporary
 * folder. File reading and writing happen on the calling thread, while documents and annotations
 * are touched through hops to the main thread. The result is all or nothing: the annotation
 * handler runs only when no image failed, and otherwise the objects made so far are dropped and
 * the errors returned.
 */
#include "shared/capturedocuments/KLDocumentImageAddRequest.h"

#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"

#include <QFileInfo>

namespace {

platform::Error failedImage(const QString &path)
{
    return platform::Error(kKLDocumentImageAddErrorDomain, kKLDocumentImageAddErrorCode,
                           { { kKLDocumentImageAddFailurePathKey, path } });
}

} // namespace

KLDocumentImageAddRequest::KLDocumentImageAddRequest(QString inputDocumentKey, QStringList images,
                                                     QPointF locationInDocument, AnnotationAdder annotationAddActionHandler)
    : mInputDocumentKey(std::move(inputDocumentKey)), mImages(std::move(images)), mLocationInDocument(locationInDocument), mAnnotationAddActionHandler(std::move(annotationAddActionHandler))
{
}

// Returns an ordinary path unchanged. An empty result means failure, and performRequest turns it
// into an error for the original path.
QString KLDocumentImageAddRequest::pictureFileFor(const QString &path, const QString &temporaryFolder) const
{
    if (!KLAppInfo::isCompatibleAppExtension(QFileInfo(path).suffix()))
        return path;
    // A capture document of the library becomes a picture of all of it.
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    std::shared_ptr<KLDocument> bundle;
    if (organizer)
        platform::dispatchMainSync([&] { bundle = organizer->documentAtPath(path); });
    const auto image = std::dynamic_pointer_cast<KLImageDocument>(bundle);
    if (!image || temporaryFolder.isEmpty())
        return {};
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    // The content has to be loaded before the drawing below can be made from it.
    service->loadDocumentSynchronously(image);
    QImage picture;
    platform::dispatchMainSync([&] { picture = image->documentImageOfType(KLImageDocument::kOutputDrawing); });
    // Queued once the picture is held in a local, so the worker needn't wait. The captured
    // pointers keep the service and document alive until then.
    platform::dispatchMain([service, image] { service->unloadDocument(image); });
    const QString file = temporaryFolder + u'/' + QFileInfo(path).completeBaseName() + QStringLiteral(".png");
    // A true value from write() stands for an error, so it leads to the failure result.
    if (picture.isNull() || platform::ImageIO::write(picture, file, platform::ImageFileFormat::PNG))
        return {};
    return file;
}

KLDocumentImageAddRequest::Outcome KLDocumentImageAddRequest::performRequest(const std::function<void(double)> &progress)
{
    Outcome outcome;
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    std::shared_ptr<KLDocument> document;
    if (organizer)
        platform::dispatchMainSync([&] { document = organizer->documentForKey(mInputDocumentKey); });
    platform::Result<std::unique_ptr<QTemporaryDir>> folder
        = platform::FileUtilities::createTemporaryDirectory(QStringLiteral("pixmosa-drop"));
    // If the folder can't be created, only the capture documents fail; ordinary images don't need
    // it. The folder object stays alive through the loop, because QTemporaryDir by default deletes
    // its directory when destroyed.
    const QString temporaryFolder = folder ? folder.value()->path() : QString();
    QPointF location = mLocationInDocument;
    qsizetype handled = 0;
    // Goes from the last file to the first. With A, B and C at (100, 100), C is placed there, B at
    // (110, 90) and A at (120, 80).
    for (auto it = mImages.crbegin(); it != mImages.crend(); ++it) {
        const QString file = pictureFileFor(*it, temporaryFolder);
        const platform::Result<QImage> picture = file.isEmpty() ? platform::Result<QImage>(failedImage(*it))
                                                                : platform::ImageIO::readUpright(file);
        std::shared_ptr<KLDrawableObject> object;
        // If the target document wasn't found, no object is made and each image is listed as
        // failed.
        if (picture && document) {
            platform::dispatchMainSync([&] {
                // A document that shows its pictures from their files takes the file.
                object = document->createImageObjectWithImage(*picture, QFileInfo(file).completeBaseName(), location);
                if (!object)
                    object = document->createImageObjectWithFilePath(file, location);
            });
        }
        if (object)
            outcome.objects.append(object);
        else
            outcome.errorList.append(failedImage(*it));
        // Moves on after a failure too, as does the count, so the progress still reaches 1.
        location += QPointF(10, -10);
        ++handled;
        if (progress)
            progress(double(handled) / double(mImages.size()));
    }
    if (outcome.errorList.isEmpty() && !outcome.objects.isEmpty() && mAnnotationAddActionHandler)
        platform::dispatchMainSync([&] { mAnnotationAddActionHandler(outcome.objects); });
    // Annotations are let go on the main thread only: the last reference
    // takes its steps out of the document's undo manager.
    if (!outcome.errorList.isEmpty())
        platform::dispatchMainSync([&] { outcome.objects.clear(); });
    return outcome;
}
