#pragma once

#include "app/timeline/KLTimelineDragFeedback.h"

#include "shared/timeline/KLTimeline.h"
#include "shared/timeline/KLTimelineSpaceMaker.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class KLMovieInterface;
class KLMovieTimelineCell;
class KLPrimaryTimelineObject;
class KLTimelineTracksView;
class KLTimelineTrackQueries;
namespace platform {
class Clock;
}

// Moves cells of the objects track with the pointer: sideways to change
// their times, onto another track, or onto a placeholder to open a new
// track there. The last of the moved cells leads. While the drag goes on a
// faint ghost stays where it began, with the drop indicator; a pause of
// 0.2 s over a track marks it in yellow as the one that will take the cells.
// A single annotation follows in the model at every step (the play head
// with its start); clips and several cells change the model only at the
// end, in one undo step: a cell landing inside a clip snaps to that clip's
// start or end, the cells it then overlaps are pushed right, and everything
// takes its times from its cell. A refused move (onto a track of the other
// kind of cells, or the lowest placeholder for an annotation) puts every
// cell back where it was before the drag and records nothing. Times come
// from a snapshot of the timeline whose end time the move cannot change.
// Main thread.
class KLTimelineCellMover
{
public:
    static constexpr std::chrono::milliseconds kLongDragDelay { 200 };
    // How far the pointer may wander and still count as resting.
    static constexpr double kRestDistance = 3;

    KLTimelineCellMover(KLTimelineTracksView &view, std::weak_ptr<KLMovieInterface> movie, const KLTimeline &timeline,
                        platform::Clock &clock);
    ~KLTimelineCellMover();
    KLTimelineCellMover(const KLTimelineCellMover &) = delete;
    KLTimelineCellMover &operator=(const KLTimelineCellMover &) = delete;

    // Rebuilds the area from the model once the move is written.
    void setRelayoutHandler(std::function<void()> handler) { mRelayout = std::move(handler); }

    // Mouse-down on the body of one of these cells; the last leads.
    void willStartDrag(const std::vector<KLMovieTimelineCell *> &cells, const QPointF &point);
    // Each mouse-dragged event: the cells follow the pointer.
    void dragTo(const QPointF &point);
    // Mouse-up after dragging.
    void endDrag(const QPointF &point);
    // Mouse-up without a drag.
    void terminateDrag();
    // A cell drag is under way (the area is not laid out meanwhile).
    bool isDragAndDropSessionActive() const { return !mMouseDragLoc.isNull(); }
    bool isPressed() const { return !mCells.empty(); }

    const KLTimelineDragFeedback &feedback() const { return mFeedback; }
    qsizetype markedTrack() const { return mMarkedTrack; }
    bool hasLongDragTimer() const { return mLongDragTimer != nullptr; }
    const KLTimelineSpaceMaker &spaceMaker() const { return mSpaceMaker; }

    // Shared with drops: the track that would take a cell of that kind.
    void markTrackForEventAtPoint(const KLMovieTimelineCell &lead, const QPointF &point);
    // Pushes the cells of the track the lead overlaps at the point; the
    // objects of pushed cells take their new times.
    void createSpaceAtTrack(qsizetype track, const KLMovieTimelineCell &lead, const QPointF &point);
    void applyPushedTimes(const KLTimeline &snapshot);
    void unmarkTrack();
    // A new timeline that keeps the end time it has now.
    KLTimeline snapshotTimeline() const;

private:
    struct Start
    {
        QRectF frame;
        double start = 0;
        double end = 0;
        qint64 trackIndex = 0;
    };
    struct TrackMove
    {
        std::shared_ptr<KLPrimaryTimelineObject> object;
        qint64 trackIndex = 0;
        bool isNewTrack = false;
    };

    KLMovieTimelineCell *lead() const { return mCells.empty() ? nullptr : mCells.back(); }
    KLTimelineTrackQueries queries() const;
    void validateLongDragAt(const QPointF &point);
    void triggerLongDrag();
    void stopLongDragTimer();
    void moveLiveAnnotation();
    qsizetype trackAccepting(const KLMovieTimelineCell &cell, const QPointF &point) const;
    bool refuses(qsizetype target, const KLMovieTimelineCell &cell) const;
    bool holdsFamilyOf(qsizetype track, const KLMovieTimelineCell &cell) const;
    // The track moves of the drop; false when it is refused.
    bool planTrackMoves(qsizetype target, double &pushX, std::vector<TrackMove> &moves);
    void snapToNeighbourClip(KLMovieTimelineCell &cell, const KLTimeline &snapshot, double &pushX) const;
    void restoreStartTimesSilently();
    void commit(const std::vector<TrackMove> &moves, const KLTimeline &snapshot);
    std::vector<std::pair<std::shared_ptr<KLPrimaryTimelineObject>, double>> pushedStarts(const KLTimeline &snapshot) const;
    void moveToStarts(const std::vector<std::pair<std::shared_ptr<KLPrimaryTimelineObject>, double>> &starts) const;
    void relocate(const QList<KLTimelineSpaceMaker::Move> &moves);
    void updateFeedback();
    void finish();

    KLTimelineTracksView &mView;
    std::weak_ptr<KLMovieInterface> mMovie;
    const KLTimeline &mTimeline;
    platform::Clock &mClock;
    std::function<void()> mRelayout;

    std::vector<KLMovieTimelineCell *> mCells;
    std::vector<Start> mStarts;
    QPointF mPressPoint;
    QPointF mMouseDragLoc;
    std::unique_ptr<QObject> mLongDragTimer;
    qsizetype mMarkedTrack = -1;
    qsizetype mPushedTrack = -1;
    QList<KLMovieTimelineCell *> mPushedCells;
    QRectF mGhost;
    QRectF mIndicator;
    KLTimelineDragFeedback mFeedback;
    KLTimelineSpaceMaker mSpaceMaker;
};
