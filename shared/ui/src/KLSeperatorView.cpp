#include "shared/ui/KLSeperatorView.h"

#include "shared/ui/KLFillDrawing.h"

KLSeperatorView::KLSeperatorView(const QRectF &frame, QWidget *parent)
    : View(parent), mSeperatorColor(QColor::fromRgbF(0.3f, 0.3f, 0.3f, 0.4f))
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLSeperatorView::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    KLFillDrawing::replaceRect(bounds(), mSeperatorColor);
}
