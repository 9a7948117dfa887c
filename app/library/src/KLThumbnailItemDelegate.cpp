/*
 * Draws the thumbnail cells and provides the field for renaming in place. Each cell is split into
 * a well for the picture and a title strip below it, both derived from the cell's rectangle so
 * that painting and editing line up. Scaled pictures and placeholder outlines go through Qt's
 * pixmap cache, which spares repeated work while scrolling. A rename loads the name into the
 * field, commits it on Return and writes it to the model.
 */
#include "KLThumbnailItemDelegate.h"

#include "app/library/KLBrowserTextField.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailTitle.h"

#include "shared/values/KLValue.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTextDocument>

namespace {

// Scales the picture to the largest size that fits the box in its own proportions, then centres
// it. A 200 by 100 picture in a 100 by 100 box becomes 100 by 50 with 25 free above and below.
// Smaller pictures are enlarged.
QRectF fitted(QSizeF picture, const QRectF &box)
{
    const QSizeF size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return { box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height() };
}

void paintMovieBadge(QPainter *painter, const QRectF &picture)
{
    // The badge is 14 high and starts 18 above the bottom edge, which leaves a gap of 4, the same
    // as on the left.
    const QRectF badge(picture.left() + 4, picture.bottom() - 18, 22, 14);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 170));
    painter->drawRoundedRect(badge, 3, 3);
    QPainterPath triangle;
    triangle.moveTo(badge.left() + 8, badge.top() + 3);
    triangle.lineTo(badge.left() + 16, badge.center().y());
    triangle.lineTo(badge.left() + 8, badge.bottom() - 3);
    triangle.closeSubpath();
    painter->setBrush(Qt::white);
    painter->drawPath(triangle);
}

} // namespace

// Insets the cell by 2 on each side and takes the title height off the bottom. A cell 100 wide has
// a well 96 wide.
QRectF KLThumbnailItemDelegate::wellOf(const QRectF &cell)
{
    const QRectF inside = cell.adjusted(2, 2, -2, -2);
    return QRectF(inside.left(), inside.top(), inside.width(), inside.height() - kTitleHeight);
}

// Takes the whole cell, not the well, because it calls wellOf() itself. A cell 100 wide leaves 84
// for the picture.
QRectF KLThumbnailItemDelegate::pictureBoxOf(const QRectF &cell)
{
    return wellOf(cell).adjusted(6, 6, -6, -6);
}

void KLThumbnailItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The pen, brush, font and hints set below must not leak into the next cell, so each way out
    // of this method needs its own restore().
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF cell = QRectF(option.rect).adjusted(2, 2, -2, -2);
    // wellOf() applies the inset of 2 itself and therefore gets the full rectangle, not the
    // reduced cell.
    const QRectF well = wellOf(option.rect);
    if (index.data(KLThumbnailListModel::IsEmptyCellRole).toBool()) {
        paintEmptyCell(painter, well);
        painter->restore();
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    // An active window counts as focus, so the selection turns to its paler colours only when
    // neither state is set.
    const bool focused = option.state & QStyle::State_HasFocus || option.state & QStyle::State_Active;
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(focused ? QColor(Qt::darkGray) : QColor(Qt::gray));
        painter->drawRoundedRect(well, 6, 6);
    }
    const QImage thumbnail = index.data(Qt::DecorationRole).value<QImage>();
    const QRectF box = pictureBoxOf(option.rect);
    if (!thumbnail.isNull()) {
        const QRectF picture = fitted(thumbnail.size(), box);
        painter->drawPixmap(picture.topLeft(), scaledPicture(thumbnail, picture.size().toSize()));
        if (index.data(KLThumbnailListModel::MediaTypeRole).toInt() == 1)
            paintMovieBadge(painter, picture);
    } else {
        painter->drawPixmap(box.topLeft(), placeholder(box.size(), painter->device()->devicePixelRatioF()));
    }
    // The strip leaves 2 free above and 2 below: it starts 2 under the well and is 4 shorter than
    // the title height.
    const QRectF title(cell.left(), well.bottom() + 2, cell.width(), kTitleHeight - 4);
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(focused ? KLValue::browserActiveStateColor() : QColor(Qt::lightGray));
        painter->drawRoundedRect(title, 5, 5);
    }
    QFont font = option.font;
    font.setPointSizeF(9);
    painter->setFont(font);
    painter->setPen(Qt::white);
    // Lines are fitted to 8 less than the strip, which leaves 4 on each side of the centred text.
    const QStringList lines = KLThumbnailTitle::lines(index.data().toString(), font, title.width() - 8);
    painter->drawText(title, Qt::AlignCenter, lines.join(u'\n'));
    painter->restore();
}

