#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/OperationQueue.h"
#include "shared/database/KLBuildProgressSheet.h"
#include "shared/database/KLDatabaseBuilderDelegate.h"

#include <QString>
#include <functional>
#include <memory>

class KLDatabaseBuilder;

// Runs one long library job with a progress sheet: building a package's
// database, or copying the document folders of an older image library into a
// new package's "Images" folder. The build can be cancelled from its sheet;
// a cancelled build leaves no database. The caller keeps the task alive
// until the job's completion handler has run.
class KLDatabaseBuildTask : public KLDatabaseBuilderDelegate
{
public:
    using ProgressSheetFactory = std::function<std::unique_ptr<KLBuildProgressSheet>()>;
    // Redraws the thumbnail of a copied document folder.
    using ThumbnailUpdater = std::function<void(const QString &documentPath)>;

    // makeSheet makes a new sheet for each job; without a thumbnail updater
    // copied folders keep the thumbnails they have.
    explicit KLDatabaseBuildTask(ProgressSheetFactory makeSheet, ThumbnailUpdater updateThumbnail = {});
    ~KLDatabaseBuildTask() override;

    // Runs the builder on the calling thread with this task as its delegate,
    // then calls completionHandler once, whatever the build's outcome, and
    // answers that outcome (CancelledError when the user cancelled).
    platform::Error buildDatabaseAtPath(
        const QString &packagePath, KLDatabaseBuilder &builder, const std::function<void()> &completionHandler);

    // Copies every document folder directly inside sourcePath to the package's
    // "Images" folder on a serial queue of the task; an existing folder of the
    // same name is kept. Returns at once; completionHandler runs once, on the
    // main thread, when the copy is over (also when there was nothing to copy).
    void copyImagesFromPath(
        const QString &sourcePath, const QString &packagePath, std::function<void()> completionHandler);

    void willStartBuildDatabase(qint64 total) override;
    void didFinishBuildDatabaseItems(qint64 count) override;
    void didFinishBuildDatabase() override;
    bool isBuildCancelled() const override;

    void willStartCopyFromLibrary(qint64 total);
    // May be called on any thread; the sheet changes on the main thread.
    void didFinishCopyFromLibraryForItems(qint64 count);
    void didFinishCopyFromLibrary();

private:
    void beginProgress(int type, qint64 total, bool cancellable);
    void endProgress();
    void copyEntries(const QString &sourcePath, const QString &destination, const QStringList &entries);

    ProgressSheetFactory mMakeSheet;
    ThumbnailUpdater mUpdateThumbnail;
    std::function<void()> mCompletionHandler;
    std::unique_ptr<KLBuildProgressSheet> mProgressUIController;
    platform::OperationQueue mCopyQueue;
};
