/*
 * Lets timeline cells be dragged: the cells' frames follow the pointer, and at release those
 * frames become start times and track changes in the movie. willStartDrag records where the cells
 * and their objects stand, dragTo shifts the frames from those records, and endDrag plans track
 * moves, pushes neighbours aside, puts the model back silently and commits the result. mCells and
 * mStarts run in parallel, one start for each cell, and finish empties both. Times are read from
 * frames through a timeline snapshot, so the frames must be final before commit.
 */
#include "app/timeline/KLTimelineCellMover.h"

#include "app/timeline/KLAudioTrackCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineEditingSupport.h"
#include "app/timeline/KLTimelineTrackQueries.h"
#include "app/timeline/KLTimelineTracksView.h"

#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLPrimaryTimelineObject.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Clock.h"

#include <cmath>
#include <typeinfo>

namespace {

const QColor kMarkedColour(255, 204, 0);
constexpr double kMarkedBorderWidth = 2;

// Pointer places in whole points: x rounded down, y up.
QPointF wholePoint(const QPointF &point)
{
    return QPointF(std::floor(point.x()), std::ceil(point.y()));
}

std::shared_ptr<KLPrimaryTimelineObject> primaryOf(const KLMovieTimelineCell &cell)
{
    return std::dynamic_pointer_cast<KLPrimaryTimelineObject>(cell.representedObject());
}

// A primary object that no other object carries along.
bool isFreeStanding(const KLMovieTimelineCell &cell)
{
    // A cell without a primary object answers no, so it never makes a track refuse another cell.
    const std::shared_ptr<KLPrimaryTimelineObject> object = primaryOf(cell);
    return object && !object->keyTimelineObject();
}

bool isClipCell(const KLMovieTimelineCell &cell)
{
    return dynamic_cast<const KLMovieClipCell *>(&cell) != nullptr;
}

} // namespace

KLTimelineCellMover::KLTimelineCellMover(KLTimelineTracksView &view, std::weak_ptr<KLMovieInterface> movie,
                                         const KLTimeline &timeline, platform::Clock &clock)
    : mView(view), mMovie(std::move(movie)), mTimeline(timeline), mClock(clock)
{
}

KLTimelineCellMover::~KLTimelineCellMover() = default;

KLTimelineTrackQueries KLTimelineCellMover::queries() const
{
    return KLTimelineTrackQueries(mView);
}

KLTimeline KLTimelineCellMover::snapshotTimeline() const
{
    KLTimeline snapshot = mTimeline;
    snapshot.setFixDuration(false);
    snapshot.fixTimelineDuration();
    return snapshot;
}

// The start, end and track index recorded here are what the drag goes back to at its end, so this
// has to run before the first dragTo. The cells are kept as raw pointers and must stay alive until
// finish drops them.
void KLTimelineCellMover::willStartDrag(const std::vector<KLMovieTimelineCell *> &cells, const QPointF &point)
{
    mCells = cells;
    mStarts.clear();
    for (KLMovieTimelineCell *cell : mCells) {
        const std::shared_ptr<KLMovieTimelineObject> &object = cell->representedObject();
        mStarts.push_back({ cell->frame(), object->start(), object->end(), object->trackIndex() });
    }
    mPressPoint = point;
    mMouseDragLoc = QPointF();
    if (lead())
        mGhost = lead()->frame();
    updateFeedback();
}

void KLTimelineCellMover::dragTo(const QPointF &point)
{
    if (!lead())
        return;
    // The offset is taken from the press point and applied to the recorded frames, not to the
    // current ones, so clamping at the margin does not pile up over many steps.
    double dx = point.x() - mPressPoint.x();
    const double dy = point.y() - mPressPoint.y();
    // No cell goes left of time 0.
    for (const Start &start : mStarts)
        dx = std::max(dx, mTimeline.timelineContentMargin() - start.frame.x());
    // One offset for all cells keeps their distances. With a margin of 10 and cells at 30 and 80,
    // a pull of -50 is held at -20 and they land at 10 and 60.
    for (std::size_t index = 0; index < mCells.size(); ++index)
        mCells[index]->setFrame(mStarts[index].frame.translated(dx, dy));
    // The indicator is made once, at the first step.
    if (mIndicator.isEmpty())
        mIndicator = lead()->frame();
    validateLongDragAt(point);
    moveLiveAnnotation();
    updateFeedback();
}

