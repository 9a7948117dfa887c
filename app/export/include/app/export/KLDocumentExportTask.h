#pragma once

#include "QFRequest/QFRequestDelegate.h"

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class KLDocument;
class QFBatchRequest;
class QTemporaryDir;
namespace platform {
class OperationQueue;
}

// The entries of the information about each file a run wrote.
inline const QString kDocumentMediaTypeInfoKey = QStringLiteral("DocumentMediaType");
inline const QString kDocumentPathInfoKey = QStringLiteral("DocumentPath");

// Exports library documents, by key, into files of one format in one run:
// one KLExportRequest per document, run one after another as the children of
// one batch on the task's own queue, and one completion on the main thread
// with the files written, the keys of their documents and the last failure.
// Every way out of the library for several files (the export command, the
// clipboard, publishing, send-to) goes through it.
//
// Where files go. Each run gets a private folder of its own (mode 0700, its
// name starting "KelvanoCopiedFiles1", under the user's cache folder), kept
// until the task goes or removeTemporaryFiles(): movies always go there,
// images too when no destination folder is set. Names come from the
// documents' names, made one safe path component and unique in their folder
// (" 1", " 2" …, also between the documents of the run). Outside its private
// folder a task never replaces a file, unless the caller set
// setReplacesChosenFile() for the one file the user chose to replace.
//
// Outcomes: at least one file written: success, the files, their keys and
// the error of the last failed document (none when none failed); nothing
// written: failure and the error; cancelled before anything was written:
// failure with KLExportErrors::cancelled().
//
// Main thread. The task lives in a std::shared_ptr; its caller keeps it until
// the completion handler has run.
class KLDocumentExportTask : public QFRequestDelegate, public std::enable_shared_from_this<KLDocumentExportTask>
{
public:
    // Lets an export queue go on the main thread once what it runs has
    // ended, without waiting for it there (a running export waits for the
    // main thread at times).
    static void releaseQueueWhenIdle(std::unique_ptr<platform::OperationQueue> queue);
    using Document = std::shared_ptr<KLDocument>;
    using CompletionHandler = std::function<void(bool success, const QStringList &filePaths,
                                                 const QStringList &documentKeys, const platform::Error &error)>;
    using ProgressHandler = std::function<void(double progress)>;

    explicit KLDocumentExportTask(QStringList documentKeys);
    ~KLDocumentExportTask() override;

    QStringList documentKeys() const { return mDocumentKeys; }
    platform::OperationQueue &exportQueue() const { return *mExportQueue; }
    // An export format code (KLPreferenceUtility): 0 PNG … 6 the document bundle, 7 PNG.
    qint32 exportFileFormat() const { return mExportFileFormat; }
    void setExportFileFormat(qint32 format) { mExportFileFormat = format; }
    // The folder of the image files; none for the private folder.
    QString destinationFolder() const { return mDestinationFolder; }
    void setDestinationFolder(const QString &folder) { mDestinationFolder = folder; }
    // The name (without extension) of the image file, for a task of one document.
    QString destinationFileName() const { return mDestinationFileName; }
    void setDestinationFileName(const QString &name) { mDestinationFileName = name; }
    // The user chose to replace the file of that name: it is written over.
    void setReplacesChosenFile(bool replaces) { mReplacesChosenFile = replaces; }
    bool shouldExportNonEditedVideo() const { return mShouldExportNonEditedVideo; }
    void setShouldExportNonEditedVideo(bool render) { mShouldExportNonEditedVideo = render; }
    void setCompletionHandler(CompletionHandler handler) { mCompletionHandler = std::move(handler); }
    // The progress of the whole run, 0 to 1.
    void setProgressHandler(ProgressHandler handler) { mProgressHandler = std::move(handler); }
    // Whether each export also copies the document's bundle into the private
    // folder (kDocumentPathInfoKey); no here.
    virtual bool shouldExportKelvanoDocument() const { return false; }

    void executeAction();
    void cancelExecution();
    // The private folder of the last run; empty before the first.
    QString temporaryFolderPath() const;
    // Removes the private folders of every run, with their files.
    void removeTemporaryFiles();
    // Hands over the private folder of the last run, its files with it, to
    // an owner that keeps them longer than the task (the clipboard, a
    // program the files were sent to); none before the first run.
    std::unique_ptr<QTemporaryDir> takeTemporaryFolder();

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                   const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &request) override;

protected:
    // The end of every run that wrote something (or had nothing to do);
    // subclasses take it over and call this one.
    virtual void documentExportCompletedWithFilePaths(const QStringList &filePaths, const QList<QVariantMap> &documentInfo,
                                                      qint32 mediaType, const platform::Error &error);

private:
    platform::Error performRequest();
    // A new private folder for the run; its path.
    platform::Result<QString> getDirectoryPath();
    static bool isDocumentLoaded(const Document &document);
    void finishWithSuccessList(const std::shared_ptr<QFRequestCallback> &callback, const platform::Error &error);
    void finishWithFailure(const platform::Error &error);
    void endRun();

    QStringList mDocumentKeys;
    std::unique_ptr<platform::OperationQueue> mExportQueue;
    qint32 mExportFileFormat = 0;
    QString mDestinationFolder;
    QString mDestinationFileName;
    bool mReplacesChosenFile = false;
    bool mShouldExportNonEditedVideo = false;
    CompletionHandler mCompletionHandler;
    ProgressHandler mProgressHandler;
    std::vector<std::unique_ptr<QTemporaryDir>> mTemporaryFolders;
    std::shared_ptr<QFBatchRequest> mExportRequestBatch;
};
