/*
 * Exports a set of documents into the folder they were dropped on. handleExportWithDestination
 * checks the folder, exportDocumentsToFolder plans a path for each image and movie, and
 * settleConflicts asks about files that are there already. Images are then written one by one on
 * the calling thread, and the movies go together to one video export. A refused folder, a drop
 * without movies and the video export's callback all end in finish, which posts the movie paths
 * and runs the completion. The object must be owned by a shared_ptr, since executeRequests calls
 * shared_from_this.
 */
#include "app/library/KLDragAndDropAction.h"

#include "KLLibraryStrings.h"

#include "app/export/KLVideoExportAction.h"

#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLExportFileNames.h"
#include "shared/export/KLExportRequest.h"
#include "shared/transfer/KLPasteboardTypes.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kDragOutFormatKey = QStringLiteral("DefaultDragOutFormat");

qint32 dragOutFormat()
{
    return qint32(KLUserDefaults::integerForKey(kDragOutFormatKey));
}

// Whether the folder lies in the library's package (a movie's import folder).
bool isInsideLibrary(const QString &folder)
{
    const QString package = KLAppInfo::packageLocation();
    // An empty location gives no prefix to test against, so the folder counts as outside.
    if (package.isEmpty())
        return false;
    const QString inner = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString outer = QDir::cleanPath(QFileInfo(package).absoluteFilePath());
    // The added slash keeps out a neighbour whose name merely starts the same: with a package
    // /a/Lib, /a/Lib/x is inside, but /a/Library is not, and neither is /a/Lib itself.
    return inner.startsWith(outer + u'/');
}

void postExportCount(bool movie)
{
    KLAnalyticsManager::sharedAnalyticsManager().postEvent(
        QStringLiteral("Export"),
        { { QStringLiteral("Drag and Drop"), movie ? QStringLiteral("Video") : QStringLiteral("Image") } });
}

} // namespace

KLDragAndDropAction::KLDragAndDropAction(Documents documents, QWidget *window)
    : mDocuments(std::move(documents)), mWindow(window)
{
}

KLDragAndDropAction::~KLDragAndDropAction() = default;

std::optional<QString> KLDragAndDropAction::folderProblem(const QString &folder)
{
    const QFileInfo info(folder);
    // Tested first, because a missing path would also fail isDir below and get the message about a
    // read-only folder.
    if (!info.exists())
        return libraryText("Drag_Out_Folder_Missing").arg(folder);
    if (!info.isDir() || !info.isWritable())
        return libraryText("Drag_Out_Folder_ReadOnly").arg(folder);
    return std::nullopt;
}

