#include "shared/ui/KLCustomErrorDisplayCell.h"

#include <QPainter>

void KLCustomErrorDisplayCell::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem text = option;
    text.displayAlignment = (option.displayAlignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    painter->save();
    painter->translate(0, 0.5);
    text.rect.setHeight(option.rect.height() - 1);
    QStyledItemDelegate::paint(painter, text, index);
    painter->restore();
}
