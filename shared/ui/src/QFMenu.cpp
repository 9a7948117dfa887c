/*
 * Keeps a list of menu items and shows them as a panel inside a given parent view. showForView()
 * builds the panel, sizes it to the widest title and fills its table through viewForRow(). A
 * selection in the table comes back to tableViewSelectionDidChange(), which runs the item's action
 * and closes the menu. Closing also empties the item list, so items have to be added again before
 * the next showing.
 */
#include "shared/ui/QFMenu.h"

#include "platform/ui/ImageView.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLStringDrawing.h"
#include "shared/ui/QFMenuTable.h"
#include "shared/ui/QFRoundCornerView.h"
#include "shared/ui/QFTableCellView.h"

#include <algorithm>

namespace {

constexpr double kMenuTitleFontSize = 13.0;
// Above and below the rows, and beside the content.
constexpr double kVerticalPadding = 22.0;
constexpr double kHorizontalPadding = 40.0;
// Below the point the panel would open at; it opens this far above instead.
constexpr double kOpenAboveOffset = 26.0;

struct QFMenuOutlets
{
    QFRoundCornerView *view = nullptr;
    QFMenuTable *menuView = nullptr;
};

// The panel: calibrated black at 40 percent inside corners of radius 4,
// holding the list.
QFRoundCornerView *buildQFMenu(QFMenuOutlets &outlets)
{
    outlets.view = new QFRoundCornerView;
    outlets.view->setBackgroundColor(QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.4f));
    outlets.view->setCornerRadius(4.0);
    outlets.menuView = new QFMenuTable;
    outlets.view->addSubview(outlets.menuView);
    return outlets.view;
}

} // namespace

QFMenu::QFMenu() = default;

QFMenu::~QFMenu()
{
    delete mView.data();
}

std::shared_ptr<QFMenuItem> QFMenu::addItemWithTitle(const QString &title)
{
    auto item = std::make_shared<QFMenuItem>(title);
    addItem(item);
    return item;
}

void QFMenu::addItem(const std::shared_ptr<QFMenuItem> &item)
{
    mMenuItems.append(item);
}

void QFMenu::removeItemAtIndex(qsizetype index)
{
    if (index >= 0 && index < mMenuItems.size())
        mMenuItems.removeAt(index);
}

void QFMenu::removeAllItems()
{
    mMenuItems.clear();
}

QFRoundCornerView *QFMenu::view() const
{
    return mView;
}

QFMenuTable *QFMenu::menuView() const
{
    return mMenuView;
}

// Measures the titles in the font that viewForRow() gives them; the two must agree or titles would
// be cut. An empty menu gives 0.
double QFMenu::maxWidthRequired() const
{
    const QFont font = KLStringDrawing::systemFontOfSize(kMenuTitleFontSize);
    double width = 0.0;
    for (const std::shared_ptr<QFMenuItem> &item : mMenuItems)
        width = std::max(width, KLStringDrawing::sizeOfString(item->title(), font).width());
    return width;
}

void QFMenu::showForView(platform::View *parent, const QPointF &origin)
{
    // A panel left from an earlier call goes first, so the menu has at most one.
    delete mView.data();
    QFMenuOutlets outlets;
    mView = buildQFMenu(outlets);
    mMenuView = outlets.menuView;
    mMenuView->setSelectionChangedHandler([this] { tableViewSelectionDidChange(); });

    const double rows = double(mMenuItems.size());
    // There is one gap fewer than there are rows: three rows of height h with spacing s need 3h +
    // 2s plus the padding.
    const double height
        = rows * mMenuView->rowHeight() + (rows - 1.0) * mMenuView->intercellSpacing() + kVerticalPadding;
    const QRectF accessory = QFTableCellView::imageAccessoryViewFrame();
    const double contentWidth = maxWidthRequired() + QFTableCellView::imageTitleSpacing() + accessory.x()
        + accessory.width();
    // With a height of 100, a point at y 150 puts the panel at y 50, its far edge on the point. A
    // point at y 60 leaves too little room for that, and the panel starts at 86.
    const double y = origin.y() < height ? origin.y() + kOpenAboveOffset : origin.y() - height;

    parent->addSubview(mView);
    mView->setFrame(QRectF(origin.x(), y, contentWidth + kHorizontalPadding, height));
    mIsMenuShown = true;
    // The column width has to be set before reloadData(), since both the row rectangles and
    // viewForRow() read it.
    mMenuView->setColumnWidth(contentWidth + kHorizontalPadding);
    mMenuView->setFrame(QRectF(0, kVerticalPadding / 2.0, contentWidth + kHorizontalPadding,
                               std::max(0.0, height - kVerticalPadding)));
    mMenuView->reloadData(mMenuItems.size(), [this](qint64 row) { return viewForRow(row); });
}

// Makes the cell for one row, which the table adds to itself. The title starts after the
// accessory's place even when the item has no state image, so all titles line up.
QFTableCellView *QFMenu::viewForRow(qint64 row)
{
    auto *cell = new QFTableCellView;
    const std::shared_ptr<QFMenuItem> &item = mMenuItems.at(row);
    QLabel *title = cell->textField();
    title->setFont(KLStringDrawing::systemFontOfSize(kMenuTitleFontSize));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    title->setText(item->title());
    if (item->state() == QFMenuItem::kOnState)
        cell->imageView()->setImage(KLInterfaceImages::imageNamed(QStringLiteral("OnState")));
    const QRectF accessory = QFTableCellView::imageAccessoryViewFrame();
    const double titleHeight = KLStringDrawing::sizeOfString(item->title(), title->font()).height();
    const double x = accessory.x() + accessory.width() + QFTableCellView::imageTitleSpacing();
    cell->resize(int(mMenuView->columnWidth()), int(mMenuView->rowHeight()));
    title->setGeometry(QRectF(x, (mMenuView->rowHeight() - titleHeight) / 2.0, maxWidthRequired(), titleHeight)
                           .toAlignedRect());
    return cell;
}

void QFMenu::tableViewSelectionDidChange()
{
    const qint64 row = mMenuView ? mMenuView->selectedRow() : -1;
    // With no row selected, or a row beyond the list, nothing is run and the menu stays open.
    if (row < 0 || row >= mMenuItems.size())
        return;
    // A copy of the shared pointer, not a reference into the list, keeps the item alive while its
    // action runs, even if that action empties the menu.
    const std::shared_ptr<QFMenuItem> item = mMenuItems.at(row);
    if (item->action())
        item->action()(*item);
    close();
}

void QFMenu::close()
{
    mIsMenuShown = false;
    mMenuItems.clear();
    if (mView) {
        mView->hide();
        // The panel may be what is handling the click that closes it.
        mView->deleteLater();
        // deleteLater() leaves the panel in existence until control returns to the event loop.
        // Dropping the pointers now makes the menu count as closed at once, and a new
        // showForView() builds its own panel.
        mView = nullptr;
        mMenuView = nullptr;
    }
}
