/*
 * Runs one export command from the choice of documents to the completion. Several documents get a
 * folder dialog, one image a save dialog with format and size choices, and one movie either a
 * plain copy or, when edited, the video export handler. The dialogs are window modal and return at
 * once, so the work goes on in their finished slots, and from there in export tasks or queued
 * requests that report back later. The dialog, the chosen path and format and the resize
 * controller are members that carry state between these steps. The ends of a command meet in
 * finish(), which runs the completion.
 */
#include "app/export/KLDocumentExportAction.h"

#include "KLExportStrings.h"

#include "app/export/KLDocumentExportTask.h"
#include "app/export/KLFileFormatsOptions.h"
#include "app/export/KLVideoExportHandler.h"
#include "app/imageeditor/KLResizeDocumentImageController.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestOperation.h"

#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLDuplicateDocumentRequest.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLExportErrors.h"
#include "shared/export/KLExportRequest.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/ui/KLApplication.h"
#include "shared/ui/KLWindowPool.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/OperationQueue.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QStandardPaths>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kWriteErrorDelay { 100 };
// Room for the folder's files above the options.
constexpr QSize kPanelSize(760, 560);

// Keys the organizer has no document for are skipped, so the list can be shorter than the
// selection, or empty when there is no organizer.
QList<KLDocumentExportAction::Document> selectedDocuments()
{
    QList<KLDocumentExportAction::Document> documents;
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (!organizer)
        return documents;
    for (const QString &key : KLEngine::sharedEngine().selectedDocuments())
        if (const KLDocumentExportAction::Document document = organizer->documentForKey(key))
            documents.append(document);
    return documents;
}

// For "png" the filter reads "PNG (*.png)", and a name typed without a suffix gets ".png".
void setAllowedExtension(QFileDialog &panel, const QString &extension)
{
    panel.setNameFilters({ QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension) });
    panel.setDefaultSuffix(extension);
}

// A duplicate made for the export goes from the disk and from the organizer's list.
void discardDuplicate(const KLDocumentExportAction::Document &duplicate)
{
    // Callers pass null when no duplicate was made. Anything else loses its folder on the disk, so
    // only a temporary duplicate may come here, not the document the user selected.
    if (!duplicate)
        return;
    KLDocumentSerializeService::sharedService()->unloadDocument(duplicate);
    QDir(duplicate->documentPath()).removeRecursively();
    // The list is changed only when the organizer is a KLOrganizerHandler; a null organizer makes
    // the cast null too.
    if (auto *handler = dynamic_cast<KLOrganizerHandler *>(KLOrganizerDocuments::sharedOrganizer()))
        handler->deleteDocumentFromList(duplicate);
}

void showAlert(const QString &title, const QString &text)
{
    KLAlertPresenter::show({ title, text, exportString(QStringLiteral("OK")), {}, {}, true });
}

} // namespace

// Asks for the reports of success and of failure, the two ends of a copied movie; each of them
// calls finish().
KLDocumentExportAction::KLDocumentExportAction(QWidget *window)
    : QFRequestDelegate(kPerformReport | kErrorReport), mWindow(window)
{
}

// The dialogs' slots hold a bare pointer to this action and have the panel as their context, so
// the panel must not outlive it. The resize controller was given a view inside the panel and is
// released first.
KLDocumentExportAction::~KLDocumentExportAction()
{
    mResizeImageController.reset();
    delete mSavePanel;
}

// The given window may be gone by the time a dialog opens; the main window then takes its place.
// With neither, the result is null and the dialog has no parent.
QWidget *KLDocumentExportAction::window() const
{
    return mWindow ? mWindow.data() : appWindow();
}

QWidget *KLDocumentExportAction::appWindow()
{
    const KLApplication *application = KLApplication::sharedApplication();
    return application ? application->mainWindow() : nullptr;
}

// The command is enabled exactly when handleExportWithSender would find a document for the same
// sender; the mode plays no part in it.
bool KLDocumentExportAction::shouldEnableForExportMode(quint64, qint32 sender)
{
    return !targetDocuments(sender).isEmpty();
}

