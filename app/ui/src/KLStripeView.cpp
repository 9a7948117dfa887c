/*
 * Fills its bounds with the window colour before the base drawing, so whatever the base view draws
 * stays on top.
 */
#include "app/ui/KLStripeView.h"

#include "shared/ui/KLFillDrawing.h"
#include "shared/values/KLValue.h"

KLStripeView::KLStripeView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLStripeView::drawRect(const QRectF &dirtyRect)
{
    KLFillDrawing::replaceRect(bounds(), KLValue::appWindowColor());
    View::drawRect(dirtyRect);
}