// A single annotation follows in the model as it goes; the undo step is
// recorded once, at the end.
void KLTimelineCellMover::moveLiveAnnotation()
{
    if (mCells.size() != 1 || isClipCell(*mCells.front()))
        return;
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    const std::shared_ptr<KLPrimaryTimelineObject> object = primaryOf(*mCells.front());
    if (!manager || !object)
        return;
    const KLTimeline snapshot = snapshotTimeline();
    const QRectF frame = mCells.front()->frame();
    // The left edge gives the new start and the length stays: a start of 3.2 with a duration of 4
    // is written as 3.2 to 7.2. Clips and groups of cells wait for the release instead.
    const double start = snapshot.convertPoint(frame.x());
    movie->setMovieTime(start);
    KLTimelineEditingSupport::withoutUndo(manager->undoManager(),
                                          [&] { manager->edits().updateStartTime(start, start + object->duration(), object); });
}

void KLTimelineCellMover::validateLongDragAt(const QPointF &point)
{
    const QPointF place = wholePoint(point);
    const bool moved = std::abs(place.x() - mMouseDragLoc.x()) > kRestDistance || std::abs(place.y() - mMouseDragLoc.y()) > kRestDistance;
    // Stored before the test, so each step is measured against the one before it and not against
    // the place where the pointer first came to rest.
    mMouseDragLoc = place;
    if (moved || place.isNull())
        return;
    if (mPushedTrack >= 0) {
        QList<KLTimelineSpaceMaker::Cell> cells;
        for (const KLMovieTimelineCell *cell : std::as_const(mPushedCells))
            cells.append({ cell->frame(), true });
        relocate(mSpaceMaker.resetRelocatedCells(cells, mPushedCells.indexOf(lead()), lead()->frame(), place));
    }
    if (mLongDragTimer)
        return;
    // Kept after it fired, so that a drag pauses to mark a track once.
    mLongDragTimer = std::make_unique<QObject>();
    // The object is the context given to the clock and also the mark that a call was started;
    // stopLongDragTimer destroys it, after which a new rest can start another.
    mClock.after(kLongDragDelay, mLongDragTimer.get(), [this] { triggerLongDrag(); });
}

void KLTimelineCellMover::triggerLongDrag()
{
    if (!lead())
        return;
    mGhost = mStarts.back().frame;
    markTrackForEventAtPoint(*lead(), mMouseDragLoc);
    if (mMarkedTrack >= 0 && queries().isPlaceholder(mMarkedTrack) && mIndicator.isEmpty())
        mIndicator = lead()->frame();
    updateFeedback();
}

void KLTimelineCellMover::stopLongDragTimer()
{
    mLongDragTimer.reset();
}

// The pointer's track wins. The place of the cell itself counts only when the pointer is over no
// track.
qsizetype KLTimelineCellMover::trackAccepting(const KLMovieTimelineCell &cell, const QPointF &point) const
{
    const KLTimelineTrackQueries tracks = queries();
    const qsizetype track = tracks.trackContainingPoint(point);
    return track >= 0 ? track : tracks.trackContainingCell(cell);
}

void KLTimelineCellMover::markTrackForEventAtPoint(const KLMovieTimelineCell &lead, const QPointF &point)
{
    const qsizetype candidate = trackAccepting(lead, point);
    if (mMarkedTrack != candidate)
        unmarkTrack();
    mMarkedTrack = candidate;
    updateFeedback();
}

void KLTimelineCellMover::unmarkTrack()
{
    mMarkedTrack = -1;
    updateFeedback();
}

