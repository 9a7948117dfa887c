#pragma once

#include "shared/library/KLFileImporter.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class KLProgressUIController;

// One import the user started: the files go through the import queue while
// a progress sheet on the base window (when there is one, and once the
// import has run for half a second) counts them (its cancel button stops the
// import); failures are told in one alert at the end; the caller hears
// the result code (KLFileImporter::Result). Main thread; the caller keeps the
// handler until its completion has run.
class KLImportHandler
{
public:
    using Completion = std::function<void(int result)>;

    KLImportHandler();
    ~KLImportHandler();

    KLFileImporter &importer() { return mImporter; }
    void setBaseWindow(QWidget *window) { mBaseWindow = window; }

    // Dropped, with a line in the log, while a modal window is up: false
    // when the import did not begin, and the completion is never called
    // (KLQueuedImports waits for the window instead).
    bool beginImportWithPaths(const QStringList &paths, Completion completion);
    void cancelImport() { mImporter.cancelImport(); }
    // Whether an import of any handler runs.
    static bool isImporting();

    // The failure alert's title and message: each file refused by its name
    // and why (a failure without a path is the copied picture).
    static std::pair<QString, QString> failureTexts(const QList<KLFileImporter::Failure> &failures, qint64 total,
                                                    KLFileImporter::ImportType type);
    // The failure alert of an import that ended with `failures` of `total` refused.
    static void showFailure(const QList<KLFileImporter::Failure> &failures, qint64 total, KLFileImporter::ImportType type);

private:
    void showProgress(double minimum, double maximum, double current);
    void beginProgressSheet();
    void finish(const KLFileImporter::Outcome &outcome, qint64 total, Completion completion);

    KLFileImporter mImporter;
    QPointer<QWidget> mBaseWindow;
    std::unique_ptr<KLProgressUIController> mProgressController;
    struct
    {
        double minimum = 0;
        double maximum = 0;
        double current = 0;
    } mProgress;
    bool mSheetPending = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
