/*
 * Forwards pointer entry, exit and movement over the live picture to the delegate, when there is
 * one, in the view's own coordinates.
 */
#include "app/devicecapture/KLWebCamView.h"

#include <QCursor>
#include <QEnterEvent>

KLWebCamView::KLWebCamView(QWidget *parent)
    : KLLivePictureView(parent)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void KLWebCamView::enterEvent(QEnterEvent *event)
{
    if (mDelegate)
        mDelegate->mouseEnteredCaptureView(event->position());
}

void KLWebCamView::leaveEvent(QEvent *)
{
    if (mDelegate)
        mDelegate->mouseExitedCaptureView(mapFromGlobal(QCursor::pos()));
}

void KLWebCamView::mouseMoveEvent(QMouseEvent *event)
{
    if (mDelegate)
        mDelegate->mouseMouseInsideCaptureView(event->position());
    QWidget::mouseMoveEvent(event);
}
