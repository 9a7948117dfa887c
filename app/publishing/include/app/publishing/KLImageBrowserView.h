#pragma once

#include <QImage>
#include <QList>
#include <QListView>
#include <QString>

class KLImageBrowserView;
class QStandardItemModel;

// What an image browser shows and what becomes of its items, by position.
class KLImageBrowserDataSource
{
public:
    struct Item
    {
        QString title;
        QImage image;
    };

    virtual ~KLImageBrowserDataSource() = default;
    virtual int numberOfItemsInImageBrowser(const KLImageBrowserView &browser) const = 0;
    virtual Item imageBrowserItemAtIndex(const KLImageBrowserView &browser, int index) const = 0;
    // The user removed the items at the positions.
    virtual void imageBrowserRemoveItemsAtIndexes(KLImageBrowserView &browser, const QList<int> &indexes) = 0;
    // The user dragged the items at the positions to destination, a place
    // between items (0 before the first, the count after the last); true
    // when they moved.
    virtual bool imageBrowserMoveItemsAtIndexes(KLImageBrowserView &browser, const QList<int> &indexes, int destination) = 0;
};

// A grid of square cells, each an image with its title, filled from its data
// source by reloadData(). The user removes the selected items with Delete or
// Backspace and moves them by dragging them between others; the view shows
// what the data source holds afterwards. Main thread.
class KLImageBrowserView : public QListView
{
    Q_OBJECT
public:
    explicit KLImageBrowserView(QWidget *parent = nullptr);
    ~KLImageBrowserView() override;

    // The data source stays the caller's and must outlive its use here.
    void setDataSource(KLImageBrowserDataSource *source) { mDataSource = source; }
    void setCellSize(const QSize &size);
    QSize cellSize() const { return gridSize(); }
    void reloadData();
    // The selected positions, ascending.
    QList<int> selectionIndexes() const;
    // The place between items that a drop at the point (in the viewport) goes to.
    int dropIndexAtPoint(const QPoint &point) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isOwnDrag(const QDropEvent *event) const;

    KLImageBrowserDataSource *mDataSource = nullptr;
    QStandardItemModel *mItems = nullptr;
    QList<int> mDragged;
};
