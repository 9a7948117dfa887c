/*
 * Opens menus over a bare parent view and checks the panel's frame, its rows and what choosing a
 * row does. Items are added first, showForView() then lays the panel out from them, and
 * selectRow() on the list plays the part of the user. Closing drops the items, so a menu that is
 * shown again has to be filled again.
 */
#include "shared/ui/QFMenu.h"

#include "platform/ui/ImageView.h"
#include "shared/ui/QFMenuTable.h"
#include "shared/ui/QFRoundCornerView.h"
#include "shared/ui/QFTableCellView.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

} // namespace

TEST(QFMenu, ThePanelHangsBelowThePointOrOpensAboveWithoutRoom)
{
    QFMenu menu;
    platform::View parent;
    parent.resize(400, 300);
    for (const char *title : { "Built-in Microphone", "USB Audio", "None" })
        menu.addItemWithTitle(QString::fromLatin1(title));
    const double spacing = 2; // the list's gap between rows
    // Three rows, two gaps and 22 around them: 96 + 4 + 22 = 122.
    const double height = 3 * 32 + 2 * spacing + 22;

    // The y axis points up and a frame's y is its lower edge. Hanging from 30, a panel 122 high
    // would end at -92, so it goes above the point; from 250 it ends at 128 and fits.
    menu.showForView(&parent, QPointF(50, 30));
    EXPECT_EQ(menu.view()->frame().y(), 30 + 26) << "no room below: above the point";
    EXPECT_EQ(menu.view()->frame().height(), height);
    EXPECT_EQ(menu.view()->frame().x(), 50);
    EXPECT_NEAR(menu.view()->frame().width(), menu.maxWidthRequired() + 32 + 40, 1.0);
    EXPECT_TRUE(menu.isMenuShown());
    EXPECT_EQ(menu.view()->parentWidget(), &parent);

    menu.close();
    for (const char *title : { "a", "b", "c" })
        menu.addItemWithTitle(QString::fromLatin1(title));
    menu.showForView(&parent, QPointF(50, 250));
    EXPECT_EQ(menu.view()->frame().y(), 250 - height) << "hanging below the point";
}

TEST(QFMenu, AnEmptyMenuIsTheBarePanel)
{
    QFMenu menu;
    platform::View parent;
    parent.resize(400, 300);
    EXPECT_EQ(menu.maxWidthRequired(), 0);
    menu.showForView(&parent, QPointF(10, 200));
    // There is one gap fewer than there are rows, so no rows at all count as minus one gap. The
    // width is what remains beside a title of width 0: 32 + 40 = 72.
    EXPECT_EQ(menu.view()->frame().height(), 22 - menu.menuView()->intercellSpacing());
    EXPECT_EQ(menu.view()->frame().width(), 72);
}

TEST(QFMenu, OnlyAnItemThatIsOnShowsTheCheckMark)
{
    QFMenu menu;
    platform::View parent;
    parent.resize(400, 300);
    // The 2 and the -1 show that the mark needs exactly 1 and not just any state other than 0.
    const qint64 states[] = { 1, 0, 2, -1 };
    for (qint64 state : states)
        menu.addItemWithTitle(QStringLiteral("item"))->setState(state);
    menu.showForView(&parent, QPointF(10, 200));
    for (int row = 0; row < 4; ++row) {
        QFTableCellView *cell = menu.menuView()->cellAtRow(row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(!cell->imageView()->image().isNull(), states[row] == 1) << row;
        EXPECT_EQ(cell->textField()->text(), QStringLiteral("item"));
    }
}

TEST(QFMenu, AChoiceCallsTheItemsActionAndClosesTheMenu)
{
    QFMenu menu;
    platform::View parent;
    parent.resize(400, 300);
    QList<QVariant> chosen;
    menu.addItemWithTitle(QStringLiteral("first"))->setRepresentedObject(1);
    const auto second = menu.addItemWithTitle(QStringLiteral("second"));
    second->setRepresentedObject(2);
    second->setAction([&](QFMenuItem &item) { chosen.append(item.representedObject()); });
    menu.addItemWithTitle(QStringLiteral("no action"));
    menu.showForView(&parent, QPointF(10, 200));
    menu.menuView()->selectRow(1);
    EXPECT_EQ(chosen, QList<QVariant> { 2 });
    EXPECT_FALSE(menu.isMenuShown());
    EXPECT_TRUE(menu.menuItems().isEmpty());
    // The panel goes by deferred deletion, which needs its event delivered. Sending it here lets
    // the parent's subviews be checked without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(parent.subviews().isEmpty());

    // An item without an action closes the menu all the same; a row outside
    // the list does nothing.
    menu.addItemWithTitle(QStringLiteral("no action"));
    menu.showForView(&parent, QPointF(10, 200));
    // The single item is row 0, so row 5 must neither call anything nor close the menu.
    menu.menuView()->selectRow(5);
    EXPECT_TRUE(menu.isMenuShown());
    menu.menuView()->selectRow(0);
    EXPECT_FALSE(menu.isMenuShown());
    EXPECT_EQ(chosen.size(), 1);
}
