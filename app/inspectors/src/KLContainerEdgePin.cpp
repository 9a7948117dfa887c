/*
 * Recomputes a view's height from its container's whenever the container is resized, less the two
 * margins.
 */
#include "app/inspectors/KLContainerEdgePin.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

KLContainerEdgePin::KLContainerEdgePin(QWidget *view, int top, int bottom)
    : QObject(view), mView(view), mContainer(view->parentWidget()), mTop(top), mBottom(bottom)
{
    if (mContainer)
        mContainer->installEventFilter(this);
    follow();
}

void KLContainerEdgePin::follow()
{
    // A view moved to another parent is no longer adjusted.
    if (!mView || !mContainer || mView->parentWidget() != mContainer)
        return;
    const int height = mContainer->height() - (mTop + mBottom);
    // With margins 10 and 20, a container of 25 gives -5, so the size hint applies.
    mView->setFixedHeight(std::max(height, mView->minimumSizeHint().height()));
}

bool KLContainerEdgePin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mContainer && event->type() == QEvent::Resize)
        follow();
    return false;
}
