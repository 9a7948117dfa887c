#include "KLContainerEdgePin.h"

#include <QEvent>

#include <algorithm>

void KLContainerEdgePin::pin(QWidget *view)
{
    QWidget *container = view ? view->parentWidget() : nullptr;
    if (!container)
        return;
    delete view->findChild<KLContainerEdgePin *>(QString(), Qt::FindDirectChildrenOnly);
    const int bottom = container->height() - (view->y() + view->height());
    new KLContainerEdgePin(view, view->y(), bottom);
}

KLContainerEdgePin::KLContainerEdgePin(QWidget *view, int top, int bottom)
    : QObject(view), mView(view), mTop(top), mBottom(bottom)
{
    view->parentWidget()->installEventFilter(this);
}

bool KLContainerEdgePin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && mView && watched == mView->parentWidget())
        mView->setFixedHeight(std::max(0, mView->parentWidget()->height() - (mTop + mBottom)));
    return false;
}
