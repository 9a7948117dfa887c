#include "app/publishing/KLYoutubeCustomScrollView.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

bool KLYoutubeCustomScrollView::passesWheelOn(int verticalDelta) const
{
    const QScrollBar *bar = verticalScrollBar();
    return (verticalDelta > 0 && bar->value() == bar->minimum()) || (verticalDelta < 0 && bar->value() == bar->maximum());
}

void KLYoutubeCustomScrollView::wheelEvent(QWheelEvent *event)
{
    if (!passesWheelOn(event->angleDelta().y())) {
        QScrollArea::wheelEvent(event);
        return;
    }
    for (QWidget *outer = parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto *panel = qobject_cast<QAbstractScrollArea *>(outer)) {
            QApplication::sendEvent(panel->viewport(), event);
            return;
        }
    }
    event->ignore();
}
