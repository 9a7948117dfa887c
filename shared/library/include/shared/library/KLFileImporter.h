#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class KLDocument;

// The import queue: files and folders become library documents. Images of
// every format the image reader reads are stored as PNG (the document's
// original is always written as a real PNG), movies are copied into a new
// movie bundle, document bundles are copied without their links.
//
// The files are read, decoded and written on all cores; each document is
// named, entered in the library and put into the active collection on the
// main thread, so the library stays usable while an import runs. A file that
// fails leaves nothing in the library: its bundle goes with it. A file that
// finds the disk full stops the import; so does cancelImport(), after the
// files already begun. Main thread.
class KLFileImporter
{
public:
    using Document = std::shared_ptr<KLDocument>;

    // The result codes of an import.
    enum Result : int { Imported = 0,
                        SomeFailed = 1,
                        Stopped = 2 };
    // 0: files from disk (the documents become imported items); 1: documents
    // pasted inside the program (they keep their type).
    enum ImportType : int { FileImport = 0,
                            PasteImport = 1 };

    // A file that was not imported, and why.
    struct Failure
    {
        QString path;
        platform::Error error;
    };
    struct Outcome
    {
        Result result = Imported;
        bool stopped = false;
        platform::Error error; // the last failure
        qint64 failureCount = 0;
        // Every file refused, in the order they were refused.
        QList<Failure> failures;
        QList<Document> documents; // in the order of the files
    };
    using Completion = std::function<void(const Outcome &outcome)>;
    // Files done of all files.
    using Progress = std::function<void(double minimum, double maximum, double current)>;

    KLFileImporter();
    // Stops the import and waits for the files begun.
    ~KLFileImporter();
    KLFileImporter(const KLFileImporter &) = delete;
    KLFileImporter &operator=(const KLFileImporter &) = delete;

    void setFileImportType(ImportType type) { mImportType = type; }
    ImportType fileImportType() const { return mImportType; }
    bool isProcessing() const { return bool(mBatch); }

    // The last path is imported first. False, and nothing called, while an
    // import runs; an empty list completes at once.
    bool importPaths(const QStringList &paths, Completion completion, Progress progress = {});
    void cancelImport();

    // Files at once; the number of cores by default.
    static int concurrentFiles();

private:
    struct Batch;
    struct FileResult;

    void startFile(const std::shared_ptr<Batch> &batch, qsizetype index);
    // From a task: the file is done; the main thread takes it with the others done meanwhile.
    static void handOver(const std::shared_ptr<Batch> &batch, qsizetype index, FileResult result);
    // Main thread: the rows of the files done, in one transaction.
    static void finishFiles(const std::shared_ptr<Batch> &batch);
    static void finishFile(const std::shared_ptr<Batch> &batch, qsizetype index, FileResult result);
    void writeSummary(const std::shared_ptr<Batch> &batch, const Document &document);
    static void finishIfDone(const std::shared_ptr<Batch> &batch);
    void finishBatch();
    // The row of a document made from a file; the bundle goes when it is refused.
    static platform::Error enterDocument(const Document &document);
    // Moves a staged bundle into the library under a free name and gives it
    // its row; nullptr, with nothing left, when it cannot.
    static Document enterBundle(const QString &stagedPath, ImportType type);

    ImportType mImportType = FileImport;
    std::shared_ptr<Batch> mBatch;
    QThreadPool mPool;
};
