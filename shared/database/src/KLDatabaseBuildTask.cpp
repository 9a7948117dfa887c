/*
 * Runs the long jobs on a library, building its database, repairing it and copying documents into
 * its package, and shows progress for them. While a build or repair runs, the task is the
 * builder's delegate: the builder's callbacks open, advance and end a progress sheet, and its
 * question about cancelling is answered from that sheet. Building works on the caller's thread,
 * repairing on a thread of its own and copying on a serial queue. Callbacks from other threads are
 * posted to the main thread, where the sheet is updated.
 */
#include "shared/database/KLDatabaseBuildTask.h"

#include "PackageFolders.h"

#include "KLDatabaseLog.h"
#include "platform/foundation/Dispatch.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <thread>

namespace {

// Copies a folder and everything in it; links are copied as links, never followed.
void copyFolder(const QString &source, const QString &destination)
{
    // With an error code passed in, a file system failure is reported here instead of thrown, so
    // one folder that cannot be copied does not stop the entries after it.
    std::error_code error;
    std::filesystem::copy(QFile::encodeName(source).toStdString(), QFile::encodeName(destination).toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, error);
    if (error)
        qCWarning(lcDatabase) << "Could not copy" << source << ":" << error.message().c_str();
}
} // namespace

KLDatabaseBuildTask::KLDatabaseBuildTask(ProgressSheetFactory makeSheet, ThumbnailUpdater updateThumbnail)
    : mMakeSheet(std::move(makeSheet)), mUpdateThumbnail(std::move(updateThumbnail)), mCopyQueue(KLAppInfo::appBundleIdentifier() + QLatin1Char('.') + KLAppInfo::databaseFolderName())
{
    // One operation at a time, so copies requested in succession run one after another.
    mCopyQueue.setMaxConcurrentOperationCount(1);
}

KLDatabaseBuildTask::~KLDatabaseBuildTask() = default;

// Runs work at once when already on the main thread; otherwise posts it and returns without
// waiting, so a worker can be ahead of what the sheet shows. The posted block holds a shared
// pointer to the task, so the task has to be owned by a std::shared_ptr.
void KLDatabaseBuildTask::onMainThread(std::function<void()> work)
{
    if (platform::isMainThread()) {
        // Work that handles the main thread's events (a sheet's progress) may
        // see the task's owner let it go meanwhile: it lasts until the work ends.
        const std::shared_ptr<KLDatabaseBuildTask> keep = weak_from_this().lock();
        work();
        return;
    }
    platform::dispatchMain([self = shared_from_this(), work = std::move(work)] { work(); });
}

void KLDatabaseBuildTask::beginProgress(int type, qint64 total, bool cancellable)
{
    mProgressUIController = mMakeSheet ? std::shared_ptr<KLBuildProgressSheet>(mMakeSheet()) : nullptr;
    // Cleared for each run, even one without a sheet, so that a cancellation of an earlier run
    // does not stop this one.
    mCancelled = false;
    if (!mProgressUIController)
        return;
    mProgressUIController->setCancellable(cancellable);
    mProgressUIController->setProgressType(type);
    mProgressUIController->beginProgressSheet();
    mProgressUIController->setMinValue(0);
    mProgressUIController->setMaxValue(double(total));
    mProgressUIController->setCurrentValue(mProgressUIController->minValue());
}

void KLDatabaseBuildTask::endProgress()
{
    // The local pointer keeps the sheet alive through the call even if the member is replaced
    // meanwhile. The member is not cleared, so the sheet's cancel state can still be read after it
    // has ended.
    if (const std::shared_ptr<KLBuildProgressSheet> sheet = mProgressUIController)
        sheet->endProgressSheet();
}

// Blocks until the build is over. The completion handler runs before the return and after every
// outcome, including failure and cancellation; a cancellation is returned like other errors but
// not logged, since the user asked for it.
platform::Error KLDatabaseBuildTask::buildDatabaseAtPath(
    const QString &packagePath, KLDatabaseBuilder &builder, const std::function<void()> &completionHandler)
{
    mCompletionHandler = completionHandler;
    builder.setDelegate(this);
    platform::Error outcome = builder.buildDatabaseAtPath(packagePath);
    if (outcome && outcome.code() != KLDatabaseError::CancelledError)
        qCWarning(lcDatabase).noquote() << "The library database could not be built:" << outcome.localizedDescription();
    builder.setDelegate(nullptr);
    if (mCompletionHandler)
        mCompletionHandler();
    return outcome;
}

