#include "app/shell/KLPackageController.h"

#include "KLShellLogging.h"

#include "app/shell/KLLibraryLoadAction.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLBundleThumbnail.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"

#include <QFileInfo>

namespace {

const QString kDownloadLocationKey = QStringLiteral("DownloadLocation");

void storePackagePath(const QString &path)
{
    KLAppInfo::updatePackageLocation(path);
    KLUserDefaults::synchronize();
}

} // namespace

KLPackageController::KLPackageController(KLDatabaseBuildTask::ProgressSheetFactory makeSheets)
    : mMakeSheets(std::move(makeSheets))
{
}

KLPackageController::~KLPackageController() = default;

void KLPackageController::doInitialSettings(quint64 launchType, Completion completion)
{
    const QString path = KLLibraryLoadAction::packagePath();
    const bool exists = QFileInfo(path).isDir();
    switch (launchType) {
    case KLLaunchType::Update:
    case KLLaunchType::FreshInstallation:
        if (exists)
            completion({});
        else
            seedNewPackage(path, createNewPackageAtPath(path), std::move(completion));
        return;
    case KLLaunchType::SameVersion:
        if (exists) {
            completion({});
            return;
        }
        if (const platform::Error error = createNewPackageAtPath(path)) {
            handleError();
            completion(error);
            return;
        }
        completion({});
        return;
    default:
        completion({});
        return;
    }
}

void KLPackageController::seedNewPackage(const QString &path, const platform::Error &creation, Completion completion)
{
    // A package that could not be made is still offered what there is; the
    // error is told once the copy is over.
    KLDatabaseBuilder::copyDatabaseToPath(path);
    // A copied capture may show an older state in its thumbnail: each is drawn again.
    mCopyTask = std::make_shared<KLDatabaseBuildTask>(
        mMakeSheets, [](const QString &document) { KLBundleThumbnail::updateThumbnailAtPath(document); });
    mCopyTask->copyImagesFromPath(KLUserDefaults::stringForKey(kDownloadLocationKey), path,
                                  [this, creation, completion = std::move(completion)] {
                                      // The task goes once its completion has returned.
                                      platform::dispatchMain([task = std::move(mCopyTask)] {});
                                      completion(creation);
                                  });
}

platform::Error KLPackageController::createNewPackageAtPath(const QString &path)
{
    const platform::Error error = platform::FileUtilities::createDirectory(path);
    if (error)
        qCWarning(lcShell).noquote() << "the library package could not be made:" << error.localizedDescription();
    return error;
}

void KLPackageController::handleError()
{
    const QString fallback = KLAppInfo::defaultPackageLocation();
    // A fallback that cannot be made either is told by the database's build.
    if (!QFileInfo(fallback).isDir())
        createNewPackageAtPath(fallback).ignore("logged; the build of the database reports it");
    qCWarning(lcShell).noquote() << "the library opens in" << fallback;
    storePackagePath(fallback);
}

void KLPackageController::setPackagePath(const QString &path)
{
    if (QFileInfo(path).isDir())
        storePackagePath(path);
    else
        qCInfo(lcShell).noquote() << "not a library package folder:" << path;
}
