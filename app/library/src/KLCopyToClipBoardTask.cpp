/*
 * Copies documents to the clipboard as files. Unedited movies need no export and are offered by
 * the file they already have; the other documents go through the base class's export. When that
 * completes, both groups are merged, put on the pasteboard and reported to the base class, and the
 * copies are counted for analytics.
 */
#include "app/library/KLCopyToClipBoardTask.h"

#include "KLLibraryStrings.h"

#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLExportRequest.h"
#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"
#include "shared/transfer/KLSystemClipboard.h"

namespace {

const QString kDefaultClipboardExportFormat = QStringLiteral("DefaultClipboardExportFormat");

// Null stands for an unknown key, a document that is not a movie, an edited movie or an absent
// organizer. Such keys count as needing an export.
std::shared_ptr<KLMovieDocument> uneditedMovie(const QString &key)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(organizer ? organizer->documentForKey(key) : nullptr);
    return movie && !movie->isEdited() ? movie : nullptr;
}

} // namespace

// The base class receives its keys at construction, so the split has to exist before it;
// delegating to the second constructor makes that possible.
KLCopyToClipBoardTask::KLCopyToClipBoardTask(const QStringList &documentKeys)
    : KLCopyToClipBoardTask(splitDocuments(documentKeys))
{
}

// mExportedDocumentKeys holds the unedited movies, which bypass the export. The two moves take
// different members of the split, so the earlier one leaves the other intact.
KLCopyToClipBoardTask::KLCopyToClipBoardTask(Split split)
    : KLDocumentExportTask(std::move(split.toExport)), mExportedDocumentKeys(std::move(split.unedited))
{
    setExportFileFormat(qint32(KLUserDefaults::integerForKey(kDefaultClipboardExportFormat)));
}

KLCopyToClipBoardTask::Split KLCopyToClipBoardTask::splitDocuments(const QStringList &documentKeys)
{
    Split split;
    // For an image A, an unedited movie B and an edited movie C, toExport becomes A, C and
    // unedited becomes B.
    for (const QString &key : documentKeys)
        (uneditedMovie(key) ? split.unedited : split.toExport).append(key);
    return split;
}

void KLCopyToClipBoardTask::documentExportCompletedWithFilePaths(const QStringList &filePaths,
                                                                 const QList<QVariantMap> &documentInfo, qint32 mediaType,
                                                                 const platform::Error &error)
{
    QStringList files = filePaths;
    QList<QVariantMap> info = documentInfo;
    // Each key is looked up again, because the document may have been edited or removed while the
    // export ran; it is then left out.
    for (const QString &key : std::as_const(mExportedDocumentKeys)) {
        const std::shared_ptr<KLMovieDocument> movie = uneditedMovie(key);
        if (!movie)
            continue;
        files.append(movie->movieExportPath());
        info.append({ { kDocumentMediaTypeRecordKey, qint64(kMovieMediaType) },
                      { kDocumentPathRecordKey, movie->movieExportPath() },
                      { kExportSourceDocument, QVariant::fromValue(std::static_pointer_cast<KLDocument>(movie)) } });
        // A single movie makes the whole copy a movie copy, so the image type is not declared for
        // a mixed selection.
        mediaType = kMovieMediaType;
    }
    addToPasteboardWithFilePaths(files, info, mediaType);
    // The exported files now belong to the clipboard, which keeps them until the next copy.
    KLSystemClipboard::keepCopiedFilesFolder(takeTemporaryFolder());
    // The base class gets only the paths it exported itself, but the info of all copied documents.
    KLDocumentExportTask::documentExportCompletedWithFilePaths(filePaths, info, mediaType, error);
    // An error alongside exported files means a partial copy, which is told here. With no exported
    // file, no alert is shown at this point.
    if (error && !filePaths.isEmpty())
        KLAlertPresenter::show({ libraryText("Some Copy Failed Error Title"), libraryText("Some Copy Failed Error Message"), libraryText("OK"), {}, {}, true });
    postExportCount(info);
}

void KLCopyToClipBoardTask::addToPasteboardWithFilePaths(const QStringList &filePaths,
                                                         const QList<QVariantMap> &documentInfo, qint32 mediaType)
{
    const bool imagesOnly = mediaType != kMovieMediaType;
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    // Each type filled below is declared here first, and the image type only when no movie is
    // included.
    pasteboard.declareTypes(imagesOnly ? QStringList { kKelvanoImageAnnotationType, kKelvanoDocumentType }
                                       : QStringList { kKelvanoDocumentType },
                            this);
    QVariantList records;
    for (const QVariantMap &entry : documentInfo)
        records.append(entry);
    pasteboard.setPropertyList(records, kKelvanoDocumentType);
    KLSystemClipboard::writeFiles(filePaths, imagesOnly);
    if (imagesOnly)
        pasteboard.setPropertyList(QVariantList(filePaths.cbegin(), filePaths.cend()), kKelvanoImageAnnotationType);
}

void KLCopyToClipBoardTask::postExportCount(const QList<QVariantMap> &documentInfo)
{
    // One event goes out per document: two images and a movie post three.
    for (const QVariantMap &entry : documentInfo) {
        const bool movie = entry.value(kDocumentMediaTypeRecordKey).toLongLong() == kMovieMediaType;
        KLAnalyticsManager::sharedAnalyticsManager().postEvent(
            QStringLiteral("Export"), { { QStringLiteral("Copy-Paste"), movie ? QStringLiteral("Video") : QStringLiteral("Image") } });
    }
}
