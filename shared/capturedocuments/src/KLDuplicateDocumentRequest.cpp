/*
 * Duplicates a document by saving it, creating a second document and copying the bundle on disk.
 * makeCopy does this shared part; performRequest then adds a library row and registers the copy
 * under its key, while temporaryDuplicateDoucment only registers it as temporary. Calls to the
 * organizer and the database go through onMain, and the files are copied on the calling thread.
 */
#include "shared/capturedocuments/KLDuplicateDocumentRequest.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "shared/database/KLDatabaseInterface.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Runs on the main thread, where the organizer lives.
template<typename Work>
auto onMain(Work work)
{
    // The result is created first and then assigned, so the work must return a value of a
    // default-constructible type. Work with nothing to return therefore returns true.
    decltype(work()) result {};
    platform::dispatchMainSync([&] { result = work(); });
    return result;
}

platform::Error libraryError(int code)
{
    return platform::Error(kDocumentLibraryErrorDomain, code);
}

} // namespace

platform::Error KLDuplicateDocumentRequest::copyBundle(const KLDocument &source, const KLDocument &duplicate)
{
    // Copied under a hidden name, then moved into place in one step, so that
    // a stopped copy never looks like a document.
    const QFileInfo target(duplicate.documentPath());
    // In the target's own folder: a duplicate at /docs/Trip.x is staged as /docs/.Trip.x.copying.
    const QString staging = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".copying");
    // Clears what an earlier stopped copy may have left under this name.
    QDir(staging).removeRecursively();
    platform::Error error = platform::FileUtilities::copyItem(source.documentPath(), staging);
    if (!error)
        error = platform::FileUtilities::moveWithoutReplacing(staging, duplicate.documentPath());
    // Covers both a partial copy and a complete one that could not be moved into place.
    if (error)
        QDir(staging).removeRecursively();
    // A full disk gets its own domain and code, so callers can recognise it whichever step ran
    // into it.
    if (KLDocument::isDiskFullError(error))
        return platform::Error(kQFDiskFullErrorDomain, kQFDiskFullErrorCode);
    return error;
}

std::shared_ptr<KLDocument> KLDuplicateDocumentRequest::makeCopy(platform::Error *error)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    const std::shared_ptr<KLDocument> source
        = organizer ? onMain([&] { return organizer->documentForKey(mInputDocumentKey); }) : nullptr;
    if (!source) {
        *error = libraryError(kLibraryResultDone);
        return nullptr;
    }
    // Brings the bundle on disk up to date before it is copied. The result is not needed to go on:
    // a source that is not loaded is refused there, and its bundle is copied as it lies on disk.
    KLDocumentSerializeService::sharedService()->saveDocumentSynchronously(source);
    if (!QFileInfo(source->documentPath()).isDir()) {
        *error = libraryError(kLibraryResultDone);
        return nullptr;
    }
    const std::shared_ptr<KLDocument> duplicate
        = onMain([&] { return KLDocumentCreateAction::createDocumentUsingDocument(*source); });
    if (!duplicate) {
        *error = libraryError(kLibraryResultError);
        return nullptr;
    }
    *error = copyBundle(*source, *duplicate);
    return error->isNull() ? duplicate : nullptr;
}

platform::Result<QString> KLDuplicateDocumentRequest::performRequest()
{
    platform::Error error;
    const std::shared_ptr<KLDocument> duplicate = makeCopy(&error);
    if (!duplicate)
        return error;
    // Not null here, because makeCopy returns a duplicate only if there was an organizer.
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    QVariantMap info;
    onMain([&] {
        organizer->buildInformationFromDocument(duplicate, info);
        return true;
    });
    // Comes after the copy, which has filled the bundle with the source's files.
    duplicate->writeInfo(duplicate->documentPath());
    const int result = onMain([&] { return KLDatabaseInterface::sharedDatabaseInterface().addDocumentWithInfo(info); });
    if (!isLibraryResultSuccess(result)) {
        // Without a library row the copied bundle would be left behind with nothing pointing to
        // it.
        QDir(duplicate->documentPath()).removeRecursively();
        return libraryError(result);
    }
    const QString key = info.value(kDocumentKey).toString();
    // The key is set only once the row exists, and before the organizer is given the document.
    duplicate->setDocumentKey(key);
    onMain([&] {
        organizer->addNewDocument(duplicate);
        return true;
    });
    return key;
}

// Adds no library row and sets no key. The error of a failed copy is not passed on; the caller
// only sees a null result.
std::shared_ptr<KLDocument> KLDuplicateDocumentRequest::temporaryDuplicateDoucment()
{
    platform::Error error;
    std::shared_ptr<KLDocument> duplicate = makeCopy(&error);
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (duplicate)
        duplicate->writeInfo(duplicate->documentPath());
    if (organizer) {
        onMain([&] {
            organizer->addTemporaryDocument(duplicate);
            return true;
        });
    }
    return duplicate;
}
