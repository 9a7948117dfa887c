#pragma once

#include <QStyledItemDelegate>

// Draws one cell of the thumbnail grid: the rounded well with the thumbnail
// fitted in it (a badge on movies), the name under it, coloured by selection
// and key focus; the create-new cell draws its plus. The name is edited in
// place; the model refuses names the organizer refuses, so the cell snaps
// back to the stored name.
class KLThumbnailItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Two lines of the name.
    static constexpr int kTitleHeight = 32;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a cell's picture is fitted: its well above the name, inset.
    static QRectF wellOf(const QRectF &cell);
    static QRectF pictureBoxOf(const QRectF &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The name is edited in a KLBrowserTextField; what was typed so far
    // stays when the cell changes under it.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    void setItemSize(QSize size) { mItemSize = size; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintEmptyCell(QPainter *painter, const QRectF &well) const;
    static QPixmap scaledPicture(const QImage &thumbnail, QSize size);
    static QPixmap placeholder(QSizeF size, qreal scale);

    QSize mItemSize { 50, 70 };
};