// In the edit layout the menu exports the document being edited, while other senders export the
// selection. Without a layout service the organizer layout is assumed, and a layout other than
// these two yields nothing, which also disables the command.
QList<KLDocumentExportAction::Document> KLDocumentExportAction::targetDocuments(qint32 sender)
{
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
    switch (layout ? layout->activeLayout() : qint32(KLMainLayout::kOrganizerLayout)) {
    case KLMainLayout::kOrganizerLayout:
        return selectedDocuments();
    case KLMainLayout::kEditLayout:
        if (sender != kMenuSender)
            return selectedDocuments();
        if (const Document active = KLEngine::sharedEngine().activeDocument())
            return { active };
        return {};
    default:
        return {};
    }
}

void KLDocumentExportAction::handleExportWithSender(qint32 sender, std::function<void()> completion)
{
    mSender = sender;
    // Stored before anything can end the command, as finish() is reached at once when there is no
    // document.
    mCompletion = std::move(completion);
    const QList<Document> documents = targetDocuments(sender);
    if (documents.size() > 1) {
        openFolderPanel(documents);
        return;
    }
    // For an empty list value(0) gives a null document, so the command ends without a dialog but
    // still runs its completion.
    mTargetDocument = documents.value(0);
    if (!mTargetDocument) {
        finish();
        return;
    }
    // Everything that is not an image takes the movie path, which checks for itself that the
    // document is a movie.
    if (mTargetDocument->documentMediaType() == kImageMediaType)
        openImagePanel(std::dynamic_pointer_cast<KLImageDocument>(mTargetDocument));
    else
        exportVideoWithShowFormats(mTargetDocument);
}

QFileDialog *KLDocumentExportAction::savePanel() const
{
    return mSavePanel;
}

QComboBox *KLDocumentExportAction::fileFormatsForSavePanel() const
{
    return mFileFormatsViewForSavePanel ? mFileFormatsViewForSavePanel->fileFormatsForSavePanel() : nullptr;
}