void KLTimelineCellMover::updateFeedback()
{
    // Rebuilt whole from the members, so finish takes the feedback off the screen by emptying them
    // and calling this.
    mFeedback = {};
    mFeedback.cell = lead();
    mFeedback.ghost = mGhost;
    mFeedback.indicator = mIndicator;
    if (mMarkedTrack >= 0)
        mFeedback.borders.append({ queries().frameOfTrack(mMarkedTrack), kMarkedColour, kMarkedBorderWidth });
    mView.setDragFeedback(mFeedback);
}

// The indexes name the cells of the pushed track in the order they had when it was first pushed.
void KLTimelineCellMover::relocate(const QList<KLTimelineSpaceMaker::Move> &moves)
{
    // Offsets add to the current frames, so 40 followed by -40 brings a cell back. An index
    // outside the list is skipped.
    for (const KLTimelineSpaceMaker::Move &move : moves)
        if (move.index >= 0 && move.index < mPushedCells.size())
            mPushedCells[move.index]->setFrame(mPushedCells[move.index]->frame().translated(move.offset, 0));
}

void KLTimelineCellMover::createSpaceAtTrack(qsizetype track, const KLMovieTimelineCell &lead, const QPointF &point)
{
    // Going to another track first takes back the shifts on the old one. That has to happen before
    // the space maker is cleared and mPushedCells replaced, because the indexes and the offset
    // belong to the old list.
    if (track != mPushedTrack) {
        relocate([this] {
            QList<KLTimelineSpaceMaker::Move> back;
            for (qsizetype index : mSpaceMaker.relocatedIndexes())
                back.append({ index, -mSpaceMaker.relocatedOffset() });
            return back;
        }());
        mSpaceMaker.clear();
        mPushedTrack = track;
        mPushedCells = queries().cellsOfTrack(track);
    }
    QList<KLTimelineSpaceMaker::Cell> frames;
    for (const KLMovieTimelineCell *cell : std::as_const(mPushedCells))
        frames.append({ cell->frame(), isFreeStanding(*cell) });
    // indexOf gives -1 when the lead cell comes from another track, which tells the space maker
    // that it is not among the frames.
    relocate(mSpaceMaker.createSpace(frames, mPushedCells.indexOf(&lead), lead.frame(), point));
}

// The pushed cells' objects, each with the start time of its cell's left
// edge (their lengths stay); read before any object changes track.
std::vector<std::pair<std::shared_ptr<KLPrimaryTimelineObject>, double>> KLTimelineCellMover::pushedStarts(const KLTimeline &snapshot) const
{
    std::vector<std::pair<std::shared_ptr<KLPrimaryTimelineObject>, double>> starts;
    if (mPushedTrack < 0)
        return starts;
    for (qsizetype index : mSpaceMaker.relocatedIndexes())
        if (index < mPushedCells.size())
            if (std::shared_ptr<KLPrimaryTimelineObject> object = primaryOf(*mPushedCells[index]))
                starts.emplace_back(std::move(object), snapshot.convertPoint(mPushedCells[index]->frame().x()));
    return starts;
}

void KLTimelineCellMover::moveToStarts(const std::vector<std::pair<std::shared_ptr<KLPrimaryTimelineObject>, double>> &starts) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    if (!manager)
        return;
    for (const auto &[object, start] : starts) {
        const double delta = start - object->realStartTime();
        manager->edits().updateStartTime(object->start() + delta, object->end() + delta, object);
    }
}

void KLTimelineCellMover::applyPushedTimes(const KLTimeline &snapshot)
{
    // The starts must be read before the space maker is cleared, as its indexes choose the cells.
    moveToStarts(pushedStarts(snapshot));
    mSpaceMaker.clear();
    mPushedTrack = -1;
    mPushedCells.clear();
}

