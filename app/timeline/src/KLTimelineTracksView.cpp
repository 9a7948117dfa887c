/*
 * Draws the timeline's tracks, cells, drag feedback and needle, and passes mouse and drag events
 * to the handlers set on it. The view owns its cells; their frames are set from outside through
 * frameOfRow(). A press decides who gets the following moves, the ruler or the cells, and the
 * tracking flags hold that choice until release. The ruler band follows the visible top, so both
 * painting and hit testing start from visibleTop().
 */
#include "app/timeline/KLTimelineTracksView.h"

#include "app/timeline/KLTimelineDragAndDropDelegate.h"
#include "app/timeline/KLTimelineTracksMouseHandler.h"
#include "app/timeline/KLTimelineUnionCell.h"
#include "app/timeline/KLTimelineUnionRows.h"

#include "shared/ui/KLInterfaceImages.h"

#include "platform/ui/DraggingInfo.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

const QColor kPlaceholderColour(128, 128, 128, 90);
constexpr double kFeedbackOpacity = 0.1;
constexpr double kIndicatorBorderWidth = 4;
const QColor kIndicatorColour(10, 132, 255);

} // namespace

KLTimelineTracksView::KLTimelineTracksView(QWidget *parent) : QWidget(parent), mUnionRows(std::make_unique<KLTimelineUnionRows>())
{
    // The union rows work in this view's coordinates and need the view to turn points into screen
    // positions.
    mUnionRows->setGlobalMapper([this](const QPointF &point) { return QPointF(mapToGlobal(point)); });
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    // Without tracking, Qt sends no moves while no button is down, and the cursor would not change
    // on hover.
    setMouseTracking(true);
}

KLTimelineTracksView::~KLTimelineTracksView() = default;

void KLTimelineTracksView::setCells(std::vector<std::unique_ptr<KLMovieTimelineCell>> cells)
{
    // The union rows are emptied while the old cells still exist; the assignment below destroys
    // those cells.
    mUnionRows->clear();
    mCells = std::move(cells);
    update();
}

// Compares addresses, so an equal copy of the object finds nothing. The returned pointer lasts
// until setCells() replaces the cells.
KLMovieTimelineCell *KLTimelineTracksView::cellRepresenting(const KLTimelineObject &object) const
{
    const auto found = std::find_if(mCells.cbegin(), mCells.cend(),
                                    [&](const std::unique_ptr<KLMovieTimelineCell> &cell) { return cell->representedObject().get() == &object; });
    return found == mCells.cend() ? nullptr : found->get();
}

// Rows are measured up from the bottom while widget coordinates run down. In a view 200 high, a
// row with y 10 and height 40 has its top at 150. Frames computed earlier are out of place once
// the height changes.
QRectF KLTimelineTracksView::frameOfRow(double x, const KLTimelineTrackLayout::Row &row, double width) const
{
    return QRectF(x, height() - row.y - row.height, width, row.height);
}

QRectF KLTimelineTracksView::frameOfTrack(const KLTimelineTrackLayout::Track &track) const
{
    return frameOfRow(0, { track.y, track.height }, width());
}

QRectF KLTimelineTracksView::needleFrame() const
{
    return QRectF(mNeedleX - needleHitOffset(), 0, kNeedleFrameWidth, height());
}

void KLTimelineTracksView::setNeedleX(double x)
{
    if (x == mNeedleX)
        return;
    // Taken before mNeedleX changes, so that the old strip is repainted as well as the new one and
    // no trace of the needle is left behind.
    const QRectF before = needleFrame();
    mNeedleX = x;
    update(before.toAlignedRect().adjusted(-1, 0, 1, 0));
    update(needleFrame().toAlignedRect().adjusted(-1, 0, 1, 0));
}

// Later layers cover earlier ones: placeholder bands, cells with their selection borders, union
// rows, then drag feedback.
void KLTimelineTracksView::drawContent(QPainter &painter, const QRectF &area)
{
    for (const KLTimelineTrackLayout::Track &track : mTracks) {
        if (!track.isPlaceholder())
            continue;
        const QRectF band = frameOfTrack(track);
        if (band.intersects(area))
            painter.fillRect(band, kPlaceholderColour);
    }
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : mCells) {
        if (cell->isHidden() || !cell->frame().intersects(area))
            continue;
        painter.save();
        painter.setOpacity(cell->alpha());
        cell->draw(painter, area);
        painter.restore();
        // Drawn after restore(), so the border of a faded cell keeps full opacity.
        if (cell->isSelected() && cell->drawsSelectionBorder())
            drawSelection(painter, *cell);
    }
    mUnionRows->draw(painter, area);
    drawDragFeedback(painter, area);
}

