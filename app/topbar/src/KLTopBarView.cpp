/*
 * Shows or hides the titles under the top bar's icons and offers that choice in a context menu.
 * The stored setting is the shared state: applyTitleSetting() reads it and applies it without
 * animation, while a menu choice goes through chooseTitles(), which updates the view, stores the
 * setting and tells the layout handler to animate. The handler may be null; the titles then still
 * change.
 */
#include "app/topbar/KLTopBarView.h"

#include "app/mainwindow/KLMainWindowLayoutHandler.h"

#include "KLTopBarStrings.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/ui/ActionItem.h"

#include <QMenu>

namespace {
const QString kHideTextAction = QStringLiteral("hideText:");
const QString kShowTextAction = QStringLiteral("showText:");
} // namespace

KLTopBarView::KLTopBarView(QWidget *titlesView, KLMainWindowLayoutHandler *layoutHandler, QWidget *parent)
    : View(parent), mTitlesView(titlesView), mLayoutHandler(layoutHandler)
{
    declareAction(kHideTextAction, [this](QObject *) { chooseTitles(false); });
    declareAction(kShowTextAction, [this](QObject *) { chooseTitles(true); });
}

void KLTopBarView::applyTitleSetting()
{
    const QString setting = KLUserDefaults::stringForKey(kTitleSettingKey);
    // A setting that is neither value leaves the titles as they are and the handler untold.
    if (setting == kHideText) {
        setTitlesShown(false);
        if (mLayoutHandler)
            mLayoutHandler->didHideToolbarTitleAnimated(false);
    } else if (setting == kShowText) {
        setTitlesShown(true);
        if (mLayoutHandler)
            mLayoutHandler->didShowToolbarTitleAnimated(false);
    }
    setUpContextualMenu();
}

void KLTopBarView::setUpContextualMenu()
{
    // Both applyTitleSetting() and menuForEvent() come here, so the menu is built by whichever
    // runs first and then reused.
    if (mMenu)
        return;
    mMenu = new QMenu(QStringLiteral("Icon Option Menu"), this);
    // The order of the two items matters: menuWillOpen() and chooseTitles() find them by index, 0
    // for icons only and 1 for icons and text.
    QAction *iconsOnly = mMenu->addAction(localizedTopBarString(QStringLiteral("IconsOnly")));
    platform::ActionItem::setAction(iconsOnly, kHideTextAction, this);
    QAction *iconsAndText = mMenu->addAction(localizedTopBarString(QStringLiteral("IconsAndText")));
    platform::ActionItem::setAction(iconsAndText, kShowTextAction, this);
    for (QAction *item : { iconsOnly, iconsAndText })
        item->setCheckable(true);
    connect(mMenu, &QMenu::aboutToShow, this, &KLTopBarView::menuWillOpen);
}

bool KLTopBarView::validateMenuItem(QAction &)
{
    return true;
}

QMenu *KLTopBarView::menuForEvent(const platform::Event &)
{
    setUpContextualMenu();
    return mMenu;
}

void KLTopBarView::menuWillOpen()
{
    const QString setting = KLUserDefaults::stringForKey(kTitleSettingKey);
    const QList<QAction *> items = mMenu->actions();
    if (setting == kHideText)
        items.at(0)->setChecked(true);
    else if (setting == kShowText)
        items.at(1)->setChecked(true);
}

void KLTopBarView::chooseTitles(bool shown)
{
    // The items share no action group, so both marks are set by hand; a click on the checked item
    // would otherwise leave it unchecked.
    mMenu->actions().at(0)->setChecked(!shown);
    mMenu->actions().at(1)->setChecked(shown);
    setTitlesShown(shown);
    KLUserDefaults::setObject(shown ? kShowText : kHideText, kTitleSettingKey);
    if (!mLayoutHandler)
        return;
    if (shown)
        mLayoutHandler->didShowToolbarTitleAnimated(true);
    else
        mLayoutHandler->didHideToolbarTitleAnimated(true);
}

void KLTopBarView::setTitlesShown(bool shown)
{
    // A fixed height sets both minimum and maximum, so a layout can't stretch the titles.
    mTitlesView->setFixedHeight(shown ? kTitleHeight : 0);
    mTitlesView->setVisible(shown);
}
