/*
 * Draws one item of the media browser: the picture above, its title below and a rounded frame when
 * selected. The item comes from the view by row, not from the model's data.
 */
#include "app/videoeditor/KLMediaBrowserCell.h"

#include "app/videoeditor/KLAssetCell.h"
#include "app/videoeditor/KLMediaBrowserView.h"

#include "shared/values/KLValue.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kMargin = 4;
constexpr int kTitleHeight = 14;

} // namespace

KLMediaBrowserCell::KLMediaBrowserCell(KLMediaBrowserView *view) : QStyledItemDelegate(view), mView(view)
{
}

QSize KLMediaBrowserCell::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return { kCellWidth, kCellHeight };
}

void KLMediaBrowserCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const std::shared_ptr<KLAssetCell> item = mView->itemAt(index.row());
    // The view may have no item for the row; the cell then stays blank.
    if (!item)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cell = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QRect pictureArea(cell.x(), cell.y(), cell.width(), cell.height() - kTitleHeight);
    const QImage picture = item->imageRepresentation(painter->device()->devicePixelRatioF());
    if (!picture.isNull()) {
        // The size in points, so a picture made for a dense screen is not shown too large.
        QSizeF shown = QSizeF(picture.size()) / picture.devicePixelRatio();
        // Fits the picture into the box with its proportions kept: 400 by 200 in a box of 80 by 60
        // becomes 80 by 40.
        shown.scale(QSizeF(pictureArea.size()).boundedTo(QSizeF(KLAssetCell::kPictureSide, KLAssetCell::kPictureSide)), Qt::KeepAspectRatio);
        QRectF target(QPointF(), shown);
        target.moveCenter(QRectF(pictureArea).center());
        painter->drawImage(target, picture);
    }
    const QRect title(cell.x(), pictureArea.bottom() + 1, cell.width(), kTitleHeight);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(title, Qt::AlignCenter, option.fontMetrics.elidedText(item->imageTitle(), Qt::ElideMiddle, title.width()));
    if (option.state & QStyle::State_Selected) {
        QPen frame(KLValue::timelineSelectionStateColor(), kFrameWidth);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        // Half the line width inwards, so the whole stroke stays inside the cell.
        const qreal inset = kFrameWidth / 2;
        painter->drawRoundedRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset), kFrameRadius, kFrameRadius);
    }
    painter->restore();
}
