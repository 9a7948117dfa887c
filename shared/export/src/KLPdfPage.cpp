/*
 * Places a picture on a page: one that exceeds the box in either direction is shrunk to fit with
 * its proportions kept, a smaller one is centred at its own size.
 */
#include "shared/export/KLPdfPage.h"

#include "shared/utilities/KLUtilities.h"

QRectF KLPdfPage::targetRect(const QSizeF &extent, const QRectF &box)
{
    const QRectF source(QPointF(0, 0), extent);
    if (extent.width() > box.width() || extent.height() > box.height())
        return AspectFitRect(source, box);
    return CenterRect(source, box);
}

KLPdfImageWriter::Page KLPdfPage::writerPage() const
{
    const QRectF box = mediaBox();
    // In a box 792 high, a target at y 92 and 600 high is drawn at 792 - 92 - 600 = 100.
    const QRectF target = targetRect(QSizeF(mImage.size()), box);
    // y up from the bottom becomes y down from the top.
    const QRectF drawn(target.x(), box.height() - target.y() - target.height(), target.width(), target.height());
    return { mImage, box.size(), drawn };
}
