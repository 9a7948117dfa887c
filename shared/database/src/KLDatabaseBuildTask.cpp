#include "shared/database/KLDatabaseBuildTask.h"

#include "KLDatabaseLog.h"
#include "platform/foundation/Dispatch.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {
const QString kImagesFolderName = QStringLiteral("Images");

// Copies a folder and everything in it; links are copied as links, never followed.
void copyFolder(const QString &source, const QString &destination)
{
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
    mCopyQueue.setMaxConcurrentOperationCount(1);
}

KLDatabaseBuildTask::~KLDatabaseBuildTask() = default;

void KLDatabaseBuildTask::beginProgress(int type, qint64 total, bool cancellable)
{
    mProgressUIController = mMakeSheet ? mMakeSheet() : nullptr;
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
    if (mProgressUIController)
        mProgressUIController->endProgressSheet();
}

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

void KLDatabaseBuildTask::willStartBuildDatabase(qint64 total)
{
    beginProgress(kBuildDatabaseProgressType, total, true);
}

bool KLDatabaseBuildTask::isBuildCancelled() const
{
    return mProgressUIController && mProgressUIController->userCancelled();
}

void KLDatabaseBuildTask::didFinishBuildDatabaseItems(qint64 count)
{
    if (mProgressUIController)
        mProgressUIController->setCurrentValue(double(count));
}

void KLDatabaseBuildTask::didFinishBuildDatabase()
{
    endProgress();
}

void KLDatabaseBuildTask::copyImagesFromPath(
    const QString &sourcePath, const QString &packagePath, std::function<void()> completionHandler)
{
    mCompletionHandler = std::move(completionHandler);
    const QString destination = packagePath + QLatin1Char('/') + kImagesFolderName;
    if (!QFileInfo(destination).isDir())
        QDir().mkdir(destination);
    const QStringList entries
        = QDir(sourcePath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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
        if (KLAppInfo::isCompatibleAppExtension(QFileInfo(entry).suffix())) {
            const QString copy = destination + QLatin1Char('/') + entry;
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
