#include "app/ui/KLCustomBackgroundView.h"

#include "shared/ui/KLFillDrawing.h"

#include <QWindow>

KLCustomBackgroundView::KLCustomBackgroundView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLCustomBackgroundView::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    KLFillDrawing::replaceRect(bounds(), mBackgroundColor.isValid() ? mBackgroundColor : QColor(Qt::transparent));
}

void KLCustomBackgroundView::mouseDown(const platform::Event &)
{
    if (QWindow *window = this->window()->windowHandle())
        window->startSystemMove();
}
