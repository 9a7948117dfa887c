/*
 * Hands mouse, key and paint events to an exchangeable delegate that holds the behaviour; without
 * one the view draws nothing of its own.
 */
#include "helper/recording/KLRecordingView.h"

#include <QMouseEvent>
#include <QPainter>

KLRecordingView::KLRecordingView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Tracking brings moves with no button down, which mouseMoved and the cursor need.
    setMouseTracking(true);
}

void KLRecordingView::setDelegate(std::unique_ptr<KLRecordingViewDelegate> delegate)
{
    if (delegate.get() != mDelegate.get())
        mDelegate = std::move(delegate);
}

void KLRecordingView::resetCursorRects(const QPointF &pointer)
{
    const std::optional<QCursor> cursor = mDelegate ? mDelegate->currentCursor() : std::nullopt;
    const QRectF area = mDelegate ? mDelegate->activeCursorRectangle() : QRectF();
    // An empty area stands for the whole view.
    if (cursor && (area.isEmpty() ? QRectF(rect()) : area).contains(pointer))
        setCursor(*cursor);
    else
        unsetCursor();
}

void KLRecordingView::mousePressEvent(QMouseEvent *event)
{
    // QWidget's handler marks the event as ignored, so it runs first and the delegate can still
    // accept it.
    QWidget::mousePressEvent(event);
    if (mDelegate)
        mDelegate->mouseDown(event);
}

void KLRecordingView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    resetCursorRects(event->position());
    if (!mDelegate)
        return;
    if (event->buttons() != Qt::NoButton)
        mDelegate->mouseDragged(event);
    else
        mDelegate->mouseMoved(event);
}

void KLRecordingView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (mDelegate)
        mDelegate->mouseUp(event);
}

void KLRecordingView::keyPressEvent(QKeyEvent *event)
{
    // QWidget's handler is not called, so the key stays accepted and does not travel on to the
    // parent.
    if (mDelegate)
        mDelegate->keyDown(event);
}

void KLRecordingView::keyReleaseEvent(QKeyEvent *event)
{
    if (mDelegate)
        mDelegate->keyUp(event);
}

void KLRecordingView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!mDelegate)
        return;
    QPainter painter(this);
    painter.save();
    mDelegate->drawRect(painter, event->rect());
    painter.restore();
}
