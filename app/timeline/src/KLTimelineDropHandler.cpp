/*
 * Takes what is dragged onto the timeline, a transition or movie files, and turns it into edits of
 * the movie. draggingUpdated answers during the drag whether a drop is possible, and performDrop
 * tries the same kinds in the same order: a transition, a file the other program still has to
 * write, then finished files. Both file ways meet in dropAssets, which registers assets, places
 * one clip after another and pushes overlapped objects right. A transition goes to the clip whose
 * edge is under the pointer.
 */
#include "app/timeline/KLTimelineDropHandler.h"

#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineCellMover.h"
#include "app/timeline/KLTimelineEditingSupport.h"
#include "app/timeline/KLTimelineTrackQueries.h"
#include "app/timeline/KLTimelineTracksView.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/timeline/KLTimelineActions.h"
#include "shared/timeline/KLTimelineObjectAction.h"
#include "shared/timeline/KLTimelineSpaceMaker.h"
#include "shared/timeline/KLTransitionPlacement.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/DirectSaveData.h"
#include "platform/ui/DirectSaveDrop.h"
#include "platform/ui/DraggingInfo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kPlayHeadDelay { 300 };
// Times as places of the space maker, in milliseconds.
constexpr double kPointsPerSecond = 1000;

QRectF spanOf(const KLPrimaryTimelineObject &object)
{
    // The height of 1 keeps the rectangle from being empty, which a QRectF without height is. An
    // object from 2 to 5 seconds spans 2000 to 5000.
    return QRectF(object.realStartTime() * kPointsPerSecond, 0, object.realDuration() * kPointsPerSecond, 1);
}

} // namespace

KLTimelineDropHandler::KLTimelineDropHandler(KLTimelineTracksView &view, std::weak_ptr<KLMovieInterface> movie,
                                             const KLTimeline &timeline, KLTimelineObjectContainer &container,
                                             const KLTimelineCellMover &mover, platform::Clock &clock)
    : mView(view), mMovie(std::move(movie)), mTimeline(timeline), mContainer(container), mMover(mover), mClock(clock), mContext(std::make_unique<QObject>())
{
}

KLTimelineDropHandler::~KLTimelineDropHandler() = default;

bool KLTimelineDropHandler::isMovieFile(const QString &path)
{
    // Goes by the name's last extension alone; whether the file can be read shows only in
    // assetForPath.
    return !path.isEmpty() && KLAppInfo::isCompatibleMovieExtension(QFileInfo(path).suffix());
}

std::optional<QVariantMap> KLTimelineDropHandler::transitionPayload(const platform::DraggingInfo &drag)
{
    if (!drag.hasType(kCustomTransitionType))
        return std::nullopt;
    // Data that cannot be read, is no map or is an empty map all count as no transition, so
    // callers go on to the file types.
    const QVariantMap payload = platform::PropertyList::read(drag.dataForType(kCustomTransitionType)).valueOr(QVariant()).toMap();
    if (payload.isEmpty())
        return std::nullopt;
    return payload;
}

bool KLTimelineDropHandler::carriesDroppable(const platform::DraggingInfo &drag) const
{
    const QStringList paths = drag.filePaths();
    return transitionPayload(drag) || drag.hasType(platform::DirectSaveData::directSaveType())
        || std::any_of(paths.begin(), paths.end(), isMovieFile);
}

bool KLTimelineDropHandler::draggingUpdated(const platform::DraggingInfo &drag, const QPointF &point)
{
    if (mInteraction)
        mInteraction();
    if (transitionPayload(drag)) {
        quint64 alignment = 0;
        return clipAcceptingTransition(point, &alignment) != nullptr;
    }
    // Movie files are refused while the mover holds a press; a transition, tested above, is not.
    if (mMover.isPressed())
        return false;
    if (drag.hasType(platform::DirectSaveData::directSaveType())) {
        // A source names the file it offers to write once its drag runs: a
        // drag that names none yet is taken, and its name read again at the drop.
        const QString promised = platform::DirectSaveDrop::proposedFileName();
        if (promised.isEmpty() || isMovieFile(promised))
            return true;
    }
    const QStringList paths = drag.filePaths();
    return std::any_of(paths.begin(), paths.end(), isMovieFile);
}