// The remembered folder counts only while it still exists; after it was removed the dialog starts
// in the documents folder, or in the home folder if that is missing as well.
QString KLDocumentExportAction::savePanelFolder()
{
    const QString stored = KLUserDefaults::stringForKey(kSaveAsPanelDirectory);
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QFileDialog *KLDocumentExportAction::exportPanel(QWidget *parent)
{
    auto *panel = new QFileDialog(parent);
    // Qt's own dialog is needed: the format options are put into its grid layout and its type
    // pop-up is found by object name, neither of which a native dialog would offer.
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    const QString title = exportString(QStringLiteral("Export"));
    panel->setWindowTitle(title);
    panel->setLabelText(QFileDialog::FileName, title + u':');
    panel->setLabelText(QFileDialog::Accept, title);
    // The file's type is the format's: no second pop-up for it.
    for (const char *name : { "fileTypeCombo", "fileTypeLabel" }) {
        if (QWidget *typeChoice = panel->findChild<QWidget *>(QString::fromLatin1(name)))
            typeChoice->hide();
    }
    // Widens each side only where the hint is smaller: a hint of 700 x 600 becomes 760 x 600.
    panel->resize(panel->sizeHint().expandedTo(kPanelSize));
    return panel;
}

// --- Images ---------------------------------------------------------------------------------------------------

void KLDocumentExportAction::openImagePanel(const std::shared_ptr<KLImageDocument> &document)
{
    if (!document) {
        finish();
        return;
    }
    QFileDialog *panel = exportPanel(window());
    if (mExportMode == kSaveAsMode) {
        panel->setWindowTitle(exportString(QStringLiteral("Save As")));
        panel->setLabelText(QFileDialog::Accept, QFileDialog::tr("&Save"));
    }
    panel->setObjectName(QStringLiteral("KLExportSavePanel"));
    mSavePanel = panel;
    // The options come first because the resize controller is shown inside their view. The change
    // signal is connected further down, so setting the stored format here does not reach
    // fileFormatTypeChanged() while there is no resize controller yet.
    const int format = addFormatOptions(*panel);
    mResizeImageController = std::make_unique<KLResizeDocumentImageController>(document);
    // The document format offers no resizing, so the size fields are added only for the others;
    // fileFormatTypeChanged() adds them later if the user switches away from it.
    if (format != kDocumentFormatIndex)
        mResizeImageController->displayResizeOptionsForView(mFileFormatsViewForSavePanel);
    panel->setDirectory(savePanelFolder());
    setAllowedExtension(*panel, KLPreferenceUtility::getFileExtensionForType(format));
    panel->selectFile(document->documentName());
    QObject::connect(fileFormatsForSavePanel(), &QComboBox::currentIndexChanged, panel,
                     [this](int index) { fileFormatTypeChanged(index); });
    QObject::connect(panel, &QDialog::finished, panel, [this](int response) { savePanelDidEnd(response); });
    panel->setWindowModality(Qt::WindowModal);
    // Returns immediately; savePanelDidEnd() carries on when the dialog is closed, either way.
    panel->open();
}

// The format pop-up below the dialog's fields, at the format of the last export.
int KLDocumentExportAction::addFormatOptions(QFileDialog &panel)
{
    mFileFormatsViewForSavePanel = new KLFileFormatsOptions(&panel);
    // The first free row below the dialog's own, across all its columns.
    if (auto *grid = qobject_cast<QGridLayout *>(panel.layout()))
        grid->addWidget(mFileFormatsViewForSavePanel, grid->rowCount(), 0, 1, grid->columnCount());
    const qint64 stored = KLUserDefaults::integerForKey(kDefaultFileFormat);
    // A stored value outside 0 to kDocumentFormatIndex falls back to the first format, so -1
    // becomes 0. The range is tested on the 64-bit value, before the cast could cut it short.
    const int format = stored >= 0 && stored <= kDocumentFormatIndex ? int(stored) : 0;
    fileFormatsForSavePanel()->setCurrentIndex(format);
    return format;
}

// Several captures go into one folder, side by side, each under its own name
// made unique there.
void KLDocumentExportAction::openFolderPanel(const QList<Document> &documents)
{
    QFileDialog *panel = exportPanel(window());
    panel->setObjectName(QStringLiteral("KLExportFolderPanel"));
    // Undoes the save mode set by exportPanel(): here an existing folder is picked and no file
    // name is asked for. The accept label is set again after the change of mode.
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setLabelText(QFileDialog::Accept, exportString(QStringLiteral("Export")));
    mSavePanel = panel;
    addFormatOptions(*panel);
    panel->setDirectory(savePanelFolder());
    // The documents are captured by value, so the export takes those the command started with even
    // if the selection changes while the dialog is open.
    QObject::connect(panel, &QDialog::finished, panel,
                     [this, documents](int response) { folderPanelDidEnd(documents, response); });
    panel->setWindowModality(Qt::WindowModal);
    panel->open();
}

void KLDocumentExportAction::folderPanelDidEnd(const QList<Document> &documents, int response)
{
    QFileDialog *panel = mSavePanel;
    if (!panel)
        return;
    const QString folder = response == QDialog::Accepted ? panel->selectedFiles().value(0) : QString();
    // Here the chosen folder itself is remembered, not its parent as for a single file. A
    // cancelled dialog still stores the folder the user had browsed to.
    KLUserDefaults::setObject(folder.isEmpty() ? panel->directory().absolutePath() : folder, kSaveAsPanelDirectory);
    mChosenFormat = fileFormatsForSavePanel()->currentIndex();
    panel->deleteLater();
    if (folder.isEmpty()) {
        finish();
        return;
    }
    // Reached only after a folder was accepted, so cancelling leaves the default format as it was.
    KLUserDefaults::setInteger(mChosenFormat, kDefaultFileFormat);
    if (refusesUnwritableFolder(folder, nullptr))
        return;
    QStringList keys;
    for (const Document &document : documents)
        keys.append(document->documentKey());
    // The empty file name leaves the naming to the task, and nothing is replaced, because the user
    // confirmed no particular file.
    runExportTask(keys, folder, QString(), false, nullptr);
}

void KLDocumentExportAction::fileFormatTypeChanged(int index)
{
    if (!mSavePanel)
        return;
    // The filter and suffix follow the format at once, so the dialog lists the files of the new
    // type and completes the typed name with its extension.
    setAllowedExtension(*mSavePanel, KLPreferenceUtility::getFileExtensionForType(index));
    if (index == kDocumentFormatIndex) {
        mResizeImageController->hideDimensionsView(true);
        return;
    }
    mResizeImageController->displayResizeOptionsForView(mFileFormatsViewForSavePanel);
    mResizeImageController->hideDimensionsView(false);
}

void KLDocumentExportAction::savePanelDidEnd(int response)
{
    QFileDialog *panel = mSavePanel;
    if (!panel)
        return;
    const QString chosen = response == QDialog::Accepted ? panel->selectedFiles().value(0) : QString();
    // The folder the file went to, or the one the dialog was left in.
    KLUserDefaults::setObject(chosen.isEmpty() ? panel->directory().absolutePath() : QFileInfo(chosen).absolutePath(),
                              kSaveAsPanelDirectory);
    mResizeImageController->hideDimensionsView(true);
    const int format = fileFormatsForSavePanel()->currentIndex();
    // A size typed before switching to the document format is ignored. The controller is kept
    // beyond this point, since exportFromResizedDuplicate() still applies the size through it.
    const bool resize = format != kDocumentFormatIndex && mResizeImageController->didUserUpdateSize();
    panel->deleteLater();
    if (chosen.isEmpty()) {
        finish();
        return;
    }
    // The format becomes the default only when a file was chosen, whereas the folder above is
    // remembered after Cancel too.
    KLUserDefaults::setInteger(format, kDefaultFileFormat);
    mChosenPath = chosen;
    mChosenFormat = format;
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(mTargetDocument);
    if (resize && document)
        exportFromResizedDuplicate(document);
    else
        exportImage(mTargetDocument, nullptr);
}

// Applies the new size to a temporary duplicate so that the user's document keeps its own. If the
// duplicate cannot be made or loaded, it is discarded and the original is exported at its present
// size.
void KLDocumentExportAction::exportFromResizedDuplicate(const std::shared_ptr<KLImageDocument> &document)
{
    KLDuplicateDocumentRequest request(document->documentKey());
    const auto duplicate = std::dynamic_pointer_cast<KLImageDocument>(request.temporaryDuplicateDoucment());
    if (!duplicate || !KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(duplicate)) {
        discardDuplicate(duplicate);
        exportImage(document, nullptr);
        return;
    }
    mResizeImageController->resizeDocumentWithoutUIUpdation(duplicate, [this, document, duplicate](bool resized) {
        // The export task is handed a document key, not this object, so the resized image is saved
        // before the export starts.
        if (resized)
            KLDocumentSerializeService::sharedService()->saveDocumentSynchronously(duplicate);
        // Even when the resize did not happen and the original is exported, the duplicate is
        // passed along so that it is discarded at the end.
        exportImage(resized ? Document(duplicate) : Document(document), duplicate);
    });
}

void KLDocumentExportAction::exportImage(const Document &document, const Document &duplicate)
{
    const QFileInfo chosen(mChosenPath);
    const QString folder = chosen.absolutePath();
    if (refusesUnwritableFolder(folder, duplicate))
        return;
    const QString extension = KLPreferenceUtility::getFileExtensionForType(mChosenFormat);
    // The format decides the extension, whatever was typed: "shot.jpeg" with a format whose
    // extension is "png" becomes "shot.png". Only the last suffix is exchanged, so "a.b.jpeg"
    // becomes "a.b.png".
    const QString finalPath = QDir(folder).filePath(chosen.completeBaseName() + u'.' + extension);
    // The dialog asked before it let the user choose a file that is there.
    const bool replaces = finalPath == chosen.absoluteFilePath() && QFileInfo::exists(finalPath);
    // The name comes from the chosen path, so a resized duplicate's own name does not show up in
    // the exported file.
    runExportTask({ document->documentKey() }, folder, chosen.completeBaseName(), replaces, duplicate);
}

// A folder the user cannot write to is said so, a little later, and ends the command.
bool KLDocumentExportAction::refusesUnwritableFolder(const QString &folder, const Document &duplicate)
{
    // In a sandbox the folder is not tested and the export goes ahead. A result of true means that
    // the duplicate is discarded and finish() is already scheduled, so the caller must return
    // without calling it.
    if (KLValue::isSandboxed() || platform::FileUtilities::isWritableByUser(folder))
        return false;
    discardDuplicate(duplicate);
    platform::dispatchAfter(kWriteErrorDelay, [weak = weak_from_this()] {
        if (const std::shared_ptr<KLDocumentExportAction> self = weak.lock()) {
            self->putupWriteErrorMsg();
            self->finish();
        }
    });
    return true;
}

void KLDocumentExportAction::runExportTask(const QStringList &documentKeys, const QString &folder, const QString &fileName,
                                           bool replaces, const Document &duplicate)
{
    mImageExportHandler = std::make_shared<KLDocumentExportTask>(documentKeys);
    mImageExportHandler->setExportFileFormat(mChosenFormat);
    mImageExportHandler->setDestinationFolder(folder);
    mImageExportHandler->setDestinationFileName(fileName);
    mImageExportHandler->setReplacesChosenFile(replaces);
    // This action owns the task and the task owns the handler, so a strong pointer here would keep
    // both alive in a circle. If the action is gone when the task ends, the duplicate is still
    // removed.
    mImageExportHandler->setCompletionHandler(
        [weak = weak_from_this(), duplicate](bool success, const QStringList &, const QStringList &, const platform::Error &error) {
            if (const std::shared_ptr<KLDocumentExportAction> self = weak.lock())
                self->taskDidEnd(success, error, duplicate);
            else
                discardDuplicate(duplicate);
        });
    mImageExportHandler->executeAction();
}

void KLDocumentExportAction::taskDidEnd(bool success, const platform::Error &error, const Document &duplicate)
{
    discardDuplicate(duplicate);
    // Its owner keeps the command: work left for the main thread when the
    // program ends holds none of its windows.
    platform::dispatchMain([weak = weak_from_this(), success, error] {
        const std::shared_ptr<KLDocumentExportAction> self = weak.lock();
        if (!self)
            return;
        // Done a turn later because taskDidEnd() is called from the task's own handler; releasing
        // the task there could destroy it while it is still running. One event is posted for the
        // whole command, so a folder export of five captures counts once.
        self->mImageExportHandler.reset();
        if (success)
            postExportCount(0);
        else
            self->showExportFailure(error);
        self->finish();
    });
}

void KLDocumentExportAction::showExportFailure(const platform::Error &error)
{
    const QString message = exportString(KLExportErrors::isDiskFull(error) ? QStringLiteral("DiskFullErrorMessage")
                                                                           : QStringLiteral("Copy_Error_Message"));
    // The reason follows the general message after a blank line; without one the message stands
    // alone.
    const QString detail = error.localizedDescription();
    showAlert(QString(), detail.isEmpty() ? message : message + QStringLiteral("\n\n") + detail);
}

void KLDocumentExportAction::putupWriteErrorMsg()
{
    showAlert(exportString(QStringLiteral("FOLDER_IS_WRITE_PROTECTED_ERROR_STRING_WHILE_RENAME")),
              exportString(QStringLiteral("FOLDER_IS_WRITE_PROTECTED_ERROR_STRING_WHILE_RENAME_MSG")));
}

void KLDocumentExportAction::postExportCount(int kind)
{
    // A kind other than 0 or 1 posts the event with no segmentation.
    QVariantMap segmentation;
    if (kind == 0)
        segmentation.insert(QStringLiteral("Export Action"), QStringLiteral("Image"));
    else if (kind == 1)
        segmentation.insert(QStringLiteral("Export Action"), QStringLiteral("Video"));
    KLAnalyticsManager::sharedAnalyticsManager().postEvent(QStringLiteral("Export"), segmentation);
}

// --- Movies -----------------------------------------------------------------------------------------------------

void KLDocumentExportAction::exportVideoWithShowFormats(const Document &document)
{
    // The window pool stays paused while the movie is examined. The results are kept in flags and
    // acted on after it resumes, so no early return may be put between the two calls.
    KLWindowPool::sharedWindowPool().setPaused(true);
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document);
    // Missing media is told in preference to a missing file. A document that is no movie counts as
    // a missing file, and isEdited() is asked only when both checks passed.
    const bool missingMedia = movie && movie->hasMissingAsset();
    const bool missingFile = !movie || !QFileInfo(movie->moviePath()).isFile();
    const bool edited = !missingMedia && !missingFile && movie->isEdited();
    KLWindowPool::sharedWindowPool().setPaused(false);
    if (missingMedia) {
        showMissingMediaAlert();
    } else if (missingFile) {
        showAlert(QString(), exportString(QStringLiteral("File_missing_error")));
    } else if (edited) {
        openVideoExportHandler(movie);
        return;
    } else {
        openMovieCopyPanel(movie);
        return;
    }
    // Only the two alert cases get here; the two panels end the command themselves later.
    finish();
}

