/*
 * Turns a movie's clips, annotations, audio tracks and background music into timeline cells and
 * places them in rows. loadCells() walks the movie and also records in mContents what each track
 * holds; trackViewHeight() and layout() work from that record, so loading has to come first.
 * layout() then converts times to x positions and asks the view for the rectangle of each row.
 * Thumbnail generators are kept from one load to the next.
 */
#include "app/timeline/KLTimelineObjectsTrackController.h"

#include "app/timeline/KLAudioTrackCell.h"
#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineAddonCells.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLVideoThumbnailGenerator.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/values/KLValue.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// An object whose length is not above zero gets no cell, though loadCells() still counts its
// track.
bool hasLength(const KLPrimaryTimelineObject &object)
{
    return KLMilliseconds(object.realDuration()) > 0;
}

} // namespace

KLTimelineObjectsTrackController::KLTimelineObjectsTrackController() = default;

KLTimelineObjectsTrackController::~KLTimelineObjectsTrackController() = default;

// Merges one object into its track's record, creating the record at first sight. Audio rows take
// the maximum, not a sum: a clip on track 0 gives 0 rows with holdsClip set, and sounds with child
// indexes 0 and 1 then raise the rows to 1 and 2.
void KLTimelineObjectsTrackController::addToTrack(const KLPrimaryTimelineObject &object, int audioRows, bool holdsClip)
{
    const qint64 index = object.trackIndex();
    auto track = std::find_if(mContents.begin(), mContents.end(),
                              [index](const KLTimelineTrackLayout::Content &content) { return content.trackIndex == index; });
    if (track == mContents.end()) {
        mContents.append({ index, 0, false });
        // Appending may move the list's storage, so the iterator is taken afresh.
        track = mContents.end() - 1;
    }
    track->audioRows = std::max(track->audioRows, audioRows);
    track->holdsClip = track->holdsClip || holdsClip;
}

std::vector<std::unique_ptr<KLMovieTimelineCell>> KLTimelineObjectsTrackController::loadCells(const KLMovieTimeManager &manager,
                                                                                              qreal pixelRatio)
{
    mContents.clear();
    std::vector<std::unique_ptr<KLMovieTimelineCell>> cells;
    const KLMovieTimeQueries &queries = manager.queries();
    for (const std::shared_ptr<KLMovieClip> &clip : queries.movieClips()) {
        addToTrack(*clip, 0, true);
        if (hasLength(*clip))
            cells.push_back(std::make_unique<KLMovieClipCell>(clip, thumbnailGenerator(*clip, pixelRatio), pixelRatio));
    }
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : queries.annotations()) {
        // These annotations are passed over before addToTrack(), so they claim no track either.
        if (annotation->isClipBounds() || annotation->isProjectCanvas())
            continue;
        addToTrack(*annotation, 0, false);
        // An annotation whose time can't be edited has claimed its track above but gets no cell.
        if (annotation->isTimeEditable() && hasLength(*annotation))
            cells.push_back(std::make_unique<KLMovieAnnotationCell>(annotation, pixelRatio));
    }
    for (const std::shared_ptr<KLAudioTrack> &track : queries.audioTracks()) {
        // Child indexes count from 0, so a sound with index 2 needs 3 rows.
        addToTrack(*track, int(track->childIndex()) + 1, false);
        if (hasLength(*track))
            cells.push_back(std::make_unique<KLAudioTrackCell>(track));
    }
    mHasBackgroundMusic = false;
    for (const std::shared_ptr<KLBackGroundAudioTrack> &music : queries.bgAudioTracks()) {
        cells.push_back(std::make_unique<KLBackGroundMusicCell>(music));
        mHasBackgroundMusic = true;
    }
    // Tracks were recorded as they were met, clips first; the layout receives them by ascending
    // index.
    std::sort(mContents.begin(), mContents.end(),
              [](const auto &first, const auto &second) { return first.trackIndex < second.trackIndex; });
    return cells;
}

// Shares one generator per file and pixel size, so clips of the same asset at the same size reuse
// it. Returns null when the clip has no asset or the file doesn't exist, and the clip's cell is
// then built with a null generator.
std::shared_ptr<KLVideoThumbnailGenerator> KLTimelineObjectsTrackController::thumbnailGenerator(const KLMovieClip &clip, qreal pixelRatio)
{
    const std::shared_ptr<KLAsset> asset = clip.asset();
    if (!asset || !QFileInfo::exists(asset->path()))
        return nullptr;
    const QSize size = KLMovieClipCell::thumbnailPixelSize(clip, pixelRatio);
    const QString key = QStringLiteral("%1|%2x%3").arg(asset->path()).arg(size.width()).arg(size.height());
    // Looking up a new key inserts an empty entry, and the reference lets it be filled in place.
    std::shared_ptr<KLVideoThumbnailGenerator> &generator = mThumbnails[key];
    if (!generator)
        generator = std::make_shared<KLVideoThumbnailGenerator>(asset->path(), size);
    return generator;
}

double KLTimelineObjectsTrackController::trackViewHeight(bool movieHasCuts) const
{
    return KLTimelineTrackLayout::trackViewHeight(KLTimelineTrackLayout::layout(mContents, mHasBackgroundMusic, movieHasCuts));
}

// The row depends on the cell's type: a sound's is found by its child index, and anything that is
// neither clip nor sound falls to the content row.
KLTimelineTrackLayout::Row KLTimelineObjectsTrackController::rowOf(const KLMovieTimelineCell &cell,
                                                                   const KLTimelineTrackLayout::Track &track)
{
    if (dynamic_cast<const KLMovieClipCell *>(&cell))
        return KLTimelineTrackLayout::clipRow(track);
    if (const auto *audio = dynamic_cast<const KLAudioTrackCell *>(&cell))
        return KLTimelineTrackLayout::audioRow(track, audio->audioTrack()->childIndex());
    return KLTimelineTrackLayout::contentRow(track);
}

// The view must already have its final height, because frameOfRow() measures rows up from the
// bottom edge.
void KLTimelineObjectsTrackController::layout(const KLTimeline &timeline, KLTimelineTracksView &view, bool movieHasCuts) const
{
    const QList<KLTimelineTrackLayout::Track> tracks = KLTimelineTrackLayout::layout(mContents, mHasBackgroundMusic, movieHasCuts);
    view.setTracks(tracks);
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : view.cells()) {
        // Background music belongs to no track, so it is framed before the track lookup. It runs
        // from time 0 to the movie's end times the zoom-to-fit ratio: an end of 60 and a ratio of
        // 1.5 would take it to 90.
        if (dynamic_cast<const KLBackGroundMusicCell *>(cell.get())) {
            const double start = timeline.convertTime(0);
            const double end = timeline.convertTime(timeline.movieEndTime() * KLValue::timelineZoomToFitRatio());
            cell->setFrame(view.frameOfRow(start, KLTimelineTrackLayout::backgroundMusicRow(), end - start));
            continue;
        }
        const KLMovieTimelineObject &object = *cell->representedObject();
        const auto track = std::find_if(tracks.begin(), tracks.end(), [&object](const KLTimelineTrackLayout::Track &t) {
            return t.trackIndex == object.trackIndex();
        });
        // A cell whose track isn't in the layout keeps the frame it had.
        if (track == tracks.end())
            continue;
        const double x = timeline.convertTime(object.realStartTime());
        // Very short objects are widened to the right; the left edge stays at the true start time.
        const double width = std::max(timeline.convertTime(object.realEndTime()) - x, kMinimumCellWidth);
        cell->setFrame(view.frameOfRow(x, rowOf(*cell, *track), width));
    }
}
