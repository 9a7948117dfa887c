/*
 * A frameless, translucent tool window that stays on top and stretches one content view over its
 * whole area. It owns that view, so setting another deletes the old one. Whether the window
 * accepts focus is a window flag, so a change sets all flags anew.
 */
#include "shared/ui/KLWindow.h"

KLWindow::KLWindow(const QRect &contentRect, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    applyFlags();
    if (!contentRect.isNull())
        setGeometry(contentRect);
}

Qt::WindowFlags KLWindow::baseFlags() const
{
    return Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowStaysOnTopHint;
}

void KLWindow::applyFlags()
{
    Qt::WindowFlags flags = baseFlags();
    if (!mCanBecomeKey)
        flags |= Qt::WindowDoesNotAcceptFocus;
    // Read beforehand, because setWindowFlags() hides the window; a visible one has to be shown
    // again.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown)
        show();
}

void KLWindow::setCanBecomeKeyWindow(bool canBecomeKey)
{
    if (canBecomeKey == mCanBecomeKey)
        return;
    mCanBecomeKey = canBecomeKey;
    applyFlags();
}

void KLWindow::setContentView(QWidget *view)
{
    if (view == mContentView)
        return;
    delete mContentView;
    mContentView = view;
    if (!view)
        return;
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
}

void KLWindow::resizeEvent(QResizeEvent *event)
{
    if (mContentView)
        mContentView->setGeometry(rect());
    QWidget::resizeEvent(event);
}

// A window that appears without becoming the active one.
KLPanel::KLPanel(const QRect &contentRect, QWidget *parent) : KLWindow(contentRect, parent)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
}