void KLDocumentExportAction::showMissingMediaAlert()
{
    showAlert(exportString(QStringLiteral("ExportVideoErrorTitle")), exportString(QStringLiteral("Media_missing_message")));
}

// An edited movie is rendered from its project, which stays loaded until the
// export is over.
void KLDocumentExportAction::openVideoExportHandler(const std::shared_ptr<KLMovieDocument> &movie)
{
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    const std::shared_ptr<KLMovie> project = service->loadDocumentSynchronously(movie) ? movie->getMovie() : nullptr;
    // The player is prepared before the time manager and the media error are read. A null project
    // leaves the manager null, so the condition below stops before it would use the project.
    if (project)
        project->preparePlayer();
    const std::shared_ptr<KLMovieTimeManager> manager = project ? project->timeManager() : nullptr;
    if (!manager || project->missingMediaError()) {
        service->unloadDocument(movie);
        showMissingMediaAlert();
        finish();
        return;
    }
    mExportHandler = std::make_shared<KLVideoExportHandler>();
    mExportHandler->setBaseWindow(window());
    mExportHandler->setSourceDocument(movie);
    mExportHandler->setMovieName(movie->documentName());
    mExportHandler->setTimeManager(manager);
    mExportHandler->setShowFormats(true);
    mExportHandler->exportVideoWithCompletionHandler([weak = weak_from_this(), movie](qint64 result) {
        // The handler is let go after it has told its result.
        platform::dispatchMain([weak, movie, result] {
            // The unload and the count do not depend on this action: the captured movie keeps the
            // document alive, and both happen even if the action has gone in the meantime.
            KLDocumentSerializeService::sharedService()->unloadDocument(movie);
            if (result == KLVideoExportHandler::kExported)
                postExportCount(1);
            if (const std::shared_ptr<KLDocumentExportAction> self = weak.lock()) {
                self->mExportHandler.reset();
                self->finish();
            }
        });
    });
}