// A track holding cells of another kind (clips against annotations) refuses the cell.
bool KLTimelineCellMover::refuses(qsizetype target, const KLMovieTimelineCell &cell) const
{
    // typeid compares exact types, so a derived cell class also counts as another kind. Cells
    // carried along by a key object do not count, and an empty track refuses nothing.
    for (const KLMovieTimelineCell *other : queries().cellsOfTrack(target))
        if (typeid(*other) != typeid(cell) && isFreeStanding(*other))
            return true;
    return false;
}

// A clip belongs where there is at least one clip, another cell where there is at least one cell
// that is neither clip nor audio. A placeholder takes either.
bool KLTimelineCellMover::holdsFamilyOf(qsizetype track, const KLMovieTimelineCell &cell) const
{
    const KLTimelineTrackQueries tracks = queries();
    if (tracks.isPlaceholder(track))
        return true;
    for (const KLMovieTimelineCell *other : tracks.cellsOfTrack(track)) {
        const bool otherIsClip = isClipCell(*other);
        if (isClipCell(cell) ? otherIsClip : !otherIsClip && !dynamic_cast<const KLAudioTrackCell *>(other))
            return true;
    }
    return false;
}

// Decides for each dragged cell whether it changes track or stays and snaps to a clip it landed
// in. The model is not touched, but frames, pushX and moves may be half changed when a later cell
// is refused, so the caller may use them only on true.
bool KLTimelineCellMover::planTrackMoves(qsizetype target, double &pushX, std::vector<TrackMove> &moves)
{
    const KLTimelineTrackQueries tracks = queries();
    const KLTimeline snapshot = snapshotTimeline();
    // Keeps the index opened from the placeholder, so that all cells going there share it and only
    // the first is flagged as new: three cells opening index 2 give 2 new, 2 not new, 2 not new.
    std::optional<qint64> opened;
    for (KLMovieTimelineCell *cell : mCells) {
        if (refuses(target, *cell))
            return false;
        const std::shared_ptr<KLPrimaryTimelineObject> object = primaryOf(*cell);
        if (!object)
            continue;
        if (mMarkedTrack >= 0 && tracks.trackIndexOf(mMarkedTrack) != object->trackIndex() && holdsFamilyOf(mMarkedTrack, *cell)) {
            if (!tracks.isPlaceholder(mMarkedTrack)) {
                moves.push_back({ object, tracks.trackIndexOf(mMarkedTrack), false });
                continue;
            }
            // The placeholder becomes a track with the first cell that goes there.
            const bool isNew = !opened;
            if (!opened)
                opened = tracks.trackIndexOpenedBy(mMarkedTrack, !isClipCell(*mCells.front()));
            if (!opened)
                return false;
            moves.push_back({ object, *opened, isNew });
            continue;
        }
        snapToNeighbourClip(*cell, snapshot, pushX);
    }
    return true;
}

// A cell that lands inside another clip of its track goes after that clip
// when it moved right past its own end, else to that clip's start.
void KLTimelineCellMover::snapToNeighbourClip(KLMovieTimelineCell &cell, const KLTimeline &snapshot, double &pushX) const
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    const std::shared_ptr<KLPrimaryTimelineObject> object = primaryOf(cell);
    if (!manager || !object)
        return;
    const double time = snapshot.convertPoint(cell.frame().x());
    for (const std::shared_ptr<KLMovieClip> &clip : manager->queries().clipsAtPlayTime(time, object->trackIndex())) {
        // A dragged clip keeps its old times in the model until commit, so it can be found at this
        // time itself and must not count as its own neighbour.
        if (clip->timelineObjectId() == object->timelineObjectId())
            continue;
        QRectF frame = cell.frame();
        // A clip from 0 to 5 seconds dropped at 7, inside one from 6 to 10, has passed its own
        // end: it goes to 10 and the push point is its new right edge. One from 20 to 25 dropped
        // at 7 goes to 6, and the push point is its new left edge.
        if (object->realEndTime() < time) {
            frame.moveLeft(snapshot.convertTime(clip->realEndTime()));
            pushX = frame.right();
        } else {
            frame.moveLeft(snapshot.convertTime(clip->realStartTime()));
            pushX = frame.x();
        }
        cell.setFrame(frame);
        return;
    }
}

