/*
 * Takes pictures out of the movie while keeping what undo needs: each path is announced, its file
 * copied to the deleted-images folder where required, then its asset and thumbnail are removed.
 * The outcome maps each path to its backup, or to the error for which the picture was kept.
 */
#include "shared/movierender/KLAssetRemoveAction.h"

#include "shared/movierender/KLAssetAddAction.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcAssetRemoval, "pixmosa.shared.movierender.assets")

platform::Error backupError(const QString &path, const QString &reason)
{
    // Code 2 tells a failed backup from a failed copy into the movie, which has code 1 in the same
    // domain.
    return platform::Error(QStringLiteral("pixmosa.shared.movierender.assets"), 2,
                           { { platform::kLocalizedDescriptionKey,
                               QStringLiteral("The picture “%1” was kept: it could not be put aside for undo.")
                                   .arg(QFileInfo(path).fileName()) },
                             { platform::kLocalizedFailureReasonKey, reason },
                             { platform::kFilePathErrorKey, path } });
}

} // namespace

KLAssetRemoveAction::Outcome KLAssetRemoveAction::executeRemoveAssetWithPaths(const QStringList &paths, KLAssetsManager &assets)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // Posted once for all paths, before any asset is removed, so it also names pictures that are
    // kept after a failed backup.
    platform::NotificationCenter::defaultCenter().post(kMovieImageAssetsPathRemoved, this, { { kImagePaths, paths } });
    Outcome outcome;
    const QDir document(assets.documentPath());
    const QString removed = document.filePath(kDeletedImagesFolder);
    for (const QString &path : paths) {
        // A failure here is only logged; the copy below then fails too and keeps the picture.
        if (!QDir().mkpath(removed))
            qCWarning(lcAssetRemoval) << "PixmosaDebug:Error in creating Delete Folder" << removed;
        const std::shared_ptr<KLAsset> asset = assets.assetWithPath(path);
        // Assets stored by absolute path, or whose file is gone, are removed without a backup and
        // appear in neither map.
        if (asset && asset->isRelativePath() && QFileInfo::exists(path)) {
            const QString backup = QDir(removed).filePath(KLAssetAddAction::freeFileName(removed, QFileInfo(path).fileName()));
            QFile file(path);
            if (!file.copy(backup)) {
                qCWarning(lcAssetRemoval) << "PixmosaDebug:Error in copying to delete folder" << backup << file.errorString();
                outcome.kept.insert(path, backupError(path, file.errorString()));
                // Skips the removal below, so the asset and its thumbnail stay as they were.
                continue;
            }
            outcome.backups.insert(path, backup);
        }
        if (asset)
            assets.removeAsset(asset);
        // Runs even for a path without an asset; removing a thumbnail that does not exist does
        // nothing.
        QFile::remove(KLAssetAddAction::thumbnailPath(assets.documentPath(), path));
    }
    return outcome;
}
