#include "app/publishing/YoutubeShareCollectionViewCellItem.h"

#include "app/publishing/KLShareCollectionView.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/utilities/KLUtilities.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kThumbnailHeight = 96;
constexpr int kLineHeight = 18;
const QColor kSelectionColor(0, 201, 101);

// The thumbnail of an item, of whichever image type the pipeline gave.
QImage thumbnailOf(const QVariantMap &item)
{
    const QVariant value = item.value(kPublishThumbnailImage);
    if (value.metaType() == QMetaType::fromType<QImage>())
        return value.value<QImage>();
    return value.value<QPixmap>().toImage();
}

void drawThumbnail(QPainter &painter, const QImage &image, const QRectF &bounds)
{
    if (image.isNull())
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(bounds, 6, 6);
    painter.save();
    painter.setClipPath(rounded);
    painter.drawImage(AspectFillRect(QRectF(QPointF(), image.size()), bounds), image);
    painter.restore();
}

} // namespace

QSize YoutubeShareCollectionViewCellItem::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return kCellSize;
}

void YoutubeShareCollectionViewCellItem::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariantMap item = index.data(KLShareCollectionView::kItemRole).toMap();
    const QRectF cell = QRectF(option.rect).adjusted(4, 4, -4, -4);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    drawThumbnail(*painter, thumbnailOf(item), QRectF(cell.left() + 6, cell.top() + 6, cell.width() - 12, kThumbnailHeight));
    painter->setPen(option.palette.color(QPalette::Text));
    QRectF line(cell.left() + 6, cell.top() + 12 + kThumbnailHeight, cell.width() - 12, kLineHeight);
    for (const QString &key : { kPublishImageTitle, kPublishFileDuration, kPublishFileSize }) {
        const QString text = item.value(key).toString();
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, option.fontMetrics.elidedText(text, Qt::ElideMiddle, int(line.width())));
        line.translate(0, kLineHeight);
    }
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(kSelectionColor, 6));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(cell.adjusted(3, 3, -3, -3), 8, 8);
    }
    painter->restore();
}
