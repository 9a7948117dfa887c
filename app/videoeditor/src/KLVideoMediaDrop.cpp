/*
 * Adds files dropped on the video editor to its session, split by suffix into movies and pictures.
 * Pictures go to the image tool's add action through a background task. Movies first become assets
 * of the movie, then clips on the timeline through the delegate, and notifications tell the rest
 * of the editor about both steps.
 */
#include "app/videoeditor/KLVideoMediaDrop.h"

#include "app/videoeditor/KLMovieOverlayerController.h"
#include "app/videoeditor/KLVideoEditActionsManager.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentImageAddTask.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationAddAction.h"
#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLBaseTool.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/timeline/KLTimelineObjectAction.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QFileInfo>

// Whatever lacks a supported movie suffix counts as a picture. The hit at the drop point comes
// before either kind is added; its result is not used.
void KLVideoMediaDrop::addDraggedPaths(const QStringList &paths, const QPointF &point)
{
    QStringList movies;
    QStringList images;
    for (const QString &path : paths)
        (KLAppInfo::supportedMovieFiles().contains(QFileInfo(path).suffix()) ? movies : images).append(path);
    mSession.hitObject(point);
    if (!images.isEmpty())
        addImagePaths(images, point);
    if (!movies.isEmpty())
        addVideoPaths(movies);
}

// The image tool takes the pictures and adds them through the session.
void KLVideoMediaDrop::addImagePaths(const QStringList &paths, const QPointF &point)
{
    const std::shared_ptr<KLMovieDocument> document = mSession.document();
    if (!document)
        return;
    // The old selection goes before the tool changes, so that it is not carried into the image
    // tool.
    if (const KLAnnotationObjects selected = mSession.selectedAnnotations(); !selected.isEmpty())
        KLAnnotateSelectAction(mSession.shared_from_this(), mSession.annotationsSelectionContainer()).executeDeselection(selected);
    if (mSession.activeEditAction() != KLVideoEditAction::kImage)
        mSession.didExecuteEditAction(KLVideoEditAction::kImage);
    // Read after the switch above, since that is what should make the image tool active. Without a
    // tool whose creator is an add action, the drop of pictures ends here.
    const std::shared_ptr<KLBaseTool> &tool = mSession.activeTool();
    const auto adder = tool ? std::dynamic_pointer_cast<KLAnnotationAddAction>(tool->getCreator()) : nullptr;
    if (!adder)
        return;
    QWidget *window = mSession.editorView() ? dynamic_cast<QWidget *>(mSession.editorView())->window() : nullptr;
    auto task = std::make_shared<KLDocumentImageAddTask>(
        document->documentKey(), paths, point,
        [weak = std::weak_ptr<KLAnnotationAddAction>(adder)](const KLDocumentImageAddRequest::Objects &added) {
            // The task can outlive the tool, so it holds the action weakly; if the action is gone,
            // the finished pictures are not added.
            if (const auto target = weak.lock())
                target->executeAddAnnotationsAction(added);
        },
        [window] { return std::make_unique<KLProgressUIController>(window); },
        [](const std::optional<KLDocumentImageAddRequest::Objects> &) {});
    // The task keeps itself until it has finished.
    task->executeTask();
}

// One clip for each movie, on a new track above all others, from the play head.
void KLVideoMediaDrop::addVideoPaths(const QStringList &paths)
{
    const std::shared_ptr<KLMovie> movie = mSession.movie();
    if (!movie)
        return;
    QList<std::shared_ptr<KLAsset>> assets;
    QList<std::shared_ptr<KLAsset>> added;
    bool sourceMissing = false;
    for (const QString &path : paths) {
        if (!KLAppInfo::isCompatibleMovieExtension(QFileInfo(path).suffix()))
            continue;
        // Looked up before the asset is added, because afterwards a new path could no longer be
        // told from a known one. A known asset without a source sets sourceMissing, so the update
        // is posted even when nothing is new, then without the list of assets.
        const std::shared_ptr<KLAsset> existing = movie->assetManager().assetWithPath(path);
        sourceMissing = sourceMissing || !existing || !existing->hasAssetSource();
        const std::shared_ptr<KLAsset> asset = movie->assetManager().addAssetWithPath(path, 0);
        if (!asset)
            continue;
        asset->setIsRelativePath(false);
        asset->setRelativePath(path);
        assets.append(asset);
        if (!existing)
            added.append(asset);
    }
    if (assets.isEmpty())
        return;
    // The clips are made before the asset update is posted, so observers of that update find the
    // timeline already extended.
    finalizeDragging(assets);
    if (!added.isEmpty() || sourceMissing) {
        QVariantMap info;
        if (!added.isEmpty())
            info.insert(kKLUpdatedAssetsKey, QVariant::fromValue(added));
        platform::NotificationCenter::defaultCenter().post(kKLMovieAssetsManagerDidUpdatNotification, &mSession, info);
    }
}

// Without a movie, time manager or delegate no clip is made; the assets already added to the movie
// stay.
void KLVideoMediaDrop::finalizeDragging(const QList<std::shared_ptr<KLAsset>> &assets)
{
    const std::shared_ptr<KLMovie> movie = mSession.movie();
    const std::shared_ptr<KLMovieTimeManager> manager = mSession.timeManager();
    if (!movie || !manager || !mDelegate)
        return;
    for (const std::shared_ptr<KLAsset> &asset : assets) {
        const std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(asset);
        if (!clip)
            continue;
        clip->setType(1);
        clip->setJoinMethod(1);
        clip->setStart(movie->currentTime());
        // The track count is read again for each clip. Indexes start at 0, so with three tracks
        // the first clip gets index 3, and once the delegate's add has raised the count to 4 the
        // next one gets 4. All start at the same play head time, which is why they need tracks of
        // their own.
        clip->setTrackIndex(manager->compositions().numberOfTracks());
        mDelegate->addTimelineObject(clip);
        platform::NotificationCenter::defaultCenter().post(
            kKLTimelineActionExecutionNotification, &mSession,
            { { kKLTimelineActionID, kKLClipsAddedTimelineAction }, { kKLUpdatedAssetsKey, QVariant::fromValue(QList<std::shared_ptr<KLAsset>> { asset }) } });
    }
}
