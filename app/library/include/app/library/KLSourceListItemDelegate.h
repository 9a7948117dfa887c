#pragma once

#include <QStyledItemDelegate>

// Draws the source list's rows; the rows of the smart group and of the
// collection group carry a button at their right end that asks for a new
// collection of the group's kind, with its own tool tip.
class KLSourceListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    KLSourceListItemDelegate(QString smartButtonToolTip, QString collectionButtonToolTip, QObject *parent = nullptr);

    // The button of a group row, in the coordinates of the row's rectangle.
    static QRect buttonRect(const QRect &row);
    // The group type (4 or 8) of a row with a button; 0 for other rows.
    static qint32 buttonGroupType(const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

Q_SIGNALS:
    void createRequested(qint32 groupType);

private:
    QString mSmartButtonToolTip;
    QString mCollectionButtonToolTip;
};