void KLTimelineTracksView::setDragAndDropDelegate(KLTimelineDragAndDropDelegate *delegate)
{
    mDropDelegate = delegate;
    // A null delegate also stops Qt from offering drags to this view.
    setAcceptDrops(delegate != nullptr);
}

void KLTimelineTracksView::setDragFeedback(const KLTimelineDragFeedback &feedback)
{
    // Going from empty to empty changes nothing on screen, so the repaint is saved.
    if (feedback.isEmpty() && mDragFeedback.isEmpty())
        return;
    mDragFeedback = feedback;
    update();
}

// Faint copies of the lead cell at the ghost's and the indicator's places, then the tracks' borders.
void KLTimelineTracksView::drawDragFeedback(QPainter &painter, const QRectF &area) const
{
    auto *cell = const_cast<KLMovieTimelineCell *>(mDragFeedback.cell);
    for (const QRectF &copy : { mDragFeedback.ghost, mDragFeedback.indicator }) {
        if (!cell || copy.isEmpty() || !copy.intersects(area))
            continue;
        // A cell draws itself at its own frame, so the painter is shifted instead. For a cell at x
        // 100 and a copy at 130 the painter moves by 30, and the area passed on moves back by 30
        // to match the cell's coordinates.
        const QPointF offset = copy.topLeft() - cell->frame().topLeft();
        painter.save();
        painter.setOpacity(kFeedbackOpacity);
        painter.translate(offset);
        cell->draw(painter, area.translated(-offset));
        painter.restore();
    }
    if (!mDragFeedback.indicator.isEmpty()) {
        // A pen straddles the line it follows; moving in by half its width, here 2 of 4, keeps the
        // whole border inside the frame.
        const double inset = kIndicatorBorderWidth / 2;
        painter.setPen(QPen(kIndicatorColour, kIndicatorBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mDragFeedback.indicator.adjusted(inset, inset, -inset, -inset));
    }
    for (const KLTimelineDragFeedback::TrackBorder &border : mDragFeedback.borders) {
        const double inset = border.width / 2;
        painter.setPen(QPen(border.colour, border.width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(border.frame.adjusted(inset, inset, -inset, -inset));
    }
}

void KLTimelineTracksView::drawSelection(QPainter &painter, const KLMovieTimelineCell &cell) const
{
    // Saved and restored so that the pen and brush don't carry over to the next cell.
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cell.frame().adjusted(1, 1, -1, -1), KLMovieTimelineCell::kCornerRadius,
                            KLMovieTimelineCell::kCornerRadius);
    painter.restore();
}

// The y in this view where its visible part begins. Scrolled down by 80, the view's origin lies at
// -80 in its parent, which gives 80; without a parent it is 0.
double KLTimelineTracksView::visibleTop() const
{
    const QWidget *clip = parentWidget();
    return clip ? -double(mapTo(clip, QPoint(0, 0)).y()) : 0;
}

void KLTimelineTracksView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ruler band at the top of the visible part stays clear of the tracks.
    const double top = visibleTop();
    // Cells and placeholders are clipped to what lies below the band, even when the event asks for
    // more.
    const QRectF area = QRectF(event->rect()).intersected(QRectF(0, top + mRulerHeight, width(), height()));
    painter.save();
    painter.setClipRect(area);
    drawContent(painter, area);
    painter.restore();
    // Comes after the clip is lifted, because the needle's head belongs in the ruler band, and
    // last, so that the needle covers the cells.
    drawNeedle(painter, top, event->rect());
}

void KLTimelineTracksView::drawNeedle(QPainter &painter, double top, const QRectF &area) const
{
    const QRectF needle = needleFrame();
    if (!needle.intersects(area))
        return;
    painter.fillRect(QRectF(mNeedleX - kNeedleWidth / 2, top, kNeedleWidth, height() - top), QColor(230, 60, 50));
    const platform::Image head = KLInterfaceImages::imageNamed(QStringLiteral("Play_Cursor"));
    // With no usable image size, a height of 16 stands in, which also avoids a division by zero.
    // The head is scaled to kNeedleFrameWidth in proportion: an image 20 by 30 comes out one and a
    // half times as high as wide.
    const QSizeF size = head.size().isEmpty() ? QSizeF(kNeedleFrameWidth, 16) : head.size();
    painter.drawImage(QRectF(needle.x(), top, kNeedleFrameWidth, size.height() * kNeedleFrameWidth / size.width()),
                      head.bitmap(devicePixelRatioF()));
}

// The lower edge is exclusive: with a top of 80 and a ruler height of 20, y 99 is inside and 100
// is not.
bool KLTimelineTracksView::isInRulerBand(const QPointF &point) const
{
    const double top = visibleTop();
    return point.y() >= top && point.y() < top + mRulerHeight;
}

// The left button is offered first to the ruler, then to a union knob, then to the cells. Other
// buttons go straight to the mouse handler.
void KLTimelineTracksView::mousePressEvent(QMouseEvent *event)
{
    mTrackingRuler = event->button() == Qt::LeftButton && isInRulerBand(event->position());
    if (KLTimelineUnionCell *stack = event->button() == Qt::LeftButton ? mUnionRows->unionWithKnobAt(event->position()) : nullptr;
        stack && !mTrackingRuler) {
        mUnionRows->knobPressed(*stack);
        return;
    }
    if (!mTrackingRuler) {
        // Moves and the release reach the mouse handler only if it took the press; otherwise the
        // base class gets the event.
        mTrackingCells = mMouseHandler && mMouseHandler->tracksMousePressed(*event);
        if (!mTrackingCells)
            QWidget::mousePressEvent(event);
        return;
    }
    const double x = event->position().x();
    // Settled once at the press and repeated with each move, so a drag that began on the needle
    // stays a needle drag wherever the pointer goes. The true passed below marks the press, and
    // moves send false.
    mTrackingNeedle = x >= needleFrame().left() && x < needleFrame().right();
    if (mRulerHandler)
        mRulerHandler({ x, true, mTrackingNeedle });
}

void KLTimelineTracksView::mouseMoveEvent(QMouseEvent *event)
{
    // Hovering does nothing but choose the cursor: the handler's over the tracks, a plain arrow in
    // the ruler band.
    if (event->buttons() == Qt::NoButton) {
        setCursor(mMouseHandler && !isInRulerBand(event->position()) ? mMouseHandler->cursorAt(event->position()) : QCursor(Qt::ArrowCursor));
        return;
    }
    if (mTrackingRuler && mRulerHandler)
        mRulerHandler({ event->position().x(), false, mTrackingNeedle });
    else if (mTrackingCells && mMouseHandler)
        mMouseHandler->tracksMouseDragged(*event);
}

void KLTimelineTracksView::mouseReleaseEvent(QMouseEvent *event)
{
    mTrackingRuler = false;
    mTrackingNeedle = false;
    // The flag is cleared before the handler runs. A ruler drag ends without a call to the ruler
    // handler, which hears of presses and moves.
    if (std::exchange(mTrackingCells, false) && mMouseHandler) {
        mMouseHandler->tracksMouseReleased(*event);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Qt sends no more moves to a widget that refused a drag's entry: a drag of
// what the timeline takes is let in wherever it enters (a transition comes
// in over the tracks' top, away from any clip's edge), and each move answers
// for its own place.
void KLTimelineTracksView::dragEnterEvent(QDragEnterEvent *event)
{
    // The entry point is first judged like any move; what the delegate can carry is then let in
    // even if this spot was refused.
    dragMoveEvent(event);
    if (!event->isAccepted() && mDropDelegate && mDropDelegate->carriesDroppable(platform::DraggingInfo(*event, *this)))
        event->accept();
}

void KLTimelineTracksView::dragMoveEvent(QDragMoveEvent *event)
{
    // Each move is answered anew, so a drag refused at one place can be accepted at the next.
    if (mDropDelegate && mDropDelegate->draggingUpdated(platform::DraggingInfo(*event, *this), event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KLTimelineTracksView::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (mDropDelegate)
        mDropDelegate->draggingExited();
    event->accept();
}

void KLTimelineTracksView::dropEvent(QDropEvent *event)
{
    // Short-circuiting keeps performDrop() from running without a delegate or without data.
    const bool taken = mDropDelegate && event->mimeData()
        && mDropDelegate->performDrop(platform::DraggingInfo(*event, *this), *event->mimeData(), event->position());
    // Qt sends no leave event after a drop, so the delegate is told here that the drag is over,
    // whether or not the drop was taken.
    if (mDropDelegate)
        mDropDelegate->draggingExited();
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}
