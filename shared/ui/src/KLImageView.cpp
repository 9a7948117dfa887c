#include "shared/ui/KLImageView.h"

#include "shared/utilities/KLUtilities.h"

#include <QWindow>

KLImageView::KLImageView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLImageView::setImage(const platform::Image &image)
{
    mImage = image;
    setNeedsDisplay(true);
}

void KLImageView::drawRect(const QRectF &)
{
    if (mImage.isNull())
        return;
    const QSizeF size = scaledViewPortSize(mImage.size(), bounds().size());
    mImage.drawInRect(rectCenteredInRect(size, bounds()));
}

void KLImageView::mouseDown(const platform::Event &)
{
    if (QWindow *window = this->window()->windowHandle())
        window->startSystemMove();
}
