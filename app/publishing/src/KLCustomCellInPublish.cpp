/*
 * Draws a publish item's thumbnail centred in its table cell and nothing else, neither text nor
 * selection highlight.
 */
#include "app/publishing/KLCustomCellInPublish.h"

#include <QPainter>

QRect KLCustomCellInPublish::imageRect(const QRect &cell, const QSize &image)
{
    const QRect frame(cell.x() + 10, cell.y() + 6, cell.width() - 20, cell.height() - 12);
    if (image.isEmpty() || frame.isEmpty())
        return {};
    // Small images are enlarged too. A 150 by 96 cell leaves a 130 by 84 frame, where a 400 by 300
    // image becomes 112 by 84, 19 from the left.
    const QSize fitted = image.scaled(frame.size(), Qt::KeepAspectRatio);
    return QRect(frame.x() + (frame.width() - fitted.width()) / 2, frame.y() + (frame.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

void KLCustomCellInPublish::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DecorationRole);
    const QImage image = value.canConvert<QImage>() ? value.value<QImage>() : value.value<QPixmap>().toImage();
    const QRect target = imageRect(option.rect, image.size());
    // An item without a picture gives an empty rectangle and leaves the cell blank.
    if (!target.isEmpty()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, image);
    }
}