// Returns at once. The builder is held by reference, so it must stay alive until the completion
// handler runs on the main thread; the worker detaches the delegate first and does not use the
// builder after posting the outcome.
void KLDatabaseBuildTask::repairDatabaseAtPath(const QString &packagePath, KLDatabaseBuilder &builder,
                                               std::function<void(const platform::Error &outcome)> completionHandler)
{
    builder.setDelegate(this);
    // The owner keeps the task until the completion, which is this thread's last touch of it.
    std::thread([this, packagePath, &builder, completionHandler = std::move(completionHandler)] {
        const platform::Error outcome = builder.repairDatabaseAtPath(packagePath);
        builder.setDelegate(nullptr);
        if (outcome)
            qCWarning(lcDatabase).noquote() << "The library database could not be repaired:" << outcome.localizedDescription();
        platform::dispatchMain([self = shared_from_this(), outcome, completionHandler] { completionHandler(outcome); });
    }).detach();
}

void KLDatabaseBuildTask::willStartBuildDatabase(qint64 total)
{
    onMainThread([this, total] { beginProgress(kBuildDatabaseProgressType, total, true); });
}

// Off the main thread the sheet is not asked; the answer is the flag stored at the last progress
// update. A worker therefore learns of a cancellation only after a later
// didFinishBuildDatabaseItems() has run on the main thread.
bool KLDatabaseBuildTask::isBuildCancelled() const
{
    if (!platform::isMainThread())
        return mCancelled;
    return mProgressUIController && mProgressUIController->userCancelled();
}

void KLDatabaseBuildTask::didFinishBuildDatabaseItems(qint64 count)
{
    onMainThread([this, count] {
        // Setting a value may handle the main thread's events, and so end this sheet.
        if (const std::shared_ptr<KLBuildProgressSheet> sheet = mProgressUIController) {
            sheet->setCurrentValue(double(count));
            mCancelled = sheet->userCancelled();
        }
    });
}

void KLDatabaseBuildTask::didFinishBuildDatabase()
{
    onMainThread([this] { endProgress(); });
}

void KLDatabaseBuildTask::copyImagesFromPath(
    const QString &sourcePath, const QString &packagePath, std::function<void()> completionHandler)
{
    mCompletionHandler = std::move(completionHandler);
    const QString destination = packagePath + QLatin1Char('/') + kImagesFolderName;
    // Creates just the last folder of the path, so the package folder itself must exist.
    if (!QFileInfo(destination).isDir())
        QDir().mkdir(destination);
    // An empty path would name the working folder.
    const QStringList entries = sourcePath.isEmpty()
        ? QStringList()
        : QDir(sourcePath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // With nothing to copy no sheet is opened, but the operation is still queued, so the
    // completion handler runs in this case too.
    if (!entries.isEmpty())
        willStartCopyFromLibrary(entries.size());
    mCopyQueue.addOperation([this, sourcePath, destination, entries] {
        copyEntries(sourcePath, destination, entries);
        platform::dispatchMain([this] { didFinishCopyFromLibrary(); });
    });
}

void KLDatabaseBuildTask::copyEntries(const QString &sourcePath, const QString &destination, const QStringList &entries)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        // Entries with other suffixes are skipped yet still counted: with three entries of which
        // one is skipped, the progress goes 1, 2, 3 and reaches the maximum of 3 set from the
        // entry count.
        if (KLAppInfo::isCompatibleAppExtension(QFileInfo(entry).suffix())) {
            const QString copy = destination + QLatin1Char('/') + entry;
            // A document already in the package is never overwritten, but its thumbnail is still
            // updated.
            if (!QFileInfo::exists(copy))
                copyFolder(sourcePath + QLatin1Char('/') + entry, copy);
            if (mUpdateThumbnail)
                mUpdateThumbnail(copy);
        }
        didFinishCopyFromLibraryForItems(i + 1);
    }
}

void KLDatabaseBuildTask::willStartCopyFromLibrary(qint64 total)
{
    beginProgress(kCopyLibraryProgressType, total, false);
}

// Called on the copy queue; the post brings it to the main thread, where the build's progress step
// serves for copying as well.
void KLDatabaseBuildTask::didFinishCopyFromLibraryForItems(qint64 count)
{
    platform::dispatchMain([this, count] { didFinishBuildDatabaseItems(count); });
}

void KLDatabaseBuildTask::didFinishCopyFromLibrary()
{
    endProgress();
    if (mCompletionHandler)
        mCompletionHandler();
}
