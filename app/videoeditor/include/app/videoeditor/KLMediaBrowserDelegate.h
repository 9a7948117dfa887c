#pragma once

#include <QList>

class QKeyEvent;

// What a media browser leaves to its owner: the keys the owner passes on
// (M and Escape) and the removal of the selected items (the delete key).
class KLMediaBrowserDelegate
{
public:
    virtual ~KLMediaBrowserDelegate() = default;

    virtual void keyDown(QKeyEvent &event) = 0;
    // The rows of the items to remove, in ascending order.
    virtual void removeItemsAtIndexes(const QList<int> &rows) = 0;
};
