#pragma once

#include "shared/ui/QFMenuItem.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <memory>

namespace platform {
class View;
}
class QFMenuTable;
class QFRoundCornerView;
class QFTableCellView;

// A small pop-up list of choices drawn by the interface itself: a translucent
// dark panel with rounded corners placed inside a view of the caller's
// window, one row per item with its title in white and a check mark when the
// item is on. Choosing a row calls the item's action and closes the menu.
//
// The caller adds the items, calls showForView() and close() to dismiss it;
// closing empties the list, so the items are added again before every
// showing. Main thread only.
class QFMenu
{
public:
    QFMenu();
    ~QFMenu();
    QFMenu(const QFMenu &) = delete;
    QFMenu &operator=(const QFMenu &) = delete;

    const QList<std::shared_ptr<QFMenuItem>> &menuItems() const { return mMenuItems; }
    std::shared_ptr<QFMenuItem> addItemWithTitle(const QString &title);
    void addItem(const std::shared_ptr<QFMenuItem> &item);
    void removeItemAtIndex(qsizetype index);
    void removeAllItems();

    // Shows the panel in `parent`, at `origin` of the parent's coordinates:
    // hanging below the point, or above it when there is no room below.
    void showForView(platform::View *parent, const QPointF &origin);
    void close();

    bool isMenuShown() const { return mIsMenuShown; }
    void setIsMenuShown(bool shown) { mIsMenuShown = shown; }
    // Kept for callers; the panel's own colour is fixed.
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }
    QFRoundCornerView *view() const;
    QFMenuTable *menuView() const;

    qint64 numberOfRowsInTableView() const { return mMenuItems.size(); }
    QFTableCellView *viewForRow(qint64 row);
    void tableViewSelectionDidChange();
    // The width of the widest title.
    double maxWidthRequired() const;

private:
    QList<std::shared_ptr<QFMenuItem>> mMenuItems;
    QPointer<QFRoundCornerView> mView;
    QPointer<QFMenuTable> mMenuView;
    bool mIsMenuShown = false;
    QColor mBackgroundColor;
};
