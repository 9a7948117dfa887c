#pragma once

#include <QListView>
#include <QStandardItemModel>

#include <memory>

class KLAssetCell;
class KLMediaBrowserDelegate;

// The browser of a movie's media and of the transitions: a grid of items
// (KLAssetCell) drawn by KLMediaBrowserCell. The arrow keys move the
// selection; M and Escape go to the delegate, which passes them on to the
// video editor; the delete key asks the delegate to remove the selected
// items. Dragging items out carries what the delegate writes for them, and
// a right click on an item asks the delegate for its menu. Main thread.
class KLMediaBrowserView : public QListView
{
public:
    explicit KLMediaBrowserView(QWidget *parent = nullptr);
    ~KLMediaBrowserView() override;

    void setBrowserDelegate(KLMediaBrowserDelegate *delegate) { mDelegate = delegate; }
    // The items shown, in their order; an item is selectable as it says.
    void setItems(QList<std::shared_ptr<KLAssetCell>> items);
    std::shared_ptr<KLAssetCell> itemAt(int row) const { return mItems.value(row); }
    // Reads the items' titles and identities again: an item whose identity
    // changed (its file came or went) is drawn anew.
    void reloadData();
    QList<int> selectedRows() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QStandardItemModel mModel;
    QList<std::shared_ptr<KLAssetCell>> mItems;
    KLMediaBrowserDelegate *mDelegate = nullptr;
};
