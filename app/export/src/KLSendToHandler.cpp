/*
 * Hands the selected documents to another application or to the mail program. Unedited movies go
 * as the recordings they already are; other documents are first written out by an export task,
 * whose report arrives in exportDidEnd. Both ways meet in sendExportedDocuments, which sends
 * mExportedFilePaths by the kind kept in mSendToType, and then in finish, which drops the task and
 * calls the completion handler. mDirectFiles remembers which paths are the documents' own, so that
 * cleaning up after a refused hand-over deletes just the exported copies. The selection must be
 * set before a send starts.
 */
#include "app/export/KLSendToHandler.h"

#include "KLExportStrings.h"

#include "app/export/KLDocumentExportTask.h"
#include "app/export/KLSingleSignOnPublisher.h"
#include "app/publishing/KLMailClients.h"
#include "app/publishing/KLSendToAppList.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLExportErrors.h"

#include "platform/foundation/Dispatch.h"
#include "platform/system/ApplicationLauncher.h"
#include "platform/system/InstalledApplications.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kSendToExportingProgressType = 1;

// Null when there is no organizer or the key finds no document, for instance one deleted since it
// was selected; callers have to test the result.
std::shared_ptr<KLDocument> sentDocument(const QString &key)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    return organizer ? organizer->documentForKey(key) : nullptr;
}

// An empty result means "not sendable as it is": the key has no document, the document is no
// movie, or the movie was edited and its recording no longer shows what the user sees.
QString uneditedMoviePath(const QString &key)
{
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(sentDocument(key));
    return movie && !movie->isEdited() ? movie->movieExportPath() : QString();
}

// The send-to list of the documents' media: images, movies, or both.
std::shared_ptr<KLSendToAppList> sendToListForDocuments(const QStringList &keys)
{
    bool images = false;
    bool movies = false;
    for (const QString &key : keys) {
        // A key without a document counts as an image here. One image and one movie set both flags
        // and so get the mixed list.
        const auto document = sentDocument(key);
        (document && document->documentMediaType() != kImageMediaType ? movies : images) = true;
    }
    if (images && movies)
        return KLMixedSendToList::sendToAppList();
    if (images)
        return KLImageSendToAppList::sendToAppList();
    // An empty selection sets neither flag and ends here too, so the result is a list in that case
    // as well.
    return KLVideoSendToAppList::sendToAppList();
}

// The private folders of what was sent: the programs the files went to read
// them later, so they stay until this program quits.
std::vector<std::unique_ptr<QTemporaryDir>> &sentFilesFolders()
{
    // Built at the first use and destroyed at normal program exit, when a QTemporaryDir that is
    // left to remove itself deletes its folder.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    return folders;
}

} // namespace

KLSendToHandler::KLSendToHandler() = default;

KLSendToHandler::~KLSendToHandler()
{
    // The task's handlers hold weak pointers to this object, so a report that comes after the
    // destructor finds nothing to call.
    if (mExportAction)
        mExportAction->cancelExecution();
}

void KLSendToHandler::sendToAppAtIndex(qsizetype index)
{
    // The list is built again from the present selection, so the index must come from a menu made
    // for the same documents. The name is kept because attachDocumentsToApplication looks the
    // program up by it after the export.
    const std::shared_ptr<KLSendToAppList> list = sendToListForDocuments(mSelectedDocuments);
    mAppIndex = index;
    mApplicationName = list->applicationAtIndex(index);
    sendToApp(kSendToApplication, qint32(list->fileFormatForApplicationAtIndex(index)));
}

void KLSendToHandler::sendToMail()
{
    sendToApp(kSendToMail, qint32(KLUserDefaults::integerForKey(QStringLiteral("DefaultMailingFormat"))));
}

