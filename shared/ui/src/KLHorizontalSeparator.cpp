/*
 * Fills the view's whole bounds with one dark grey, 0.3 in each colour channel, whichever part of
 * it needs repainting.
 */
#include "shared/ui/KLHorizontalSeparator.h"

#include "shared/ui/KLFillDrawing.h"

KLHorizontalSeparator::KLHorizontalSeparator(const QRectF &frame, QWidget *parent)
    : View(parent), mColor(QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1.0f))
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLHorizontalSeparator::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    KLFillDrawing::replaceRect(bounds(), mColor);
}
