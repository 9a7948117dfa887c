#pragma once

#include "shared/values/KLValue.h"

#include <QString>
#include <QVariantMap>

class QAction;
class QMenu;

// Menu items' shortcuts from the user's hot-key records (keyEquivalentFromHotKeys
// and shortcutForKeyEquivalent of shared/utilities' KLKeyEquivalents.h).

// Sets the action's shortcut from the action's record; a "---" record leaves
// it. The item shows the hot key as the record names it, in key names
// (Shift+Ctrl+3, not Qt's Ctrl+Shift+3), after a tab in its text, which a
// menu shows in place of the shortcut's own text; an item without a shortcut
// shows none.
void assignKeyEquivalentForMenuItemFromHotKeys(QAction &item, const QString &actionName, const QVariantMap &hotKeys);
// The same with the hot-key dictionary of the user defaults entry "HotKeysValues".
void assignKeyEquivalentForMenuItem(QAction &item, const QString &actionName);

// Takes the item's shortcut and the hot key's text it shows away.
void clearKeyEquivalentForMenuItem(QAction &item);
// A new title for an item, keeping the hot key's text it shows; and the title alone.
void setMenuItemTitle(QAction &item, const QString &title);
QString menuItemTitle(const QAction &item);

// Status menus. Their items are QActions found among the menu's own actions
// (not its submenus); the tag of an item is QAction::data().toInt(), an item
// without an integer data has no tag, and its title is menuItemTitle().
// Items a menu lacks are skipped.

// Assigns the key equivalents of the capture status menu: tag 5 "Show
// Kelvano", 6 "Fullscreen Capture", -6 "Timed Fullscreen Capture", -2
// "Selection Capture", 3 "Object Capture", 7 "Menu Capture", 20 "Open current
// URL in Kelvano", 21 "Snap active browser URL", 8 "Fullscreen Recording", 9
// "Selection Recording" and 12 "Capture Floating Panels". Without update support the update items (tags 103 and
// 104) are hidden; with it their visibility is left as it is.
void applyKeyCodeToStatusMenuFromHotKeys(
    QMenu &menu, const QVariantMap &hotKeys, bool supportsUpdates = KLValue::shouldSupportUpdateFeature());
// The same with the user defaults entry "HotKeysValues".
void applyKeyCodeToStatusMenu(QMenu &menu, bool supportsUpdates = KLValue::shouldSupportUpdateFeature());
// Assigns the key equivalents of the recording status menu: tag 6 "Stop video
// Recording", tags 1 and 2 "Pause video Recording".
void applyKeCodeToRecordStatusMenuFromHotKeys(QMenu &menu, const QVariantMap &hotKeys);