// The model as it was before the drag, without an undo step.
void KLTimelineCellMover::restoreStartTimesSilently()
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    if (!manager)
        return;
    // Takes back what moveLiveAnnotation wrote, so that the undo step recorded by commit starts
    // from the times before the drag. It runs for a refused drop too, which then leaves those old
    // times in place.
    KLTimelineEditingSupport::withoutUndo(manager->undoManager(), [&] {
        for (std::size_t index = 0; index < mCells.size(); ++index)
            manager->edits().updateStartTime(mStarts[index].start, mStarts[index].end, mCells[index]->representedObject());
    });
}

void KLTimelineCellMover::endDrag(const QPointF &point)
{
    if (!lead()) {
        finish();
        return;
    }
    const QPointF place = wholePoint(point);
    markTrackForEventAtPoint(*lead(), place);
    const KLTimelineTrackQueries tracks = queries();
    const qsizetype target = mMarkedTrack >= 0 ? mMarkedTrack : tracks.trackWithIndex(mStarts.front().trackIndex);
    // The order matters: planTrackMoves may snap frames and move the push point,
    // createSpaceAtTrack then shifts the neighbours from that point, and only after both are the
    // frames read as times.
    double pushX = place.x();
    std::vector<TrackMove> moves;
    const bool accepted = planTrackMoves(target, pushX, moves);
    if (accepted)
        createSpaceAtTrack(target, *lead(), QPointF(pushX, place.y()));
    const KLTimeline snapshot = snapshotTimeline();
    restoreStartTimesSilently();
    if (accepted)
        commit(moves, snapshot);
    finish();
}

void KLTimelineCellMover::commit(const std::vector<TrackMove> &moves, const KLTimeline &snapshot)
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    if (!manager)
        return;
    std::vector<std::pair<std::shared_ptr<KLPrimaryTimelineObject>, double>> starts = pushedStarts(snapshot);
    std::vector<std::shared_ptr<KLPrimaryTimelineObject>> moved;
    for (std::size_t index = 0; index < mCells.size(); ++index) {
        std::shared_ptr<KLPrimaryTimelineObject> object = primaryOf(*mCells[index]);
        // A cell back at its recorded frame gets no new time, though it may still change track
        // through moves.
        if (object && mCells[index]->frame() != mStarts[index].frame) {
            starts.emplace_back(object, snapshot.convertPoint(mCells[index]->frame().x()));
            moved.push_back(std::move(object));
        }
    }
    const std::shared_ptr<KLUndoManager> undo = manager->undoManager();
    // Grouped, the track changes and all shifts come back with one undo. A return between begin
    // and end would leave the group open.
    if (undo)
        undo->beginUndoGrouping();
    for (const TrackMove &move : moves)
        manager->updateTrackIndexIsNewTrack(move.trackIndex, move.object, move.isNewTrack);
    moveToStarts(starts);
    // Only the dragged objects get this closing call, not the pushed neighbours, and only once
    // their final times are in place.
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : moved)
        manager->cutsAndTrims().didEndTimelineObjectActionDrag(object);
    if (undo)
        undo->endUndoGrouping();
}

void KLTimelineCellMover::terminateDrag()
{
    // Nothing is committed here; the cell pointer ends a press this way when it never became a
    // drag.
    finish();
}

void KLTimelineCellMover::finish()
{
    const bool dragged = isDragAndDropSessionActive();
    stopLongDragTimer();
    mMouseDragLoc = QPointF();
    mGhost = QRectF();
    mIndicator = QRectF();
    mMarkedTrack = -1;
    mSpaceMaker.clear();
    mPushedTrack = -1;
    mPushedCells.clear();
    mCells.clear();
    mStarts.clear();
    updateFeedback();
    // Comes last, when the raw cell pointers are dropped and the feedback is already empty, so a
    // relayout may replace the cells.
    if (dragged && mRelayout)
        mRelayout();
}