// An unedited movie leaves as a copy of its recording.
void KLDocumentExportAction::openMovieCopyPanel(const std::shared_ptr<KLMovieDocument> &movie)
{
    QFileDialog *panel = exportPanel(window());
    panel->setObjectName(QStringLiteral("KLMovieExportPanel"));
    mSavePanel = panel;
    panel->setDirectory(savePanelFolder());
    // The copy keeps the recording's own extension, as its content is not converted.
    const QString extension = QFileInfo(movie->moviePath()).suffix();
    setAllowedExtension(*panel, extension);
    panel->selectFile(movie->documentName() + u'.' + extension);
    const Document document = movie;
    QObject::connect(panel, &QDialog::finished, panel, [this, document](int response) { exportMovieToChosenFile(document, response); });
    panel->setWindowModality(Qt::WindowModal);
    panel->open();
}

void KLDocumentExportAction::exportMovieToChosenFile(const Document &document, int response)
{
    QFileDialog *panel = mSavePanel;
    const QString chosen = panel ? panel->selectedFiles().value(0) : QString();
    if (panel)
        panel->deleteLater();
    // A panel that has already gone leaves the path empty and ends the command like Cancel.
    if (response != QDialog::Accepted || chosen.isEmpty()) {
        finish();
        return;
    }
    auto request = std::make_shared<KLExportRequest>(document, chosen, QString());
    // Requires that the action is owned by a shared pointer; shared_from_this() throws otherwise.
    // The command now ends in didPerformWithInfo() or didErrorOccurred().
    request->setDelegate(shared_from_this());
    // Made on the first movie copy and then kept for later ones.
    if (!mMovieQueue)
        mMovieQueue = std::make_unique<platform::OperationQueue>(QStringLiteral("Movie export"));
    mMovieQueue->addOperation(std::make_shared<QFRequestOperation>(request));
}

void KLDocumentExportAction::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &,
                                                const std::shared_ptr<QFRequestProtocol> &)
{
    postExportCount(1);
    finish();
}

void KLDocumentExportAction::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                                              const std::shared_ptr<QFRequestProtocol> &)
{
    // A report without a callback is shown with an empty error.
    showExportFailure(callback ? callback->error : platform::Error());
    finish();
}

void KLDocumentExportAction::finish()
{
    if (mSavePanel)
        mSavePanel->deleteLater();
    mResizeImageController.reset();
    // The completion is taken out of the member before it runs, so a second finish() finds nothing
    // to call. It may let go of this action or start another export, so no member is touched after
    // it.
    if (const std::function<void()> completion = std::exchange(mCompletion, nullptr))
        completion();
}
