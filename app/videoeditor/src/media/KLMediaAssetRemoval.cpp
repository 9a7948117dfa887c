/*
 * Removes a media asset from the movie together with the timeline objects that use it, as one
 * undoable step. An asset file inside the document is moved to a folder for deleted files instead
 * of being erased, so that undo can bring it back. takeAssetOut and restoreAsset register each
 * other with the undo manager, which lets undo and redo alternate. Their closures hold the movie
 * and the undo manager weakly, so a stored undo step does not keep either alive.
 */
#include "app/videoeditor/media/KLMediaAssetRemoval.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movierender/KLAssetAddAction.h"
#include "shared/timeline/KLTimelineObjectAction.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcMediaRemoval, "pixmosa.app.videoeditor.media")

using WeakMovie = std::weak_ptr<KLMovieInterface>;
using WeakUndo = std::weak_ptr<KLUndoManager>;

// The file of a relative asset when its real path lies inside the document.
std::optional<QString> fileInDocument(const KLAsset &asset, const QString &documentPath)
{
    // The canonical path resolves links and is empty for a missing file. A link in the document
    // that points elsewhere therefore yields the outside path and fails the folder test, so the
    // file it leads to is not moved.
    const QString real = QFileInfo(asset.path()).canonicalFilePath();
    const QString document = QFileInfo(documentPath).canonicalFilePath();
    if (!asset.isRelativePath() || real.isEmpty() || document.isEmpty() || !QFileInfo(real).isFile()
        || !KLAsset::pathInsideFolder(real, document))
        return std::nullopt;
    return real;
}

// Observers receive the assets that were added: a restored asset is listed, while a removal sends
// an empty list.
void announceAssets(const QVariantList &added)
{
    platform::NotificationCenter::defaultCenter().post(kKLMovieAssetsManagerDidUpdatNotification, nullptr, { { kKLUpdatedAssetsKey, added } });
}

// Declared ahead because the two functions refer to each other.
void restoreAsset(const WeakMovie &movie, const WeakUndo &undo, const std::shared_ptr<KLAsset> &asset, qsizetype index,
                  const std::optional<QString> &aside);

// Unregisters the asset, its file put aside first; registers the undo that puts both back.
bool takeAssetOut(const WeakMovie &weakMovie, const WeakUndo &weakUndo, const std::shared_ptr<KLAsset> &asset)
{
    const std::shared_ptr<KLMovieInterface> movie = weakMovie.lock();
    if (!movie)
        return false;
    KLAssetsManager &assets = movie->assetManager();
    // Taken before the asset is unregistered, so that undo can put it back at the same place in
    // the list.
    const qsizetype index = assets.assetKeys().indexOf(asset->path());
    std::optional<QString> aside;
    if (const std::optional<QString> file = fileInDocument(*asset, assets.documentPath())) {
        const QString folder = QDir(assets.documentPath()).filePath(KLMediaAssetRemoval::kDeletedFolder);
        // A free name is chosen because an earlier removal may have left a file of the same name
        // there, and QFile::rename does not overwrite.
        aside = QDir(folder).filePath(KLAssetAddAction::freeFileName(folder, QFileInfo(*file).fileName()));
        // Done before anything is unregistered, so a failure here leaves the asset list and the
        // undo stack untouched.
        if (!QDir().mkpath(folder) || !QFile::rename(*file, *aside)) {
            qCWarning(lcMediaRemoval) << "The file" << *file << "cannot be put aside into" << folder << "; the media stays";
            return false;
        }
    }
    assets.removeAsset(asset);
    // The closure keeps the asset object itself alive, since the manager has let go of it. It also
    // carries the index and the new file location that restoreAsset needs.
    if (const std::shared_ptr<KLUndoManager> undo = weakUndo.lock())
        undo->registerUndo(&assets, [weakMovie, weakUndo, asset, index, aside] { restoreAsset(weakMovie, weakUndo, asset, index, aside); });
    announceAssets({});
    return true;
}

// Reverses takeAssetOut: the file goes back first, if one was moved, and then the asset returns to
// its old index. The redo it registers carries no index or file location, because takeAssetOut
// works both out again when it runs.
void restoreAsset(const WeakMovie &weakMovie, const WeakUndo &weakUndo, const std::shared_ptr<KLAsset> &asset, qsizetype index,
                  const std::optional<QString> &aside)
{
    const std::shared_ptr<KLMovieInterface> movie = weakMovie.lock();
    if (!movie)
        return;
    if (aside && !QFile::rename(*aside, asset->path()))
        qCWarning(lcMediaRemoval) << "The file" << *aside << "cannot go back to" << asset->path();
    KLAssetsManager &assets = movie->assetManager();
    assets.addAsset(asset, index);
    if (const std::shared_ptr<KLUndoManager> undo = weakUndo.lock())
        undo->registerUndo(&assets, [weakMovie, weakUndo, asset] { takeAssetOut(weakMovie, weakUndo, asset); });
    announceAssets({ QVariant::fromValue(asset) });
}

} // namespace

KLMediaAssetRemoval::KLMediaAssetRemoval(std::shared_ptr<KLMovieInterface> movie, KLTimelineObjectContainer &container)
    : mMovie(std::move(movie)), mContainer(container)
{
}

// Lists the clips first and then the audio tracks that play the asset. Background music is left
// out because remove handles it through a separate container call.
KLTimelineObjectList KLMediaAssetRemoval::usersOf(const KLAsset &asset) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    if (!manager)
        return {};
    KLTimelineObjectList users;
    for (const std::shared_ptr<KLMovieClip> &clip : manager->queries().clipsWithAssetPath(asset.path()))
        users.append(clip);
    for (const std::shared_ptr<KLAudioTrack> &audio : manager->queries().audioTracks())
        if (audio->audioAsset() && audio->audioAsset()->path() == asset.path() && audio->type() != kKLBackgroundMusicObjectType)
            users.append(audio);
    return users;
}

bool KLMediaAssetRemoval::remove(const std::shared_ptr<KLAsset> &asset)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    if (!asset || !manager)
        return false;
    const std::shared_ptr<KLUndoManager> undo = mContainer.undoManager();
    // The group joins the removal of every user, the music and the asset, so a single undo brings
    // them all back.
    if (undo)
        undo->beginUndoGrouping();
    const KLTimelineObjectList users = usersOf(*asset);
    // Going backwards takes the audio tracks before the clips. A clip's own audio tracks are
    // removed just before the clip.
    for (auto user = users.crbegin(); user != users.crend(); ++user) {
        if (const auto clip = std::dynamic_pointer_cast<KLMovieClip>(*user))
            for (const std::shared_ptr<KLAudioTrack> &audio : manager->queries().audioTracksOfClip(*clip))
                mContainer.removeTimelineObject(audio);
        // An object may already have left the timeline through an earlier removal in this loop, so
        // it is looked up again before being removed.
        if (manager->queries().movieTimelineObjectsOfType((*user)->type()).contains(*user))
            mContainer.removeTimelineObject(*user);
    }
    const QList<std::shared_ptr<KLBackGroundAudioTrack>> music = manager->queries().bgAudioTracks();
    if (!music.isEmpty() && music.first()->assetPath() == asset->path())
        mContainer.removeBackgroundMusic();
    const bool removed = takeAssetOut(mMovie, undo, asset);
    // The group must be closed before the undo below, which then reverts the timeline removals as
    // a whole.
    if (undo)
        undo->endUndoGrouping();
    // A file that cannot be put aside keeps its clips too.
    if (!removed && undo)
        undo->undo();
    return removed;
}
