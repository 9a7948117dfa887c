/*
 * Turns mouse events on the timeline into one of two gestures, moving cells or resizing one, and
 * picks the cursor. A press finds the cell, tells the press handler and starts a gesture; drag
 * events then go to the mover or the event receiver, and the release ends whichever gesture is
 * running. mGesture links the three steps, and mMoved keeps a slight jitter from counting as a
 * drag.
 */
#include "app/timeline/KLTimelineCellPointer.h"

#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineCellEvents.h"
#include "app/timeline/KLTimelineCellMover.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineUnionRows.h"

#include "shared/ui/KLInterfaceImages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>

namespace {

QCursor eastWestCursor()
{
    // Built at the first call, since a QPixmap needs the running application. A missing image
    // falls back to the system's horizontal resize cursor.
    static const QCursor cursor = [] {
        const QImage arrow = KLInterfaceImages::imageNamed(QStringLiteral("cursor_E-W")).bitmap();
        return arrow.isNull() ? QCursor(Qt::SizeHorCursor) : QCursor(QPixmap::fromImage(arrow), 8, 8);
    }();
    return cursor;
}

} // namespace

KLTimelineCellPointer::KLTimelineCellPointer(KLTimelineTracksView &view, KLTimelineCellMover &mover, KLTimelineCellEvents *events)
    : mView(view), mMover(mover), mEvents(events)
{
}

KLMovieTimelineCell *KLTimelineCellPointer::cellAt(const QPointF &point, int *hitCode, int *partCode) const
{
    const auto &cells = mView.cells();
    // Searched from the back, so of overlapping cells the last in the list wins. On a miss the out
    // values stay untouched.
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
        int part = 0;
        const KLMovieTimelineCell::HitCode hit = (*cell)->hitTest(point, &part);
        if (hit == KLMovieTimelineCell::kHitNothing)
            continue;
        if (hitCode)
            *hitCode = hit;
        if (partCode)
            *partCode = part;
        return cell->get();
    }
    return nullptr;
}

QCursor KLTimelineCellPointer::cursorAt(const QPointF &point) const
{
    int hit = 0;
    const KLMovieTimelineCell *cell = cellAt(point, &hit);
    if (!cell)
        return QCursor(Qt::ArrowCursor);
    if (hit == KLMovieTimelineCell::kHitKnob && mEvents && mEvents->canResize(*cell))
        return eastWestCursor();
    return QCursor(Qt::OpenHandCursor);
}

bool KLTimelineCellPointer::tracksMousePressed(QMouseEvent &event)
{
    int hit = 0;
    int part = 0;
    KLMovieTimelineCell *cell = cellAt(event.position(), &hit, &part);
    // Runs even for a press on no cell. The cell is used again afterwards, so the handler must not
    // destroy it.
    if (mPressHandler && (event.button() == Qt::LeftButton || event.button() == Qt::RightButton))
        mPressHandler(cell, event);
    if (!cell)
        return false;
    if (event.button() == Qt::RightButton) {
        if (mEvents)
            mEvents->didTriggerContextMenu(event.globalPosition().toPoint(), *cell, event.position().x());
        return false;
    }
    if (event.button() != Qt::LeftButton)
        return false;
    mPressed = cell;
    mPressPoint = event.position();
    mMoved = false;
    // A knob whose resize is declined falls through and can still start a move.
    if (hit == KLMovieTimelineCell::kHitKnob && mEvents && mEvents->willStartResize(*cell, part, event.position())) {
        mGesture = Gesture::Resize;
        return true;
    }
    if (!dynamic_cast<KLMovieClipCell *>(cell) && !dynamic_cast<KLMovieAnnotationCell *>(cell))
        return false;
    mGesture = Gesture::Move;
    mMover.willStartDrag(mSelection ? mSelection(cell) : std::vector<KLMovieTimelineCell *> { cell }, event.position());
    return true;
}

void KLTimelineCellPointer::tracksMouseDragged(QMouseEvent &event)
{
    // Tested only until the first real movement: with a start distance of 10, an offset of (6, 3)
    // is ignored and (6, 4) begins the drag, which then goes on even back at the press point.
    if (!mMoved && (event.position() - mPressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!std::exchange(mMoved, true) && mGesture == Gesture::Move)
        mView.unionRows().willStartAnnotationDrag();
    if (mGesture == Gesture::Move)
        mMover.dragTo(event.position());
    else if (mGesture == Gesture::Resize && mEvents)
        mEvents->didResize(event.position());
}

void KLTimelineCellPointer::tracksMouseReleased(QMouseEvent &event)
{
    const Gesture gesture = std::exchange(mGesture, Gesture::None);
    mPressed = nullptr;
    if (gesture == Gesture::Move) {
        // didEndAnnotationDrag answers the willStartAnnotationDrag sent at the first movement, so
        // both depend on mMoved.
        if (mMoved) {
            mView.unionRows().didEndAnnotationDrag();
            mMover.endDrag(event.position());
        } else
            mMover.terminateDrag();
    } else if (gesture == Gesture::Resize && mEvents) {
        mEvents->didEndResize(event.position());
    }
}
