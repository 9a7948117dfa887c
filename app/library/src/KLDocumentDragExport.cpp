/*
 * Turns dragged documents into file URLs. Images are written to a new temporary folder, while
 * unedited movies are offered at the path of their own recording. The bytes of the first readable
 * PNG or JPEG are kept as well, so the drag can carry a picture besides the files.
 */
#include "app/library/KLDocumentDragExport.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLExportFileNames.h"
#include "shared/export/KLExportRequest.h"
#include "shared/transfer/KLTransferFolders.h"

#include <QFile>
#include <QFileInfo>

// mFolder must be set, which exportDocuments does before it writes any image.
QString KLDocumentDragExport::uniquePath(const QString &documentName, const QString &extension) const
{
    return mFolder->filePath(KLExportFileNames::uniqueFileName(mFolder->path(), documentName, extension));
}

QList<QUrl> KLDocumentDragExport::exportDocuments(const QList<std::shared_ptr<KLDocument>> &documents)
{
    // State from the previous drag goes first, so a failure to create the folder leaves no old
    // picture behind. Files of an earlier call should not be relied on after this.
    mFolder.reset();
    mFirstPicture.clear();
    mFirstPictureType.clear();
    QList<QUrl> files;
    platform::Result<std::unique_ptr<QTemporaryDir>> folder = KLTransferFolders::newFolder(QStringLiteral("Drag"));
    if (!folder)
        return files;
    mFolder = std::move(folder).value();
    for (const std::shared_ptr<KLDocument> &document : documents) {
        if (!document)
            continue;
        const QString path = document->documentMediaType() == kImageMediaType ? writeImage(document) : offerRecording(document);
        // Documents without a path are skipped, so the result can be shorter than the input, or
        // empty.
        if (!path.isEmpty())
            files.append(QUrl::fromLocalFile(path));
    }
    return files;
}

QString KLDocumentDragExport::writeImage(const std::shared_ptr<KLDocument> &document)
{
    const qint32 format = qint32(KLUserDefaults::integerForKey(QStringLiteral("DefaultDragOutFormat")));
    const QString type = KLPreferenceUtility::getFileFormatForType(format);
    KLExportRequest request(document, uniquePath(document->documentName(), KLPreferenceUtility::getFileExtensionForType(format)), type);
    QString written;
    // The request runs synchronously, which is what lets the callback write to a local variable
    // that is read right after.
    request.performRequestSynchronously([&](const QVariantMap &info, const platform::Error &error) {
        if (!error)
            written = info.value(kExportedFileURL).toString();
    });
    const bool imageType = type == QStringLiteral("image/png") || type == QStringLiteral("image/jpeg");
    // The type is set only after a successful open, so if one image cannot be read, the next one
    // gets its chance.
    if (!written.isEmpty() && mFirstPictureType.isEmpty() && imageType) {
        QFile file(written);
        if (file.open(QIODevice::ReadOnly)) {
            mFirstPicture = file.readAll();
            mFirstPictureType = type;
        }
    }
    return written;
}

QString KLDocumentDragExport::offerRecording(const std::shared_ptr<KLDocument> &document)
{
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document);
    // An edited movie gives an empty path and is left out of the URLs.
    if (!movie || movie->isEdited())
        return {};
    const QString recording = movie->moviePath();
    return QFileInfo::exists(recording) ? recording : QString();
}