void KLSendToHandler::sendToApp(SendToType kind, qint32 format)
{
    mSendToType = kind;
    // Emptied first, because the paths of an earlier send would otherwise go out again with this
    // one.
    mDirectFiles.clear();
    QStringList toExport;
    bool onlyMovies = true;
    for (const QString &key : std::as_const(mSelectedDocuments)) {
        // An unedited movie, an edited movie and an image give one direct path and two keys to
        // export; onlyMovies ends false because of the image, and the progress bar runs to 2.
        if (const QString movie = uneditedMoviePath(key); !movie.isEmpty()) {
            mDirectFiles.append(movie);
        } else if (const auto document = sentDocument(key)) {
            // A key whose document is gone reaches neither list and is left out without a message.
            toExport.append(key);
            onlyMovies = onlyMovies && document->documentMediaType() != kImageMediaType;
        }
    }
    // With nothing to export there is no sheet and no task: the recordings go out at once, or, if
    // none was found either, the send just finishes.
    if (toExport.isEmpty()) {
        mExportedFilePaths = mDirectFiles;
        mExportedFilePaths.isEmpty() ? finish() : sendExportedDocuments();
        return;
    }
    // A lone image is exported without a Cancel button; a movie, or more than one document, can be
    // cancelled. This call creates mProgressController, so it has to come before the maximum is
    // set.
    showProgressUIForExport(onlyMovies || toExport.size() > 1);
    mProgressController->setMaxValue(double(toExport.size()));
    mExportAction = std::make_shared<KLDocumentExportTask>(toExport);
    mExportAction->setExportFileFormat(format);
    const std::weak_ptr<KLSendToHandler> weak = weak_from_this();
    const double count = double(toExport.size());
    // The task's progress is scaled by the number of documents to match the bar's maximum: 0.5 of
    // 4 documents puts the bar at 2.
    mExportAction->setProgressHandler([weak, count](double progress) {
        if (const auto self = weak.lock(); self && self->mProgressController)
            self->mProgressController->setCurrentValue(progress * count);
    });
    // The delay also lets exportDidEnd release the task, which must not be destroyed while it is
    // still inside its own completion call.
    mExportAction->setCompletionHandler(
        [weak](bool success, const QStringList &paths, const QStringList &keys, const platform::Error &error) {
            // After the export's own report has returned.
            platform::dispatchMain([weak, success, paths, keys, error] {
                if (const auto self = weak.lock())
                    self->exportDidEnd(success, paths, keys, error);
            });
        });
    // Started last, when both handlers are in place, so that no report can be missed.
    mExportAction->executeAction();
}

void KLSendToHandler::showProgressUIForExport(bool cancellable)
{
    mProgressController = std::make_unique<KLProgressUIController>();
    mProgressController->setProgressType(kSendToExportingProgressType);
    mProgressController->setMinValue(0);
    mProgressController->setCurrentValue(0);
    mProgressController->setCancellable(cancellable);
    const std::weak_ptr<KLSendToHandler> weak = weak_from_this();
    // Cancelling only asks the task to stop; the sheet is closed and the send finished when the
    // task reports its end to exportDidEnd. The sheet is opened before the task is made, hence the
    // test of mExportAction.
    mProgressController->beginProgressSheetModalForWindow(mBaseWindow, [weak](bool cancelled) {
        const auto self = weak.lock();
        if (cancelled && self && self->mExportAction)
            self->mExportAction->cancelExecution();
    });
}

void KLSendToHandler::closeProgress()
{
    if (mProgressController)
        mProgressController->endProgressSheet();
}

void KLSendToHandler::exportDidEnd(bool success, const QStringList &paths, const QStringList &keys,
                                   const platform::Error &error)
{
    // The sheet goes first, so that an alert below does not appear behind or on top of it.
    closeProgress();
    // Counted before the outcome is looked at, so the keys the task reports are posted even if the
    // user then decides not to send.
    postExportCount(keys);
    // The folder must leave the task before the task is released, or it would be destroyed with it
    // while the receiving program still needs the files.
    if (std::unique_ptr<QTemporaryDir> folder = mExportAction->takeTemporaryFolder())
        sentFilesFolders().push_back(std::move(folder));
    mExportAction.reset();
    // Recordings come before exported files, so the order can differ from that of the selection.
    mExportedFilePaths = mDirectFiles + paths;
    // A failed export sends nothing at all, not even the recordings that needed no export. A
    // cancel by the user ends the same way but shows no alert.
    if (!success) {
        mExportedFilePaths.clear();
        const bool cancelled = error.domain() == kKLDocumentExportErrorDomain && error.code() == kKLDocumentExportCancelledErrorCode;
        if (!cancelled)
            KLAlertPresenter::ask({ QString(), exportString(KLExportErrors::isDiskFull(error) ? QStringLiteral("DiskFullErrorMessage") : QStringLiteral("Send To Error Message")), exportString(QStringLiteral("OK")), {}, {}, true });
        finish();
        return;
    }
    // Success together with an error means that some documents failed and others were written.
    // Answer 0 is the first button, Continue; any other answer empties the path list, which leads
    // to finish below.
    if (error) {
        const int answer = KLAlertPresenter::ask({ exportString(QStringLiteral("Some Send to Failed Error Title")),
                                                   exportString(QStringLiteral("Some Send to Failed Error Message")),
                                                   exportString(QStringLiteral("CONTINUE")),
                                                   exportString(QStringLiteral("CANCEL")),
                                                   {},
                                                   true });
        if (answer != 0)
            removeExportedFiles();
    }
    // Nothing written (cancelled before the first file) or the user stopped.
    mExportedFilePaths.isEmpty() ? finish() : sendExportedDocuments();
}

