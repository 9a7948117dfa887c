#include "app/videoeditor/KLCustomTrackView.h"

#include <QChildEvent>

KLCustomTrackView::KLCustomTrackView(qint64 trackIndex, QWidget *parent) : platform::View(parent), mTrackIndex(trackIndex)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The union of what the shown clip views cover; opaque when every one of
// them is. Without a shown clip view it is a plain transparent view.
void KLCustomTrackView::updateCoverage()
{
    QRegion covered;
    bool opaque = true;
    for (QObject *child : children()) {
        const auto *view = qobject_cast<const QWidget *>(child);
        if (!view || view->isHidden())
            continue;
        const QRegion mask = view->mask();
        covered += (mask.isEmpty() ? QRegion(view->rect()) : mask).translated(view->pos());
        opaque = opaque && view->testAttribute(Qt::WA_OpaquePaintEvent);
    }
    covered &= rect();
    opaque = opaque && !covered.isEmpty();
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    if (covered.isEmpty() || covered == QRegion(rect()))
        clearMask();
    else if (covered != mask())
        setMask(covered);
}

void KLCustomTrackView::childEvent(QChildEvent *event)
{
    platform::View::childEvent(event);
    if (event->added() || event->removed())
        updateCoverage();
}

void KLCustomTrackView::resizeEvent(QResizeEvent *event)
{
    platform::View::resizeEvent(event);
    updateCoverage();
}
