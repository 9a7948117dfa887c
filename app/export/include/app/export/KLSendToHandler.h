#pragma once

#include "platform/foundation/Error.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class KLDocumentExportTask;
class KLProgressUIController;

// One send-to command: the documents exported in the destination's format
// into a private folder (unedited recordings are handed over as their movie
// files), then opened with an application of the send-to lists through its
// desktop entry, or attached to a new message of the mail program. The
// progress sheet on the base window can cancel the export; a failed export,
// a partial one (the user may go on with what was written), an application
// that is gone and a missing mail program are told in alerts. The exported
// files stay until the program quits, as the opened program reads them
// later. The completion handler runs exactly once, whatever the end (also
// after Cancel, and when nothing was to be sent). Lives in a std::shared_ptr
// its caller keeps until then; main thread.
class KLSendToHandler : public std::enable_shared_from_this<KLSendToHandler>
{
public:
    // Where the files go (sendToType).
    enum SendToType {
        kSendToMail = 1,
        kSendToApplication = 4,
    };

    KLSendToHandler();
    ~KLSendToHandler();

    void setBaseWindow(QWidget *window) { mBaseWindow = window; }
    void setCompletionHandler(std::function<void()> handler) { mCompletionHandler = std::move(handler); }
    // The documents of the command.
    void setSelectedDocuments(const QStringList &keys) { mSelectedDocuments = keys; }
    const QStringList &selectedDocuments() const { return mSelectedDocuments; }

    // The entry at the index of the send-to list of the documents' media
    // (images, movies, both), in that entry's format.
    void sendToAppAtIndex(qsizetype index);
    // A new message of the mail program, in "DefaultMailingFormat".
    void sendToMail();
    // Exports the documents in the format and delivers them to the kind.
    void sendToApp(SendToType kind, qint32 format);

    SendToType sendToType() const { return mSendToType; }
    // The running export; none when nothing is exported.
    std::shared_ptr<KLDocumentExportTask> exportAction() const { return mExportAction; }
    KLProgressUIController *progressController() const { return mProgressController.get(); }
    const QStringList &exportedFilePaths() const { return mExportedFilePaths; }

private:
    void showProgressUIForExport(bool cancellable);
    void closeProgress();
    void exportDidEnd(bool success, const QStringList &paths, const QStringList &keys, const platform::Error &error);
    void sendExportedDocuments();
    void attachDocumentsToApplication();
    void sendToMailProgram();
    void postExportCount(const QStringList &keys) const;
    // Takes the exported files off, also their folder.
    void removeExportedFiles();
    void presentError(const QString &titleKey, const QString &message);
    void finish();

    QPointer<QWidget> mBaseWindow;
    std::function<void()> mCompletionHandler;
    QStringList mSelectedDocuments;
    QStringList mDirectFiles;
    QStringList mExportedFilePaths;
    SendToType mSendToType = kSendToApplication;
    qsizetype mAppIndex = -1;
    QString mApplicationName;
    std::shared_ptr<KLDocumentExportTask> mExportAction;
    std::unique_ptr<KLProgressUIController> mProgressController;
};
