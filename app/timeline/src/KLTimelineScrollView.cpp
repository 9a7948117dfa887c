#include "app/timeline/KLTimelineScrollView.h"

#include "app/timeline/KLTimelineClipView.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

KLTimelineScrollView::KLTimelineScrollView(QWidget *parent) : QScrollArea(parent), mClipView(new KLTimelineClipView)
{
    setFrameShape(QFrame::NoFrame);
    setViewport(mClipView);
}

void KLTimelineScrollView::setTracksView(QWidget *tracks)
{
    setWidget(tracks);
    tracks->setAutoFillBackground(false);
    mClipView->setDocumentView(tracks);
}

bool KLTimelineScrollView::viewportEvent(QEvent *event)
{
    // Not taken here: the clip view draws its ruler itself.
    if (event->type() == QEvent::Paint)
        return false;
    return QScrollArea::viewportEvent(event);
}

bool KLTimelineScrollView::isInteractiveScroll() const
{
    return mGestureUnderWay || horizontalScrollBar()->isSliderDown() || verticalScrollBar()->isSliderDown();
}

void KLTimelineScrollView::wheelEvent(QWheelEvent *event)
{
    const Qt::ScrollPhase phase = event->phase();
    mGestureUnderWay = phase == Qt::ScrollBegin || phase == Qt::ScrollUpdate || phase == Qt::ScrollMomentum;
    QScrollArea::wheelEvent(event);
}
