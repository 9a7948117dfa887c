#pragma once

#include "shared/timeline/KLTimelineTrackLayout.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class KLAudioTrackCell;
class KLMovieTimeManager;
class KLMovieTimelineCell;
class KLPrimaryTimelineObject;
class KLTimeline;
class KLTimelineTracksView;
class KLVideoThumbnailGenerator;
class KLMovieClip;

// The objects track of the timeline: one content track for every track
// index the movie's clips, timed annotations and audio clips use, and a cell
// for every such object that plays at least a millisecond (annotations that
// draw the clip's bounds or the canvas get none), and one for each
// background music, which spans the whole movie in a band of its own under
// the first track. The layout pass places the tracks and every cell from the
// model's real times. Main thread.
class KLTimelineObjectsTrackController
{
public:
    // A cell is never laid out narrower than this.
    static constexpr double kMinimumCellWidth = 12;

    KLTimelineObjectsTrackController();
    ~KLTimelineObjectsTrackController();

    // The cells of the manager's objects, in the order clips, annotations,
    // audio clips; the tracks they need.
    std::vector<std::unique_ptr<KLMovieTimelineCell>> loadCells(const KLMovieTimeManager &manager, qreal pixelRatio);
    const QList<KLTimelineTrackLayout::Content> &contents() const { return mContents; }
    // Lays the view's tracks and cells out on the timeline.
    void layout(const KLTimeline &timeline, KLTimelineTracksView &view, bool movieHasCuts) const;
    // The height the tracks need.
    double trackViewHeight(bool movieHasCuts) const;

private:
    void addToTrack(const KLPrimaryTimelineObject &object, int audioRows, bool holdsClip);
    static KLTimelineTrackLayout::Row rowOf(const KLMovieTimelineCell &cell, const KLTimelineTrackLayout::Track &track);
    // The generator of the clip's media at that size, made once; none when the media are gone.
    std::shared_ptr<KLVideoThumbnailGenerator> thumbnailGenerator(const KLMovieClip &clip, qreal pixelRatio);

    QList<KLTimelineTrackLayout::Content> mContents;
    bool mHasBackgroundMusic = false;
    QHash<QString, std::shared_ptr<KLVideoThumbnailGenerator>> mThumbnails;
};
