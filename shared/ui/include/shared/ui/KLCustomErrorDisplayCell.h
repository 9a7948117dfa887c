#pragma once

#include <QStyledItemDelegate>

// A table cell of error messages: left aligned, half a point lower.
class KLCustomErrorDisplayCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