bool KLTimelineDropHandler::performDrop(const platform::DraggingInfo &drag, const QMimeData &data, const QPointF &point)
{
    // Snapped once here, so every way of dropping works with the same place.
    const QPointF place = updatedPoint(point);
    if (const std::optional<QVariantMap> payload = transitionPayload(drag))
        return dropTransition(*payload, place);
    if (mMover.isPressed())
        return false;
    if (platform::DirectSaveDrop::isOffered(data)) {
        // No value means the promise was not taken up and the plain files are tried. A value of 0
        // means it was taken up without adding a clip, which ends the drop.
        const std::optional<int> added = dropPromisedFile(data, place);
        if (added)
            return *added > 0;
    }
    return dropMovieFiles(drag.filePaths(), place) > 0;
}

QString KLTimelineDropHandler::importsFolder() const
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const QString document = movie ? movie->assetManager().documentPath() : QString();
    return document.isEmpty() ? QString() : QDir(document).filePath(kImportsFolder);
}

// The other program writes its movie into the document's "Imports" folder
// under a free plain name; none when the drop is to be taken by its other types.
std::optional<int> KLTimelineDropHandler::dropPromisedFile(const QMimeData &data, const QPointF &point)
{
    const QString folder = importsFolder();
    const QString name = platform::DirectSaveDrop::proposedFileName();
    if (folder.isEmpty() || !isMovieFile(name))
        return std::nullopt;
    QDir().mkdir(folder);
    const std::optional<QString> path = platform::DirectSaveDrop::freePathInFolder(folder, name);
    if (!path)
        return std::nullopt;
    switch (platform::DirectSaveDrop::requestSave(data, *path)) {
    case platform::DirectSaveDrop::Answer::Fallback: return std::nullopt;
    case platform::DirectSaveDrop::Answer::Failed: return 0;
    case platform::DirectSaveDrop::Answer::Saved: break;
    }
    // Both sides are resolved through links before they are compared, and the added slash keeps a
    // sibling such as Imports2 from matching. A file that was not written has an empty canonical
    // path and is refused.
    const QString inFolder = QFileInfo(folder).canonicalFilePath() + u'/';
    if (!QFileInfo(*path).canonicalFilePath().startsWith(inFolder))
        return 0;
    return dropAssets({ *path }, point, kImportsFolder + u'/' + QFileInfo(*path).fileName());
}

// --- Placement ------------------------------------------------------------------------------------

double KLTimelineDropHandler::widthOf(double duration) const
{
    // Subtracting the place of time 0 leaves a pure width without the offset of the time axis.
    // Very short clips count as kMinimumClipWidth wide and need that much room.
    return std::max(kMinimumClipWidth, mTimeline.convertTime(duration) - mTimeline.convertTime(0));
}

QPointF KLTimelineDropHandler::updatedPoint(const QPointF &point) const
{
    const KLTimelineTrackQueries tracks(mView);
    const qsizetype track = tracks.trackContainingPoint(point);
    if (track < 0)
        return point;
    const QList<KLMovieTimelineCell *> cells = tracks.cellsOfTrack(track);
    QPointF place = point;
    if (!cells.isEmpty()) {
        const auto last = std::max_element(cells.begin(), cells.end(), [](const KLMovieTimelineCell *first, const KLMovieTimelineCell *second) {
            return first->frame().x() < second->frame().x();
        });
        const double end = (*last)->frame().right();
        if (end < point.x() && point.x() < end + kSnapReach)
            place.setX(end + 0.01);
    } else if (point.x() > 0 && point.x() < kSnapReach) {
        place.setX(mTimeline.timelineContentMargin() + 0.01);
    }
    return place;
}

