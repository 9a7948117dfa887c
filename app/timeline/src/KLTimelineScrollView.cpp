/*
 * Scrolls the tracks inside a clip view, with the native scroll bars hidden and two overlaid
 * scrollers standing in for them. The hidden bars still hold the real scroll position, so code
 * here reads and sets them, while the scrollers mirror them and show while the pointer is inside.
 * Wheel phases and slider presses together tell whether the user is scrolling at the moment.
 */
#include "app/timeline/KLTimelineScrollView.h"

#include "app/timeline/KLTimelineClipView.h"
#include "app/timeline/KLTimelineScroller.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

KLTimelineScrollView::KLTimelineScrollView(QWidget *parent)
    : QScrollArea(parent), mClipView(new KLTimelineClipView), mHorizontalScroller(new KLTimelineScroller(horizontalScrollBar(), this)), mVerticalScroller(new KLTimelineScroller(verticalScrollBar(), this))
{
    setFrameShape(QFrame::NoFrame);
    setViewport(mClipView);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The tracks rise from the bottom: when they or the view change height,
    // what is in view keeps its distance from the bottom.
    QScrollBar *vertical = verticalScrollBar();
    // With a maximum of 300 and a value of 200 the distance is 100; if the maximum then grows to
    // 400, the value becomes 300.
    connect(vertical, &QScrollBar::valueChanged, this, [this, vertical] { mFromBottom = vertical->maximum() - vertical->value(); });
    connect(vertical, &QScrollBar::rangeChanged, this, [this, vertical] { vertical->setValue(vertical->maximum() - mFromBottom); });
}

void KLTimelineScrollView::updateScrollers(bool pointerInside)
{
    mHorizontalScroller->placeIn(rect());
    mVerticalScroller->placeIn(rect());
    mHorizontalScroller->updateVisibility(pointerInside);
    mVerticalScroller->updateVisibility(pointerInside);
}

void KLTimelineScrollView::enterEvent(QEnterEvent *event)
{
    updateScrollers(true);
    QScrollArea::enterEvent(event);
}

void KLTimelineScrollView::leaveEvent(QEvent *event)
{
    updateScrollers(false);
    QScrollArea::leaveEvent(event);
}

void KLTimelineScrollView::resizeEvent(QResizeEvent *event)
{
    // The base class goes first because it updates the scroll bars' ranges, which decide whether
    // the scrollers are shown.
    QScrollArea::resizeEvent(event);
    updateScrollers(underMouse());
    if (mResized)
        mResized();
}

void KLTimelineScrollView::setTracksView(QWidget *tracks)
{
    setWidget(tracks);
    // setWidget() turns background filling on, so this has to come after it.
    tracks->setAutoFillBackground(false);
    mClipView->setDocumentView(tracks);
    // What the tracks keep at the top of the visible part (the ruler's band
    // clear, the needle's head) moves with every scroll.
    for (QScrollBar *bar : { horizontalScrollBar(), verticalScrollBar() })
        connect(bar, &QScrollBar::valueChanged, tracks, [tracks] { tracks->update(); });
}

bool KLTimelineScrollView::viewportEvent(QEvent *event)
{
    // Not taken here: the clip view draws its ruler itself.
    if (event->type() == QEvent::Paint)
        return false;
    return QScrollArea::viewportEvent(event);
}

// A press on an overlaid scroller counts too, as it passes its slider state on to the hidden bar.
bool KLTimelineScrollView::isInteractiveScroll() const
{
    return mGestureUnderWay || horizontalScrollBar()->isSliderDown() || verticalScrollBar()->isSliderDown();
}

void KLTimelineScrollView::wheelEvent(QWheelEvent *event)
{
    const Qt::ScrollPhase phase = event->phase();
    // Set before the base class scrolls, so that whatever reacts to the new value already sees the
    // gesture. ScrollEnd clears it, and a plain mouse wheel, which reports no phase, never sets
    // it.
    mGestureUnderWay = phase == Qt::ScrollBegin || phase == Qt::ScrollUpdate || phase == Qt::ScrollMomentum;
    QScrollArea::wheelEvent(event);
}

void KLTimelineScrollView::keyPressEvent(QKeyEvent *event)
{
    // Keys pressed with Control are ignored so that they travel on to the parent widget instead of
    // scrolling.
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QScrollArea::keyPressEvent(event);
}
