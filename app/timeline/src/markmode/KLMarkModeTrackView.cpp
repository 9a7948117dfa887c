/*
 * Lays a widget over the whole tracks view and turns mouse and key input into changes of one time
 * range. A press settles what is dragged and stores the press point and the range's frame; each
 * later move is worked out from those two, so clamped moves never add up to a drift. Changes to an
 * existing range go to its cell first and then to the track controller, while drawing a new range
 * is left to the marker until the button is released. The event handlers test mTrack, and the drag
 * and cursor helpers rely on that test having been made.
 */
#include "app/timeline/markmode/KLMarkModeTrackView.h"

#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/markmode/KLMarkModeTrackController.h"
#include "app/timeline/markmode/KLMovieDummyCell.h"

#include "platform/input/Event.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// How far outside a side a press still takes it.
constexpr double kSideSlop = 4;
// A range is never narrower than this while its sides are dragged.
constexpr double kLeastWidth = 1;
const QColor kDimmed(0, 0, 0, 110);

} // namespace

// Having no system background lets the tracks show through, and mouse tracking delivers moves
// without a pressed button, which the hover cursor needs. A child widget does not follow its
// parent's size, hence the event filter.
KLMarkModeTrackView::KLMarkModeTrackView(KLMarkModeTrackController &track, QWidget *tracksView)
    : QWidget(tracksView), mTrack(&track), mMarker(track)
{
    setObjectName(QStringLiteral("KLMarkModeTrackView"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setGeometry(tracksView->rect());
    tracksView->installEventFilter(this);
    show();
    raise();
}

bool KLMarkModeTrackView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// The ruler band stays at the top of the visible area, so its place in this view shifts with
// scrolling. With the tracks view at y = -120 in its parent and a ruler 30 high, the band runs
// from 120 up to, but not including, 150.
bool KLMarkModeTrackView::isInRulerBand(const QPointF &point) const
{
    const auto *tracks = dynamic_cast<const KLTimelineTracksView *>(parentWidget());
    const QWidget *clip = tracks ? tracks->parentWidget() : nullptr;
    const double top = clip ? -double(tracks->mapTo(clip, QPoint(0, 0)).y()) : 0;
    return tracks && point.y() >= top && point.y() < top + tracks->rulerHeight();
}

void KLMarkModeTrackView::paintEvent(QPaintEvent *)
{
    KLMovieDummyCell *cell = mTrack ? mTrack->rangeCell() : nullptr;
    if (!cell)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF range = cell->frame();
    // Modes other than 0 darken what lies outside the range: in a view 500 wide with a range from
    // 100 to 300, the strips 0 to 100 and 300 to 500.
    if (cell->mode() != 0) {
        painter.fillRect(QRectF(0, range.top(), range.left(), range.height()), kDimmed);
        painter.fillRect(QRectF(range.right(), range.top(), width() - range.right(), range.height()), kDimmed);
    }
    cell->draw(painter, rect());
}

void KLMarkModeTrackView::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    if (!mTrack || isInRulerBand(point)) {
        // An ignored press travels on to the parent widget, which keeps the ruler usable beneath
        // this view.
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::RightButton) {
        if (QMenu *menu = mTrack->contextMenuForEvent())
            menu->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton)
        beginDrag(point);
}

// Sides are tested before the body because their grab zones also reach inside the frame. The left
// side comes first, so it wins on a range so narrow that both zones cover the point. Callers must
// have checked mTrack.
void KLMarkModeTrackView::beginDrag(const QPointF &point)
{
    KLMovieDummyCell *cell = mTrack->rangeCell();
    mPressPoint = point;
    mDrag = Drag::None;
    if (cell) {
        const QRectF frame = cell->frame();
        mPressFrame = frame;
        const bool inRows = point.y() >= frame.top() && point.y() <= frame.bottom();
        if (inRows && std::abs(point.x() - frame.left()) <= kSideSlop + KLMovieTimelineCell::kKnobWidth / 2)
            mDrag = Drag::Left;
        else if (inRows && std::abs(point.x() - frame.right()) <= kSideSlop + KLMovieTimelineCell::kKnobWidth / 2)
            mDrag = Drag::Right;
        else if (cell->isDraggable() && frame.contains(point))
            mDrag = Drag::Body;
    }
    if (mDrag != Drag::None)
        return;
    if (cell && !cell->isDraggable()) {
        // A trim click moves the nearer side there and goes on dragging it.
        if (const std::optional<int> side = mTrack->handleMouseDownOnEmptyArea(point.x())) {
            mDrag = *side == KLMovieTimelineCell::kRightKnob ? Drag::Right : Drag::Left;
            mPressFrame = cell->frame();
            // Offsets are counted from the side itself, not from the click, so the side stays
            // under the pointer: with the side now at 200, a move to 210 gives an offset of 10 and
            // puts it at 210.
            mPressPoint = QPointF(*side == KLMovieTimelineCell::kRightKnob ? mPressFrame.right() : mPressFrame.left(), point.y());
        }
        update();
        return;
    }
    if (mMarker.begin(point))
        mDrag = Drag::Drawing;
}

void KLMarkModeTrackView::dragTo(const QPointF &point)
{
    KLMovieDummyCell *cell = mTrack->rangeCell();
    if (mDrag == Drag::Drawing) {
        mMarker.dragTo(point);
        update();
        return;
    }
    if (!cell)
        return;
    // Limits of 0 and 500 and a pressed frame from 100 to 200 let the left side go from 0 to 199,
    // and the body's left edge from 0 to 400. For a body wider than the limits, std::max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    const auto [left, right] = mTrack->horizontalLimits();
    const double dx = point.x() - mPressPoint.x();
    QRectF frame = mPressFrame;
    if (mDrag == Drag::Left)
        frame.setLeft(std::clamp(mPressFrame.left() + dx, left, mPressFrame.right() - kLeastWidth));
    else if (mDrag == Drag::Right)
        frame.setRight(std::clamp(mPressFrame.right() + dx, mPressFrame.left() + kLeastWidth, right));
    else
        frame.moveLeft(std::clamp(mPressFrame.left() + dx, left, std::max(left, right - mPressFrame.width())));
    const QRectF from = cell->frame();
    // Pushing on against a limit yields the same frame again, and the controller is then not told.
    if (frame == from)
        return;
    // The cell takes the new frame before the controller is called, so both agree during the
    // update; the old frame goes along as the second argument.
    cell->setFrame(frame);
    mTrack->timelineCellDidUpdateFrame(frame, from);
    update();
}

void KLMarkModeTrackView::mouseMoveEvent(QMouseEvent *event)
{
    if (!mTrack)
        return;
    if (mDrag == Drag::None) {
        updateCursor(event->position());
        return;
    }
    dragTo(event->position());
}

void KLMarkModeTrackView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!mTrack) {
        event->ignore();
        return;
    }
    if (mDrag == Drag::Drawing)
        mMarker.end();
    mDrag = Drag::None;
    update();
}

void KLMarkModeTrackView::updateCursor(const QPointF &point)
{
    const KLMovieDummyCell *cell = mTrack->rangeCell();
    // Without a cell the frame is empty, and the cell tests below keep it from matching, which
    // leaves the marker's cursor.
    const QRectF frame = cell ? cell->frame() : QRectF();
    const bool inRows = point.y() >= frame.top() && point.y() <= frame.bottom();
    const double reach = kSideSlop + KLMovieTimelineCell::kKnobWidth / 2;
    if (cell && inRows && (std::abs(point.x() - frame.left()) <= reach || std::abs(point.x() - frame.right()) <= reach))
        setCursor(Qt::SizeHorCursor);
    else if (cell && cell->isDraggable() && frame.contains(point))
        setCursor(Qt::OpenHandCursor);
    else
        setCursor(mMarker.cursor());
}

void KLMarkModeTrackView::keyPressEvent(QKeyEvent *event)
{
    // Keys held with Control, Alt or Meta, and keys the track does not handle, are ignored so that
    // they reach the parent widget.
    if (!mTrack || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
        || !mTrack->handleKeyDown(platform::Event::fromKeyEvent(*event, *this).keyCode()))
        event->ignore();
}
