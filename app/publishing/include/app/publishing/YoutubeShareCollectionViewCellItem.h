#pragma once

#include <QStyledItemDelegate>

// The cell of a video in the video site's strip: the thumbnail, rounded and
// filling its frame, then the title, duration and size where the item has
// them; a selected cell has a green rounded border.
class YoutubeShareCollectionViewCellItem : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr QSize kCellSize { 117, 173 };

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