bool KLTimelineDropHandler::doesDurationFit(double duration, const QPointF &point) const
{
    const KLTimelineTrackQueries tracks(mView);
    const qsizetype track = tracks.trackContainingPoint(point);
    if (track < 0)
        return false;
    // -1 stands for no cell to the right, and then any length fits. With the next cell at 180 and
    // the point at 100, a width of 80 still fits.
    double next = -1;
    for (const KLMovieTimelineCell *cell : tracks.cellsOfTrack(track)) {
        const QRectF frame = cell->frame();
        if (frame.x() <= point.x() && point.x() <= frame.right())
            return false;
        if (frame.x() > point.x() && (next < 0 || frame.x() < next))
            next = frame.x();
    }
    return next < 0 || next - point.x() >= widthOf(duration);
}

// At the point when the clip fits there, else right after the cell before the point.
double KLTimelineDropHandler::startTimeForClip(const QPointF &point, double duration) const
{
    const double x = std::max(mTimeline.timelineContentMargin(), point.x());
    const double time = mTimeline.convertPoint(x);
    const KLTimelineTrackQueries tracks(mView);
    const qsizetype track = tracks.trackContainingPoint(point);
    if (track < 0)
        return time;
    // The loop stops at the first cell that does not end before x, so cellsOfTrack has to give the
    // cells from left to right. With cells at 0 to 100 and 150 to 250, x at 110 and a width of 60,
    // the gap of 40 is too small and the end time of the first cell is returned. With no cell
    // before, the time at x is used.
    double previousEnd = time;
    for (const KLMovieTimelineCell *cell : tracks.cellsOfTrack(track)) {
        if (cell->frame().right() >= x)
            return cell->frame().x() - x >= widthOf(duration) ? time : previousEnd;
        previousEnd = cell->representedObject()->realEndTime();
    }
    return time;
}

// Only the outer kTransitionEdge points of a clip accept a transition; its middle gives null. The
// begin edge is tested first, so it wins on a clip too narrow to keep the two apart. alignment
// must point to a value and is written only when an edge is hit.
std::shared_ptr<KLMovieClip> KLTimelineDropHandler::clipAcceptingTransition(const QPointF &point, quint64 *alignment) const
{
    const KLTimelineTrackQueries tracks(mView);
    for (const KLMovieTimelineCell *cell : tracks.cellsOfTrack(tracks.trackContainingPoint(point))) {
        const auto *clipCell = dynamic_cast<const KLMovieClipCell *>(cell);
        if (!clipCell || !cell->frame().contains(point))
            continue;
        const QRectF frame = cell->frame();
        if (point.x() < frame.x() + kTransitionEdge)
            *alignment = KLMovieTransitionObject::kBeginAlignment;
        else if (point.x() > frame.right() - kTransitionEdge)
            *alignment = KLMovieTransitionObject::kEndAlignment;
        else
            return nullptr;
        return clipCell->clip();
    }
    return nullptr;
}

// --- Movie files ----------------------------------------------------------------------------------

std::shared_ptr<KLAsset> KLTimelineDropHandler::assetForPath(const QString &path, const QString &relativePath, bool &isNew) const
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    if (!movie)
        return nullptr;
    KLAssetsManager &assets = movie->assetManager();
    // Asked before the asset is added, as afterwards the path would be known in any case.
    isNew = assets.assetWithPath(path) == nullptr;
    std::shared_ptr<KLAsset> asset = assets.addAssetWithPath(path, KLAsset::kVideoAsset);
    // A movie the engine cannot read has no media or no length.
    if (asset && (!asset->hasAssetSource() || !(asset->duration() > 0))) {
        // Only an asset added just now is taken back; one that was there before may belong to
        // other clips of the movie and stays.
        if (isNew)
            assets.removeAsset(asset);
        return nullptr;
    }
    if (asset) {
        asset->setIsRelativePath(!relativePath.isEmpty());
        asset->setRelativePath(relativePath.isEmpty() ? path : relativePath);
    }
    return asset;
}