QString KLDragAndDropAction::duplicatePath(const QString &path)
{
    const QFileInfo info(path);
    // Only the last suffix is split off: "a.b.png" has the base "a.b", so the first name tried is
    // "a.b1.png".
    const QString base = info.completeBaseName();
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // The number goes straight after the base and rises until no such file exists: with shot.png
    // and shot1.png there, the result is shot2.png.
    for (qint64 number = 1;; ++number) {
        const QString candidate = info.dir().filePath(base + QString::number(number) + extension);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void KLDragAndDropAction::handleExportWithDestination(const QString &folder, std::function<void()> completion)
{
    // Stored before the folder is checked, because finish runs it on the failing route as well.
    mCompletion = std::move(completion);
    if (const std::optional<QString> problem = folderProblem(folder)) {
        KLAlertPresenter::show({ libraryText("Drag_Out_Failed_Title"), *problem, libraryText("OK"), {}, {}, true });
        finish({});
        return;
    }
    exportDocumentsToFolder(folder);
}

void KLDragAndDropAction::exportDocumentsToFolder(const QString &folder)
{
    Planned images;
    Planned movies;
    // Names are claimed for one drop only, so another export with this object starts afresh.
    mClaimedNames.clear();
    const qint32 format = dragOutFormat();
    const QString type = KLPreferenceUtility::getFileFormatForType(format);
    for (const std::shared_ptr<KLDocument> &document : std::as_const(mDocuments)) {
        // Null documents and documents of other media types are passed over without a message.
        if (document && document->documentMediaType() == kImageMediaType) {
            const QString extension = KLPreferenceUtility::getFileExtensionForType(format);
            images.append({ document, claimedPath(folder, document->documentName(), extension), type });
        } else if (document && document->documentMediaType() == kMovieMediaType) {
            if (const std::optional<QString> path = moviePath(document, folder))
                movies.append({ document, *path, type });
        }
    }
    // The images are asked about and written before the first question about a movie. The movies
    // must come last, as executeRequests ends the whole action through finish.
    writeImages(settleConflicts(images));
    executeRequests(settleConflicts(movies));
}

QString KLDragAndDropAction::claimedPath(const QString &folder, const QString &documentName, const QString &extension)
{
    // A given target name counts only for a drop of one document. Its own extension is cut off,
    // and the extension passed in is put on instead.
    const bool named = mDocuments.size() == 1 && !mTargetFileName.isEmpty();
    const QString base = KLExportFileNames::safeFileName(named ? QFileInfo(mTargetFileName).completeBaseName() : documentName);
    const QString suffix = extension.isEmpty() ? QString() : u'.' + extension;
    // Two documents of one name in one drop: the second is numbered, as the
    // first is not a file the user had.
    QString name = base + suffix;
    // Three documents named Shot with the extension png become "Shot.png", "Shot 2.png" and "Shot
    // 3.png".
    for (int number = 2; mClaimedNames.contains(name); ++number)
        name = QStringLiteral("%1 %2%3").arg(base).arg(number).arg(suffix);
    // The name stays claimed even if the user later cancels this file in settleConflicts.
    mClaimedNames.insert(name);
    return QDir(folder).filePath(name);
}

std::optional<QString> KLDragAndDropAction::moviePath(const std::shared_ptr<KLDocument> &document, const QString &folder)
{
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document);
    if (!movie)
        return std::nullopt;
    // An unedited movie that lands in the library's own package is unloaded and not exported,
    // while an edited one is exported there like anywhere else.
    if (!movie->isEdited() && isInsideLibrary(folder)) {
        if (const auto service = KLDocumentSerializeService::sharedService())
            service->unloadDocument(movie);
        return std::nullopt;
    }
    // The extension is that of the movie's own file, not the drag-out format's extension that
    // images get.
    return claimedPath(folder, document->documentName(), QFileInfo(movie->moviePath()).suffix());
}

// One question for each file that is there already, one after another; a
// file the user cancels is dropped, a duplicate takes a new name.
KLDragAndDropAction::Requests KLDragAndDropAction::settleConflicts(const Planned &planned) const
{
    Requests kept;
    for (const PlannedFile &file : planned) {
        QString path = file.path;
        if (QFileInfo::exists(path)) {
            const int answer = confirmReplacementOfFile(path);
            if (answer == kCancelAnswer)
                continue;
            if (answer == kDuplicateAnswer)
                path = duplicatePath(path);
        }
        // After a Replace answer the path is unchanged, so the request points at the existing
        // file; nothing is removed here.
        kept.append(std::make_shared<KLExportRequest>(file.document, path, file.type));
    }
    return kept;
}

int KLDragAndDropAction::confirmReplacementOfFile(const QString &path) const
{
    const int answer = KLAlertPresenter::ask({ libraryText("Replace document title"),
                                               libraryText("Replace document msg").arg(QFileInfo(path).fileName()),
                                               libraryText("Replace"), libraryText("Cancel"), libraryText("Duplicate"), true });
    // An alert closed without an answer writes nothing.
    return answer == kReplaceAnswer || answer == kDuplicateAnswer ? answer : kCancelAnswer;
}

// The pictures at once, on this thread; those that could not be written are
// told in one alert.
void KLDragAndDropAction::writeImages(const Requests &requests)
{
    QStringList failed;
    QString reason;
    for (const std::shared_ptr<KLExportRequest> &request : requests) {
        // The handler captures failed and reason by reference, so it has to run before this
        // function returns; the synchronous call is what makes that hold.
        request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &error) {
            if (!error) {
                postExportCount(false);
                return;
            }
            failed.append(QFileInfo(request->exportedFilePath()).fileName());
            // Each failure overwrites the reason: the alert names all failed files but gives the
            // last error's text.
            reason = error.localizedDescription();
        });
    }
    if (failed.isEmpty())
        return;
    KLAlertPresenter::show({ libraryText("Drag_Out_Failed_Title"),
                             libraryText("Drag_Out_Failed_Message").arg(failed.join(QStringLiteral(", ")), reason),
                             libraryText("OK"),
                             {},
                             {},
                             true });
}

void KLDragAndDropAction::executeRequests(const Requests &movies)
{
    // Without movies no callback would come, so finish is called here to run the completion.
    if (movies.isEmpty()) {
        finish({});
        return;
    }
    mExportAction = std::make_shared<KLVideoExportAction>(mWindow);
    mExportAction->setExportRequests(movies);
    // The captured shared_ptr keeps this object, and through mExportAction the export itself,
    // alive for as long as the handler exists. A result without a value is treated as no movie
    // written.
    mExportAction->handleExportWithCompletionHandler([self = shared_from_this()](const std::optional<QStringList> &paths) {
        const QStringList written = paths.value_or(QStringList());
        if (!written.isEmpty())
            postExportCount(true);
        self->finish(written);
    });
}

void KLDragAndDropAction::finish(const QStringList &moviePaths)
{
    // The list holds movies only, so pictures written earlier in the drop are not in it.
    platform::NotificationCenter::defaultCenter().post(kPasteboardDidProvidePromisedDataNotification, nullptr,
                                                       { { kPasteboardDidProvidePromisedDataLocationKey, moviePaths } });
    // The member is emptied before the call, so a second finish cannot run the same completion
    // again, and a completion that starts a new export does not have its handler wiped.
    if (std::function<void()> completion = std::exchange(mCompletion, nullptr))
        completion();
}
