#pragma once

#include <QAbstractButton>
#include <QModelIndex>
#include <QObject>
#include <QRect>

#include <map>

class QTreeView;

// The "+" buttons of the source list's smart group and collection group:
// real buttons laid over the right end of their group's row, so that the
// keyboard reaches them and a screen reader names them (by their tool
// tips). They follow the rows as the list scrolls, grows, expands and
// changes, and hide while their group's row does not show.
class KLSourceListAddButtons : public QObject
{
    Q_OBJECT

public:
    KLSourceListAddButtons(QTreeView &view, QString smartButtonName, QString collectionButtonName);

    // The button of a group row, in the coordinates of the row's rectangle.
    static QRect buttonRect(const QRect &row);
    // The group type (4 or 8) of a row with a button; 0 for other rows.
    static qint32 buttonGroupType(const QModelIndex &index);

    // The button of a group type (4 or 8); none for other types.
    QAbstractButton *button(qint32 groupType) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void createRequested(qint32 groupType);

private:
    void place();

    QTreeView &mView;
    // Its viewport, known apart from the view: the view is already half gone
    // while the viewport's children go.
    QWidget *const mViewport;
    std::map<qint32, QAbstractButton *> mButtons;
};