std::optional<std::pair<qint64, bool>> KLTimelineDropHandler::clipTrackAt(const QPointF &point) const
{
    // The pair returned is the track index and whether that track is still to be made. A track
    // without a clip cell gives no value, so a clip does not land among annotations alone.
    const KLTimelineTrackQueries tracks(mView);
    const qsizetype track = tracks.trackContainingPoint(point);
    if (tracks.isPlaceholder(track)) {
        const std::optional<qint64> opened = tracks.trackIndexOpenedBy(track, false);
        return opened ? std::optional(std::pair(*opened, true)) : std::nullopt;
    }
    const QList<KLMovieTimelineCell *> cells = tracks.cellsOfTrack(track);
    if (std::none_of(cells.begin(), cells.end(), [](const KLMovieTimelineCell *cell) { return dynamic_cast<const KLMovieClipCell *>(cell); }))
        return std::nullopt;
    return std::pair(tracks.trackIndexOf(track), false);
}

int KLTimelineDropHandler::dropMovieFiles(const QStringList &paths, const QPointF &point)
{
    return dropAssets(paths, point, {});
}

// relativePath is given to every asset of the call, so it may be non-empty only with a single
// path, as dropPromisedFile passes it. Files that cannot be read are reported together and the
// rest still go in; the result counts the clips added.
int KLTimelineDropHandler::dropAssets(const QStringList &paths, const QPointF &point, const QString &relativePath)
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    // Found before any file becomes an asset, so a drop with no track to go to leaves the asset
    // list alone.
    std::optional<std::pair<qint64, bool>> track = clipTrackAt(point);
    if (!manager || !track)
        return 0;
    QList<std::shared_ptr<KLAsset>> dropped;
    QVariantList newAssets;
    QStringList unreadable;
    for (const QString &path : paths) {
        if (!isMovieFile(path))
            continue;
        bool isNew = false;
        if (std::shared_ptr<KLAsset> asset = assetForPath(path, relativePath, isNew)) {
            dropped.append(asset);
            if (isNew)
                newAssets.append(QVariant::fromValue(asset));
        } else {
            unreadable.append(QFileInfo(path).fileName());
        }
    }
    if (!unreadable.isEmpty())
        KLAlertPresenter::show({ KLTimelineEditingSupport::localized(QStringLiteral("The movie cannot be added")),
                                 KLTimelineEditingSupport::localized(QStringLiteral("These files could not be read as movies: %1")).arg(unreadable.join(QStringLiteral(", "))),
                                 KLTimelineEditingSupport::localized(QStringLiteral("OK")),
                                 {},
                                 {} });
    if (dropped.isEmpty())
        return 0;
    const std::shared_ptr<KLUndoManager> undo = manager->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    std::shared_ptr<KLMovieClip> last;
    // Asked before the first clip is added, so it holds only clips that were there before the
    // drop.
    const KLClipList under = manager->queries().clipsAtPlayTime(mTimeline.convertPoint(point.x()), track->first);
    for (const std::shared_ptr<KLAsset> &asset : dropped) {
        std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(asset);
        clip->setJoinMethod(1);
        // The first goes in front of the clip under the pointer; each further one after the one before.
        double start = last ? last->realEndTime() : !under.isEmpty() ? under.first()->start()
                                                                     : startTimeForClip(point, clip->duration());
        // Two clips of 4 and 6 seconds dropped at a free 10 run from 10 to 14 and from 14 to 20.
        clip->setStart(std::max(0.0, start));
        addClip(clip, track->first, track->second);
        // The first clip has made the new track, so the others join it and open none.
        track->second = false;
        makeRoomFor(*clip);
        platform::NotificationCenter::defaultCenter().post(kKLTimelineActionExecutionNotification, this,
                                                           { { kKLTimelineActionID, kKLClipsAddedTimelineAction }, { kKLUpdatedAssetsKey, QVariantList { QVariant::fromValue(asset) } } });
        last = clip;
    }
    if (undo)
        undo->endUndoGrouping();
    if (!newAssets.isEmpty())
        platform::NotificationCenter::defaultCenter().post(kKLMovieAssetsManagerDidUpdatNotification, this, { { kKLUpdatedAssetsKey, newAssets } });
    // last is set here, because an empty list of assets has returned above. The delayed call holds
    // the movie weakly and uses nothing of this handler, so a movie closed in the meantime is
    // simply skipped.
    const double playFrom = last->start();
    mClock.after(kPlayHeadDelay, mContext.get(), [movie = mMovie, playFrom] {
        if (const std::shared_ptr<KLMovieInterface> strong = movie.lock())
            strong->setMovieTime(playFrom);
    });
    return int(dropped.size());
}

