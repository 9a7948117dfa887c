/*
 * Puts the user's hot keys on status menu items, both as working shortcuts and as text after a tab
 * in the title. Items are found by the integer tag in their action data, and a table pairs each
 * tag with an action name. An assigning function is then run on each item found; it takes the keys
 * either from a map the caller passes or from the saved defaults. The title helpers keep title and
 * hot key text apart, so that either can change without losing the other.
 */
#include "shared/ui/KLMenuKeyEquivalents.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLKeyNames.h"
#include "shared/utilities/KLKeyEquivalents.h"

#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <vector>

namespace {

// How the status-menu functions set one item's key equivalent from its action name.
using AssignKeyEquivalent = std::function<void(QAction &, const QString &)>;

struct StatusMenuItem
{
    int tag;
    QString actionName;
};

QAction *itemWithTag(const QMenu &menu, int tag)
{
    for (QAction *action : menu.actions()) {
        bool isInteger = false;
        // Data that is missing or not a number converts to 0, so without the isInteger test such
        // an item would match tag 0. The first match wins, and submenus are not searched.
        if (action->data().toInt(&isInteger) == tag && isInteger)
            return action;
    }
    return nullptr;
}

// The title before the tab, after which a menu shows the hot key's text.
QString titleOf(const QAction &item)
{
    return item.text().section(u'\t', 0, 0);
}

// The text after the title's tab.
QString hotKeyTextOf(const QAction &item)
{
    return item.text().section(u'\t', 1);
}

void setTitleAndHotKeyText(QAction &item, const QString &title, const QString &hotKeyText)
{
    // Without a hot key the tab is left out as well, so the item reads as a plain title.
    item.setText(hotKeyText.isEmpty() ? title : title + u'\t' + hotKeyText);
}

void assignTaggedItems(QMenu &menu, const std::vector<StatusMenuItem> &items, const AssignKeyEquivalent &assign)
{
    for (const StatusMenuItem &item : items) {
        // A tag that the menu does not have is passed over, so one table can serve menus with only
        // some of the items.
        if (QAction *action = itemWithTag(menu, item.tag))
            assign(*action, item.actionName);
    }
}

constexpr int kOpenCurrentURLTag = 20;
constexpr int kSnapBrowserURLTag = 21;
constexpr int kUpdateItemTag = 103;
constexpr int kUpdateCompanionItemTag = 104;

// The capture status menu in its order. The two browser items are found by
// their tags too: their titles are translated and carry the application's
// name, so they never read as the action names.
void assignCaptureStatusMenu(QMenu &menu, const AssignKeyEquivalent &assign)
{
    assignTaggedItems(menu,
                      { { 5, KLHotKeyActions::kShowKelvano }, { 6, KLHotKeyActions::kFullscreenCapture }, { -6, KLHotKeyActions::kTimedFullscreenCapture }, { -2, KLHotKeyActions::kSelectionCapture }, { 3, KLHotKeyActions::kObjectCapture }, { 7, KLHotKeyActions::kMenuCapture }, { kOpenCurrentURLTag, KLHotKeyActions::kOpenCurrentURL }, { kSnapBrowserURLTag, KLHotKeyActions::kSnapActiveBrowserURL }, { 8, KLHotKeyActions::kFullscreenRecording }, { 9, KLHotKeyActions::kSelectionRecording }, { 12, KLHotKeyActions::kCaptureFloatingPanels } },
                      assign);
}

AssignKeyEquivalent fromHotKeys(const QVariantMap &hotKeys)
{
    // The function keeps a reference to the map, not a copy, so it must not outlive hotKeys. Both
    // callers use it up before they return.
    return [&hotKeys](QAction &item, const QString &actionName) {
        assignKeyEquivalentForMenuItemFromHotKeys(item, actionName, hotKeys);
    };
}

void hideUpdateItemsUnlessSupported(const QMenu &menu, bool supportsUpdates)
{
    // The items are only ever hidden here: a later call with supportsUpdates true does not show
    // them again.
    if (supportsUpdates)
        return;
    for (const int tag : { kUpdateItemTag, kUpdateCompanionItemTag }) {
        if (QAction *item = itemWithTag(menu, tag))
            item->setVisible(false);
    }
}

} // namespace

void assignKeyEquivalentForMenuItemFromHotKeys(QAction &item, const QString &actionName, const QVariantMap &hotKeys)
{
    const auto equivalent = keyEquivalentFromHotKeys(actionName, hotKeys);
    // An action without an equivalent leaves the item's present shortcut and text as they are;
    // removing them is left to clearKeyEquivalentForMenuItem.
    if (!equivalent)
        return;
    const QKeySequence shortcut = shortcutForKeyEquivalent(*equivalent);
    item.setShortcut(shortcut);
    const QString shown = KLHotKeyRecord::fromVariant(hotKeys.value(actionName)).shortcutString();
    // titleOf drops the previous hot key text first, so a repeated call replaces it: "Title", tab,
    // "A" becomes "Title", tab, "B". An empty shortcut removes the text together with its tab.
    setTitleAndHotKeyText(item, titleOf(item), shortcut.isEmpty() ? QString() : shortcutStringInKeyNames(shown));
}

void clearKeyEquivalentForMenuItem(QAction &item)
{
    item.setShortcut(QKeySequence());
    item.setText(titleOf(item));
}

void setMenuItemTitle(QAction &item, const QString &title)
{
    // Keeps the hot key text, so a retitled item still shows its shortcut.
    setTitleAndHotKeyText(item, title, hotKeyTextOf(item));
}

QString menuItemTitle(const QAction &item)
{
    return titleOf(item);
}

void assignKeyEquivalentForMenuItem(QAction &item, const QString &actionName)
{
    const QVariantMap hotKeys
        = platform::UserDefaults::standardUserDefaults().dictionaryForKey(KLHotKeyTable::kHotKeysValuesKey);
    assignKeyEquivalentForMenuItemFromHotKeys(item, actionName, hotKeys);
}

void applyKeyCodeToStatusMenuFromHotKeys(QMenu &menu, const QVariantMap &hotKeys, bool supportsUpdates)
{
    assignCaptureStatusMenu(menu, fromHotKeys(hotKeys));
    hideUpdateItemsUnlessSupported(menu, supportsUpdates);
}

void applyKeyCodeToStatusMenu(QMenu &menu, bool supportsUpdates)
{
    // This way the saved hot keys are read anew for each item found, where the variant with a map
    // uses one state for the whole menu.
    assignCaptureStatusMenu(menu, assignKeyEquivalentForMenuItem);
    hideUpdateItemsUnlessSupported(menu, supportsUpdates);
}

void applyKeCodeToRecordStatusMenuFromHotKeys(QMenu &menu, const QVariantMap &hotKeys)
{
    const QString &pause = KLHotKeyActions::kPauseVideoRecording;
    // Tags have meaning only within their own menu: 6 stops a recording here but is the fullscreen
    // capture in the capture menu. Tags 1 and 2 both take the pause action's keys.
    assignTaggedItems(menu, { { 6, KLHotKeyActions::kStopVideoRecording }, { 1, pause }, { 2, pause } },
                      fromHotKeys(hotKeys));
}
