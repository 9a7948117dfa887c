/*
 * Fills its bounds with the background colour, or with the secondary label colour at full alpha
 * while no valid one is set.
 */
#include "shared/ui/KLVibrantColorView.h"

#include "shared/ui/KLFillDrawing.h"

#include "platform/ui/SystemColors.h"

KLVibrantColorView::KLVibrantColorView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLVibrantColorView::drawRect(const QRectF &)
{
    const QColor color = mBackgroundColor.isValid()
        ? mBackgroundColor
        : platform::SystemColors::withAlphaComponent(platform::SystemColors::secondaryLabelColor(), 1.0);
    KLFillDrawing::fillRect(bounds(), color);
}
