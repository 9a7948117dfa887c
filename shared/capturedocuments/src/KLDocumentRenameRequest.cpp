/*
 * Renames a document on disk, in memory and in the library, or puts everything back. The bundle
 * moves first, then an image's object path is reset or a movie's recording, project and movie name
 * are changed, and the document's own name is updated last. Steps that succeed leave their
 * reversal in an Undo, which runs if a later one fails. The document's lock is held from before
 * the first change until after the completion handler returns.
 */
#include "shared/capturedocuments/KLDocumentRenameRequest.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/documents/KLOrganizerUpdates.h"

#include "platform/foundation/FileUtilities.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcRename, "pixmosa.shared.capturedocuments")

// The steps taken so far, undone newest first.
class Undo
{
public:
    void add(std::function<void()> step) { mSteps.push_back(std::move(step)); }
    void run()
    {
        // The order matters: a step may rely on paths that an older step set up, so those have to
        // be restored later.
        for (auto it = mSteps.rbegin(); it != mSteps.rend(); ++it)
            (*it)();
        // Dropping the steps makes a second run do nothing.
        mSteps.clear();
    }

private:
    std::vector<std::function<void()>> mSteps;
};

bool moveBack(const QString &from, const QString &to)
{
    const platform::Error error = platform::FileUtilities::moveWithoutReplacing(from, to);
    // A failed step back is only logged, so the remaining undo steps still run.
    if (error)
        qCWarning(lcRename) << "Undoing a rename failed:" << error.localizedDescription();
    return error.isNull();
}

// Renames the recording, the project's references to it and the library row.
bool renameMovie(KLMovieDocument &movie, const QString &oldName, const QString &newName, Undo &undo)
{
    // The document path was already switched to the new bundle, so this folder lies inside the
    // moved one.
    const QString folder = KLDocument::originalFolderPath(movie.documentPath());
    // A recording named after the document is preferred; otherwise the file the document names as
    // its movie is taken.
    const QString namedAfterDocument = folder + u'/' + oldName + kVideoFileName;
    const QString oldMoviePath = QFileInfo::exists(namedAfterDocument) ? namedAfterDocument
                                                                       : folder + u'/' + movie.movieName();
    const QString oldMovieName = movie.movieName();
    const QString newMoviePath = folder + u'/' + newName + u'.' + QFileInfo(oldMoviePath).suffix();
    // A missing recording is no failure: the names are still changed, but no file is moved and no
    // move is left to undo.
    if (QFileInfo::exists(oldMoviePath)) {
        if (platform::Error error = platform::FileUtilities::moveWithoutReplacing(oldMoviePath, newMoviePath)) {
            qCWarning(lcRename) << error.localizedDescription();
            return false;
        }
        undo.add([=] { moveBack(newMoviePath, oldMoviePath); });
    }
    // The extension is kept: with newName Trip, Demo.mp4 becomes Trip.mp4. The file's path takes
    // its extension from the file found, the stored name from the old stored name.
    const QString newMovieName = newName + u'.' + QFileInfo(oldMovieName).suffix();
    const std::shared_ptr<KLMovie> project = movie.getMovie();
    movie.setMovieName(newMovieName);
    if (project) {
        project->setMovieName(newMovieName);
        project->setMoviePath(newMoviePath);
        // The project refers to the recording relative to the bundle, so these references hold no
        // bundle name and change only with the movie's name.
        project->renameRecording(kOriginalMovieFolder + u'/' + oldMovieName, kOriginalMovieFolder + u'/' + newMovieName);
    }
    // Added before the project is written, so that a failed write is also followed by writing the
    // old names back. The movie is held by reference, which is enough because the Undo ends with
    // renameDocument.
    undo.add([&movie, project, oldMovieName, oldMoviePath, newMovieName] {
        movie.setMovieName(oldMovieName);
        if (project) {
            project->setMovieName(oldMovieName);
            project->setMoviePath(oldMoviePath);
            project->renameRecording(kOriginalMovieFolder + u'/' + newMovieName, kOriginalMovieFolder + u'/' + oldMovieName);
        }
        movie.writeProjectXml();
    });
    return movie.writeProjectXml();
}

} // namespace

void KLDocumentRenameRequest::renameDocument(const std::shared_ptr<KLDocument> &document, const QString &newName,
                                             const std::function<void(bool)> &completionHandler)
{
    // The handler is called directly, on the calling thread, and may be empty. Calls after the
    // lock below is taken happen with that lock still held.
    const auto finish = [&](bool success) {
        if (completionHandler)
            completionHandler(success);
    };
    if (!document || !KLDocumentNames::isSafeFileName(newName))
        return finish(false);
    std::lock_guard lock(document->documentLock());
    const QString oldPath = document->documentPath();
    const QString oldName = document->documentName();
    const QString newPath
        = KLDocumentNames::bundlePathInFolder(QFileInfo(oldPath).absolutePath(), newName, KLAppInfo::appExtension());
    if (newPath.isEmpty())
        return finish(false);
    // Nothing has been changed before this move, so its failure needs no undo.
    if (platform::Error error = platform::FileUtilities::moveWithoutReplacing(oldPath, newPath)) {
        qCWarning(lcRename) << error.localizedDescription();
        return finish(false);
    }
    Undo undo;
    document->setDocumentName(newName);
    document->setDocumentPath(newPath);
    // Added first and so undone last: the recording is moved back inside the bundle at newPath,
    // which must still be there at that moment.
    undo.add([=] {
        moveBack(newPath, oldPath);
        document->setDocumentName(oldName);
        document->setDocumentPath(oldPath);
    });

    bool success = true;
    // A project read for the rename is given back once everything is done (or undone).
    bool giveBack = false;
    if (auto *image = dynamic_cast<KLImageDocument *>(document.get())) {
        image->setPathToAllImageObject(KLDocument::originalFolderPath(newPath));
        undo.add([=] { image->setPathToAllImageObject(KLDocument::originalFolderPath(oldPath)); });
    } else if (auto *movie = dynamic_cast<KLMovieDocument *>(document.get())) {
        // The project is read through the service, and given back after; a
        // document without key (not in the library) is read directly.
        const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
        const QString key = document->documentKey();
        // True only when the load below adds a use that must be given back. A document already
        // loaded gets no extra use here, so unloading it would take away somebody else's. A failed
        // load counted its use as well and is given back too.
        giveBack = !key.isEmpty() && service->documentLoadState(document) != KLDocumentSerializeService::kDocumentLoaded;
        if (key.isEmpty())
            success = !movie->hasContentInMemory() ? document->loadDocument().isNull() : true;
        else if (giveBack)
            success = service->loadDocumentSynchronously(document);
        // Read after the load and before renameMovie replaces it, for the library's undo step.
        const QString oldMovieName = movie->movieName();
        success = success && renameMovie(*movie, oldName, newName, undo);
        KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
        if (success) {
            success = organizer && organizer->updateDocumentMovieName(movie->movieName(), key) == kLibraryResultDone;
            if (success)
                undo.add([=] { organizer->updateDocumentMovieName(oldMovieName, key); });
        }
    }
    // Skipped once an earlier step failed. It leaves no undo step, so the failure branch sets the
    // old name and path itself, after the files are back in place.
    success = success && document->updateDocumentName(newName, newPath);
    if (!success) {
        undo.run();
        document->updateDocumentName(oldName, oldPath);
    }
    if (giveBack)
        KLDocumentSerializeService::sharedService()->unloadDocument(document);
    finish(success);
}
