#pragma once

#include <QListView>
#include <QVariantList>

class QStandardItemModel;

// Who hears that the selection of a KLShareCollectionView changed.
class KLShareCollectionViewDelegate
{
public:
    virtual ~KLShareCollectionViewDelegate() = default;
    virtual void didSelectionChange() = 0;
};

// A strip of publish items, one cell each, any number selected. Every change
// of its selection, by the user or by the program, is told to the selection
// delegate once it is in place.
class KLShareCollectionView : public QListView
{
    Q_OBJECT
public:
    // The item's dictionary in each cell (a QVariantMap).
    static constexpr int kItemRole = Qt::UserRole + 1;

    explicit KLShareCollectionView(QWidget *parent = nullptr);

    void setContent(const QVariantList &items);
    // Shows the item's new fields in its cell.
    void reloadItem(int index, const QVariantMap &item);
    QList<int> selectionIndexes() const;
    void setSelectionIndexes(const QList<int> &rows);

    void setSelectionDelegate(KLShareCollectionViewDelegate *delegate) { mSelectionDelegate = delegate; }
    KLShareCollectionViewDelegate *selectionDelegate() const { return mSelectionDelegate; }

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    QStandardItemModel *mModel;
    KLShareCollectionViewDelegate *mSelectionDelegate = nullptr;
};
