#pragma once

#include <QStyledItemDelegate>

// The thumbnail cell of the publish panels' item table: the item's image
// centred in the cell, 10 points in from either side and 6 from top and bottom.
class KLCustomCellInPublish : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Where the image of a cell goes, its aspect kept.
    static QRect imageRect(const QRect &cell, const QSize &image);
};