void KLSendToHandler::sendExportedDocuments()
{
    if (mSendToType == kSendToMail)
        sendToMailProgram();
    else
        attachDocumentsToApplication();
    // Runs after a refused hand-over as well; the user has been told by then, and the completion
    // handler does not learn the outcome.
    finish();
}

void KLSendToHandler::attachDocumentsToApplication()
{
    const QList<platform::InstalledApplication> installed = platform::InstalledApplications::applications();
    const auto application = std::find_if(installed.cbegin(), installed.cend(), [this](const platform::InstalledApplication &entry) {
        // An empty name matches no program, even if an entry has no name itself. Of several
        // entries with the same name the first is taken.
        return !mApplicationName.isEmpty() && entry.name == mApplicationName;
    });
    // A program that is not installed and one that fails to open the files both end as an error
    // here, so both get the same alert and clean-up.
    const platform::Error error = application == installed.cend()
        ? platform::Error(platform::kApplicationLauncherErrorDomain, platform::kApplicationLauncherEntryNotFound)
        : platform::ApplicationLauncher::openFiles(application->desktopId, mExportedFilePaths);
    if (error) {
        presentError(QStringLiteral("APPLICATION_NOT_FOUND_TITLE"), exportString(QStringLiteral("APPLICATION_NOT_FOUND_MSG")).arg(mApplicationName));
        removeExportedFiles();
    }
}

void KLSendToHandler::sendToMailProgram()
{
    const QVariantMap request { { kShareFilePathsKey, mExportedFilePaths }, { kShareDocumentKeysKey, mSelectedDocuments } };
    // The returned error is true on failure. No completion is passed because shareItems has done
    // its work when it returns.
    if (KLSingleSignOnPublisher().shareItems(request, KLSingleSignOnPublisher::kComposeEmailService, {})) {
        // The name is empty when the choice names no particular program; the message then speaks
        // of the desktop's mail program instead.
        const QString client = KLMailClients::name(KLMailClients::chosenClient());
        presentError(QStringLiteral("MAIL_NOT_INSTALLED_TITLE"),
                     client.isEmpty() ? exportString(QStringLiteral("DESKTOP_MAIL_PROGRAM_NOT_SET_UPMESSAGE"))
                                      : exportString(QStringLiteral("GENERIC_MAIL_CLIENT_NOT_INSTALLEDMESSAGE")).arg(client, client));
        removeExportedFiles();
    }
}

void KLSendToHandler::postExportCount(const QStringList &keys) const
{
    // One event for each document. A movie sent to a program named Viewer posts "Send To" with
    // "Viewer-Video", an image sent by mail posts "Mail" with "Mail-Image". A document no longer
    // found counts as an image.
    for (const QString &key : keys) {
        const auto document = sentDocument(key);
        const QString suffix = document && document->documentMediaType() != kImageMediaType ? QStringLiteral("-Video") : QStringLiteral("-Image");
        const bool mail = mSendToType == kSendToMail;
        const QString property = mail ? QStringLiteral("Mail") : QStringLiteral("Send To");
        const QString value = (mail ? QStringLiteral("Mail") : mApplicationName) + suffix;
        KLAnalyticsManager::sharedAnalyticsManager().postEvent(QStringLiteral("Export"), QVariantMap { { property, value } });
    }
}

void KLSendToHandler::removeExportedFiles()
{
    // The recordings handed over as they are belong to their documents.
    for (const QString &path : std::as_const(mExportedFilePaths)) {
        if (!mDirectFiles.contains(path))
            QFile::remove(path);
    }
    // The empty list also tells exportDidEnd that nothing is left to send.
    mExportedFilePaths.clear();
}

void KLSendToHandler::presentError(const QString &titleKey, const QString &message)
{
    KLAlertPresenter::show({ exportString(titleKey), message, exportString(QStringLiteral("OK")), {}, {}, true });
}

void KLSendToHandler::finish()
{
    mExportAction.reset();
    // The handler is taken out of the member before it is called, so a second finish does nothing
    // and the handler may set a new one. No member is touched after the call, which may release
    // this object.
    if (std::function<void()> completion = std::exchange(mCompletionHandler, nullptr))
        completion();
}