// The image's cache key is part of the pixmap key, so a changed thumbnail gets an entry of its own
// and the stale one is not drawn.
QPixmap KLThumbnailItemDelegate::scaledPicture(const QImage &thumbnail, QSize size)
{
    // Scrolling paints the same cells again and again: each thumbnail is
    // scaled once per size, into Qt's bounded pixmap cache.
    const QString key = QStringLiteral("kl-thumbnail-%1-%2x%3").arg(thumbnail.cacheKey()).arg(size.width()).arg(size.height());
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        // The size already has the right proportions from fitted(). Keeping the ratio again could
        // miss the rounded size by a pixel.
        scaled = QPixmap::fromImage(thumbnail.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QPixmapCache::insert(key, scaled);
    }
    return scaled;
}

QPixmap KLThumbnailItemDelegate::placeholder(QSizeF size, qreal scale)
{
    // A dashed outline is slow to stroke, and every cell coming into view
    // shows one until its thumbnail is decoded: it is drawn once per size.
    const QString key = QStringLiteral("kl-placeholder-%1x%2@%3").arg(size.width()).arg(size.height()).arg(scale);
    QPixmap outline;
    if (QPixmapCache::find(key, &outline))
        return outline;
    // The pixmap is sized in device pixels and then painted in logical ones: 80 by 60 at scale 2
    // takes 160 by 120. The scale is in the key, so screens of different density do not share an
    // outline.
    outline = QPixmap((size * scale).toSize());
    outline.setDevicePixelRatio(scale);
    outline.fill(Qt::transparent);
    QPainter painter(&outline);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Moving in by half a pixel centres the line of width 1 on the pixels and keeps its outer half
    // from being cut off at the edge.
    painter.drawRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), 4, 4);
    // Painting has to end before the pixmap is shared with the cache.
    painter.end();
    QPixmapCache::insert(key, outline);
    return outline;
}

void KLThumbnailItemDelegate::paintEmptyCell(QPainter *painter, const QRectF &well) const
{
    const QRectF box = well.adjusted(8, 8, -8, -8);
    painter->setPen(QPen(QColor(255, 255, 255, 120), 1.5, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(box, 6, 6);
    const QPointF centre = box.center();
    // Each arm is a sixth of the shorter side: a box of 60 by 90 gives arms of 10, so a plus sign
    // 20 across.
    const qreal arm = std::min(box.width(), box.height()) / 6;
    painter->setPen(QPen(QColor(255, 255, 255, 180), 2));
    painter->drawLine(QPointF(centre.x() - arm, centre.y()), QPointF(centre.x() + arm, centre.y()));
    painter->drawLine(QPointF(centre.x(), centre.y() - arm), QPointF(centre.x(), centre.y() + arm));
}

// The same size for every index, which the view's uniform item sizes setting requires.
QSize KLThumbnailItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return mItemSize;
}

QWidget *KLThumbnailItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &) const
{
    return new KLBrowserTextField(parent);
}

bool KLThumbnailItemDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Return ends the rename: the name is taken and the field closes.
    auto *field = qobject_cast<KLBrowserTextField *>(watched);
    if (field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The commit must come before the close, since the view reads the name from the field
            // and closing gives the field up. Returning true keeps the key from the field, which
            // would otherwise insert a line break.
            Q_EMIT commitData(field);
            Q_EMIT closeEditor(field, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void KLThumbnailItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *field = qobject_cast<KLBrowserTextField *>(editor);
    // The view calls this again when the item's data changes during a rename, for instance when
    // its thumbnail arrives. Text the user has already typed must survive that.
    if (!field || field->isModified())
        return;
    field->setPlainText(index.data(Qt::EditRole).toString());
    // Clears the flag tested above, so that from here on only the user's typing counts as a
    // modification.
    field->document()->setModified(false);
    field->selectAll();
}

void KLThumbnailItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (const auto *field = qobject_cast<const KLBrowserTextField *>(editor))
        model->setData(index, field->name(), Qt::EditRole);
}

void KLThumbnailItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                   const QModelIndex &) const
{
    const QRect cell = option.rect.adjusted(2, 2, -2, -2);
    // The frame is measured up from the bottom of the cell, so the field lies over the title strip
    // and leaves the picture visible.
    const QRect resting(cell.left(), cell.bottom() - kTitleHeight + 2, cell.width(), kTitleHeight - 2);
    if (auto *field = qobject_cast<KLBrowserTextField *>(editor))
        field->setRestingFrame(resting);
    else
        editor->setGeometry(resting);
}
