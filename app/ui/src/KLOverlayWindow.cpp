#include "app/ui/KLOverlayWindow.h"

KLOverlayWindow::KLOverlayWindow(const QRect &contentRect, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowOpacity(1.0);
    if (!contentRect.isNull())
        setGeometry(contentRect);
}