// A clip on a new track is added above every track and moved down into place, the tracks above shifting up.
void KLTimelineDropHandler::addClip(const std::shared_ptr<KLMovieClip> &clip, qint64 trackIndex, bool newTrack)
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    // Starts at -1, so in an empty movie a clip for a new track enters at index 0. With tracks 0
    // to 3 and an opening at 2, the clip enters at 4 and is then moved to 2.
    qint64 top = -1;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : manager->queries().primaryTimelineObjects())
        top = std::max(top, object->trackIndex());
    clip->setTrackIndex(newTrack ? top + 1 : trackIndex);
    mContainer.addTimelineObjectWithoutTrackShift(clip);
    clip->loadAudioTracks();
    if (newTrack)
        manager->updateTrackIndexIsNewTrack(trackIndex, clip, true);
}

// The clips and annotations of the track that the new one overlaps, and those they then overlap, move right.
void KLTimelineDropHandler::makeRoomFor(const KLPrimaryTimelineObject &lead)
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    QList<std::shared_ptr<KLPrimaryTimelineObject>> objects;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : manager->queries().primaryTimelineObjectsForTrack(lead.trackIndex()))
        if (object.get() != &lead && !object->keyTimelineObject())
            objects.append(object);
    // The moves returned below name objects by index, so objects and spans must keep this same
    // order from here on.
    std::stable_sort(objects.begin(), objects.end(), [](const auto &first, const auto &second) { return first->realStartTime() < second->realStartTime(); });
    QList<KLTimelineSpaceMaker::Cell> spans;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : objects)
        spans.append({ spanOf(*object), true });
    KLTimelineSpaceMaker maker;
    const QRectF leadSpan = spanOf(lead);
    // A pushed screen clip takes its camera clip along, each moved once.
    QList<std::pair<std::shared_ptr<KLPrimaryTimelineObject>, double>> pushed;
    const auto push = [&pushed](const std::shared_ptr<KLPrimaryTimelineObject> &object, double delta) {
        if (std::none_of(pushed.begin(), pushed.end(), [&object](const auto &each) { return each.first == object; }))
            pushed.append({ object, delta });
    };
    // -1 says that the new clip is not among the spans. An offset of 2500 comes back as 2.5
    // seconds.
    for (const KLTimelineSpaceMaker::Move &move : maker.createSpace(spans, -1, leadSpan, leadSpan.center())) {
        const std::shared_ptr<KLPrimaryTimelineObject> &object = objects[move.index];
        push(object, move.offset / kPointsPerSecond);
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        if (const std::shared_ptr<KLMovieClip> camera = clip ? manager->queries().getCameraClipForClip(*clip) : nullptr)
            push(camera, move.offset / kPointsPerSecond);
    }
    // Applied only after all moves are worked out, so the camera lookups above see the track
    // unshifted. The same delta on start and end keeps each length.
    for (const auto &[object, delta] : pushed)
        manager->edits().updateStartTime(object->start() + delta, object->end() + delta, object);
}

// --- Transitions ----------------------------------------------------------------------------------

bool KLTimelineDropHandler::dropTransition(const QVariantMap &payload, const QPointF &point)
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    quint64 alignment = 0;
    const std::shared_ptr<KLMovieClip> clip = clipAcceptingTransition(point, &alignment);
    if (!manager || !clip)
        return false;
    // Both values are read as whole numbers, and a key that is missing reads as 0.
    const double duration = double(payload.value(kTransitionDuration).toLongLong());
    const quint64 kind = quint64(payload.value(kTransitionType).toLongLong());
    KLTransitionPlacement::place(mContainer, *manager, *clip, alignment, kind, duration);
    return true;
}
