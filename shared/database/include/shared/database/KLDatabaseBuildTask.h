#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/OperationQueue.h"
#include "shared/database/KLBuildProgressSheet.h"
#include "shared/database/KLDatabaseBuilderDelegate.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class KLDatabaseBuilder;

// Runs one long library job with a progress sheet: building a package's
// database, repairing one that does not load, or copying the document folders
// of an older image library into a new package's "Images" folder. The build
// can be cancelled from its sheet; a cancelled build leaves no database. The
// caller keeps the task alive until the job's completion handler has run. The
// sheet is shown and changed on the main thread only, whichever thread the
// builder tells its progress on.
class KLDatabaseBuildTask : public KLDatabaseBuilderDelegate, public std::enable_shared_from_this<KLDatabaseBuildTask>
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

    // Repairs the package's database (KLDatabaseBuilder::repairDatabaseAtPath)
    // on a thread of its own, with this task as the builder's delegate, then
    // calls completionHandler once, on the main thread, with the outcome. The
    // builder and its library loader must be usable on that thread, and the
    // task must be owned by a shared_ptr.
    void repairDatabaseAtPath(const QString &packagePath, KLDatabaseBuilder &builder,
                              std::function<void(const platform::Error &outcome)> completionHandler);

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
    // Runs work at once on the main thread, or posts it there, keeping the
    // task alive until it has run.
    void onMainThread(std::function<void()> work);
    void beginProgress(int type, qint64 total, bool cancellable);
    void endProgress();
    void copyEntries(const QString &sourcePath, const QString &destination, const QStringList &entries);

    ProgressSheetFactory mMakeSheet;
    ThumbnailUpdater mUpdateThumbnail;
    std::function<void()> mCompletionHandler;
    std::shared_ptr<KLBuildProgressSheet> mProgressUIController;
    // What the sheet said last, for a builder on another thread.
    std::atomic<bool> mCancelled { false };
    platform::OperationQueue mCopyQueue;
};
