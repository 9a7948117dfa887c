/*
 * Paints a nearly opaque black rounded box behind the content view, and nothing while there is
 * none. A click on it activates the window it belongs to.
 */
#include "shared/ui/KLToolTipWindow.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <QMouseEvent>

KLToolTipWindow::KLToolTipWindow(const QRect &contentRect, QWidget *parent) : KLWindow(contentRect, parent)
{
}

void KLToolTipWindow::setContentView(QWidget *view)
{
    KLWindow::setContentView(view);
    update();
}

void KLToolTipWindow::paintEvent(QPaintEvent *)
{
    if (!contentView())
        return;
    platform::GraphicsContext context(this);
    context.setFillColor(QColor::fromRgbF(0, 0, 0, 0.9f));
    context.fillPath(platform::BezierPath::withRoundedRect(QRectF(contentView()->geometry()), 4, 4));
}

void KLToolTipWindow::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // The parent may be a widget deep inside a window, hence the step to its top-level window.
    if (QWidget *owner = parentWidget())
        owner->window()->activateWindow();
}
