#pragma once

#include <QList>
#include <QPoint>

class QKeyEvent;
class QMimeData;

// What a media browser leaves to its owner: the keys the owner passes on
// (M and Escape), the removal of the selected items (the delete key), what a
// drag of items carries and the menu of an item clicked with the right button.
class KLMediaBrowserDelegate
{
public:
    virtual ~KLMediaBrowserDelegate() = default;

    virtual void keyDown(QKeyEvent &event) = 0;
    // The rows of the items to remove, in ascending order.
    virtual void removeItemsAtIndexes(const QList<int> &rows) = 0;
    // What dragging the items (rows in ascending order) carries; none refuses the drag.
    virtual QMimeData *writeItemsAtIndexes(const QList<int> &) { return nullptr; }
    virtual void cellWasRightClicked(int, const QPoint &) {}
};
