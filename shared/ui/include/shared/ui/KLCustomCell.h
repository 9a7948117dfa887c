#pragma once

#include <QStyledItemDelegate>

// A table cell whose text starts 38 points into the row, whatever the
// column's place, one line of the 13-point system font high and centred
// between the row's edges; its editor keeps a margin of its own.
class KLCustomCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr double kTextX = 38.0;

    // Where the text is drawn in a cell of `frame`.
    static QRectF textRect(const QRectF &frame);
    // Where the editor goes for the platform's text area of a cell.
    static QRectF editingRect(const QRectF &textArea, double cellHeight);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
