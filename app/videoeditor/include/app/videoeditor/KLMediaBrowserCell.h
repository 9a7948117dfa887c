#pragma once

#include <QStyledItemDelegate>

class KLMediaBrowserView;

// How a media browser draws an item: its picture fitted into the cell, its
// title beneath, and for a selected item the program's selection frame (a
// 2-point border of the timeline's selection colour, corners of 4 points).
class KLMediaBrowserCell : public QStyledItemDelegate
{
public:
    static constexpr int kCellWidth = 72;
    static constexpr int kCellHeight = 70;
    static constexpr qreal kFrameWidth = 2;
    static constexpr qreal kFrameRadius = 4;

    explicit KLMediaBrowserCell(KLMediaBrowserView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    KLMediaBrowserView *mView;
};
