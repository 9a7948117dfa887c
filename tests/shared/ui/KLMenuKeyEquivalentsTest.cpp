/*
 * Checks how stored hot key records become shortcuts and visible key names on menu items. A record
 * is found by action name in a map that is either passed in or read from the user defaults under
 * HotKeysValues; the status menu functions first match items to action names by their tags. Tests
 * that go through the defaults save the old value and put it back, since that store is shared.
 * Most shortcuts are letters that differ from action to action, so an item given the wrong record
 * shows it at once.
 */
#include "shared/ui/KLMenuKeyEquivalents.h"

#include "shared/utilities/KLKeyEquivalents.h"

#include "HotKeyRecords.h"

#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using hotkeytests::record;

const QString kAction = QStringLiteral("Selection Capture");

TEST(MenuKeyEquivalents, MenuItemKeepsShortcutForDashesAndClearsForMissingRecord)
{
    QAction item;
    item.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The record still carries a modifier mask and a character, so it is the dashes in its text
    // that mark the hot key as unset and leave the item alone.
    const QVariantMap keys { { kAction, record(QStringLiteral("---"), kCommandKeyMask, 12, QStringLiteral("q")) } };
    assignKeyEquivalentForMenuItemFromHotKeys(item, kAction, keys);
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    assignKeyEquivalentForMenuItemFromHotKeys(item, QStringLiteral("Unknown"), keys);
    EXPECT_TRUE(item.shortcut().isEmpty());

    // Set again because the previous call cleared it; without this the check for an empty shortcut
    // would pass whatever the call did.
    item.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    assignKeyEquivalentForMenuItemFromHotKeys(item, QString(), keys);
    EXPECT_TRUE(item.shortcut().isEmpty());
}

TEST(MenuKeyEquivalents, MenuItemReadsHotKeysFromDefaults)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // The standard defaults are shared with other tests, so the current value is kept here and
    // written back at the end.
    const QVariant saved = defaults.objectForKey(QStringLiteral("HotKeysValues"));
    ASSERT_FALSE(defaults.setObject(
        QVariantMap { { kAction, record(QStringLiteral("Super+2"), kControlKeyMask, 19, QStringLiteral("@")) } },
        QStringLiteral("HotKeysValues")));
    QAction item;
    assignKeyEquivalentForMenuItem(item, kAction);
    // The record's character is @, yet the key expected is 2, so the character does not decide the
    // key. The control mask becomes Qt::META, which is the Super key, while the command mask
    // becomes Qt::CTRL elsewhere in these tests.
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::META | Qt::Key_2));
    EXPECT_FALSE(defaults.setObject(saved, QStringLiteral("HotKeysValues")));
}

TEST(MenuKeyEquivalents, AnItemShowsItsHotKeyInKeyNamesAfterItsTitle)
{
    QAction item(QStringLiteral("&Full Screen"));
    // A record an earlier build wrote with modifier glyphs names the same keys.
    const struct
    {
        QVariantMap record;
        QString text;
    } cases[] = {
        { record(QStringLiteral("⇧⌘3"), kCommandKeyMask | kShiftKeyMask, 20, QStringLiteral("3")),
          QStringLiteral("&Full Screen\tShift+Ctrl+3") },
        { record(QStringLiteral("Super+Ctrl+3"), kCommandKeyMask | kControlKeyMask, 20, QStringLiteral("3")),
          QStringLiteral("&Full Screen\tSuper+Ctrl+3") },
        // An unset hot key leaves the item as it is; a missing one shows none.
        { record(QStringLiteral("---"), 0, 0), QStringLiteral("&Full Screen\tSuper+Ctrl+3") },
        { QVariantMap(), QStringLiteral("&Full Screen") },
    };
    for (const auto &c : cases) {
        // An empty record stands for an action that is missing from the map, not for one stored
        // with an empty value.
        const QVariantMap hotKeys = c.record.isEmpty() ? QVariantMap() : QVariantMap { { kAction, c.record } };
        assignKeyEquivalentForMenuItemFromHotKeys(item, kAction, hotKeys);
        EXPECT_EQ(item.text(), c.text);
        // The key names follow a tab, which Qt menus use to set off the shortcut column. The title
        // is the part before the tab, with its ampersand kept.
        EXPECT_EQ(menuItemTitle(item), QStringLiteral("&Full Screen"));
    }
    assignKeyEquivalentForMenuItemFromHotKeys(
        item, kAction, { { kAction, record(QStringLiteral("Alt+Ctrl+4"), kCommandKeyMask | kAlternateKeyMask, 21, QStringLiteral("4")) } });
    // The new title replaces only the part before the tab, and the shortcut itself stays set.
    setMenuItemTitle(item, QStringLiteral("Area"));
    EXPECT_EQ(item.text(), QStringLiteral("Area\tAlt+Ctrl+4")) << "a new title keeps the hot key";
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_4));
}

// Without a tag the item's data is an invalid QVariant, which is how the tests make an untagged
// item.
QAction *addItem(QMenu &menu, const QString &title, const QVariant &tag = QVariant())
{
    QAction *item = menu.addAction(title);
    item->setData(tag);
    return item;
}

QKeySequence commandKey(char letter)
{
    // Qt's key codes for letters are the codes of the capitals, so g has to become G (0x47) to
    // give Qt::Key_G.
    return QKeySequence(QKeyCombination(Qt::CTRL, Qt::Key(QChar(letter).toUpper().unicode())));
}

// A command-letter record for each action, keyed by that letter.
QVariantMap commandLetterHotKeys(const QList<std::pair<QString, char>> &actions)
{
    // The records share the key code 0, so only the letter, in the text and in the character,
    // tells them apart.
    QVariantMap hotKeys;
    for (const auto &[action, letter] : actions)
        hotKeys.insert(action, record(QStringLiteral("Ctrl+") + QChar(letter).toUpper(), kCommandKeyMask, 0, QString(QChar(letter))));
    return hotKeys;
}

const QString kOpenURL = QStringLiteral("Open current URL in Kelvano");
const QString kSnapURL = QStringLiteral("Snap active browser URL");

// The letters here must agree with those paired with the tags in the fixture below, for together
// they state which tag belongs to which action.
const QList<std::pair<QString, char>> kCaptureActions
    = { { QStringLiteral("Show Kelvano"), 'a' }, { QStringLiteral("Fullscreen Capture"), 'b' }, { QStringLiteral("Timed Fullscreen Capture"), 'c' }, { QStringLiteral("Selection Capture"), 'd' }, { QStringLiteral("Object Capture"), 'e' }, { QStringLiteral("Menu Capture"), 'f' }, { kOpenURL, 'g' }, { kSnapURL, 'h' }, { QStringLiteral("Fullscreen Recording"), 'i' }, { QStringLiteral("Selection Recording"), 'j' }, { QStringLiteral("Capture Floating Panels"), 'k' } };

// The capture status menu: tagged items, the two browser items titled as the
// helper titles them (with the application's name, unlike their action names)
// and tagged 20 and 21, ahead of them an item titled as an action name but
// untagged, and the update items.
class CaptureStatusMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Added first and titled exactly like an action, so a search by title would come upon this
        // item before the tagged one.
        untagged = addItem(menu, kSnapURL);
        const QList<std::pair<int, char>> tagged = { { 5, 'a' }, { 6, 'b' }, { -6, 'c' }, { -2, 'd' }, { 3, 'e' }, { 7, 'f' }, { 20, 'g' }, { 21, 'h' }, { 8, 'i' }, { 9, 'j' }, { 12, 'k' } };
        for (const auto &[tag, letter] : tagged)
            expected.append({ addItem(menu, QStringLiteral("Item %1").arg(tag), tag), letter });
        // Positions 6 and 7 are the items tagged 20 and 21. Adding a tag before them in the list
        // would shift both indexes.
        openURL = expected[6].first;
        openURL->setText(QStringLiteral("Open current URL in Pixmosa"));
        expected[7].first->setText(QStringLiteral("Snap active browser URL"));
        menu.addSeparator();
        update = addItem(menu, QStringLiteral("Check for Updates"), 103);
        updateCompanion = addItem(menu, QStringLiteral("Update Settings"), 104);
    }

    void expectTaggedItemsAssigned() const
    {
        for (const auto &[item, letter] : expected)
            EXPECT_EQ(item->shortcut(), commandKey(letter)) << item->text().toStdString();
        EXPECT_TRUE(untagged->shortcut().isEmpty()) << "an item is found by its tag, not its title";
    }

    QMenu menu;
    // The pointers here and below refer to actions owned by the menu and are valid only as long as
    // it lives.
    QList<std::pair<QAction *, char>> expected;
    QAction *openURL = nullptr;
    QAction *untagged = nullptr;
    QAction *update = nullptr;
    QAction *updateCompanion = nullptr;
};

TEST_F(CaptureStatusMenu, BothVariantsFindTheItemsBrowserItemsIncludedByTag)
{
    applyKeyCodeToStatusMenuFromHotKeys(menu, commandLetterHotKeys(kCaptureActions));
    expectTaggedItemsAssigned();
    EXPECT_EQ(openURL->text(), QStringLiteral("Open current URL in Pixmosa\tCtrl+G"));
    // The last argument was left out, so update support is assumed by default and both items stay
    // visible.
    EXPECT_TRUE(update->isVisible());
    EXPECT_TRUE(updateCompanion->isVisible());

    // The shortcuts from the first pass are removed, so the second check can succeed only through
    // the records read from the defaults.
    for (auto &[item, letter] : expected)
        clearKeyEquivalentForMenuItem(*item);
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    const QVariant saved = defaults.objectForKey(QStringLiteral("HotKeysValues"));
    ASSERT_FALSE(defaults.setObject(commandLetterHotKeys(kCaptureActions), QStringLiteral("HotKeysValues")));
    applyKeyCodeToStatusMenu(menu);
    EXPECT_FALSE(defaults.setObject(saved, QStringLiteral("HotKeysValues")));
    expectTaggedItemsAssigned();
}

TEST_F(CaptureStatusMenu, UpdateItemsHiddenOnlyWithoutUpdateSupport)
{
    // With no hot keys and no update support, the items tagged 103 and 104 are hidden while the
    // others stay visible.
    applyKeyCodeToStatusMenuFromHotKeys(menu, {}, false);
    EXPECT_FALSE(update->isVisible());
    EXPECT_FALSE(updateCompanion->isVisible());
    EXPECT_TRUE(openURL->isVisible());

    // Here the menu has just one of the two update items and the hot keys come from the defaults;
    // the hiding must work without the companion.
    QMenu other;
    QAction *otherUpdate = addItem(other, QStringLiteral("Check for Updates"), 103);
    applyKeyCodeToStatusMenu(other, false);
    EXPECT_FALSE(otherUpdate->isVisible());
}

TEST(RecordStatusMenu, StopAndBothPauseItemsTakeTheirHotKeys)
{
    QMenu menu;
    QAction *stop = addItem(menu, QStringLiteral("Stop"), 6);
    QAction *pause = addItem(menu, QStringLiteral("Pause"), 1);
    QAction *resume = addItem(menu, QStringLiteral("Resume"), 2);
    QAction *other = addItem(menu, QStringLiteral("Other"), 3);
    // The tag is a string that does not convert to a number, so it must match none of the tags
    // looked for.
    QAction *untagged = addItem(menu, QStringLiteral("Untagged"), QStringLiteral("six"));
    // These two get shortcuts in advance, which shows that items outside the recording menu's tags
    // are left untouched and not cleared.
    other->setShortcut(commandKey('z'));
    untagged->setShortcut(commandKey('y'));

    // Tag 6 means stopping here but Fullscreen Capture in the capture menu. The b record is
    // included to show that this menu does not use the other meaning. Tags 1 and 2 share the one
    // pause record, so pausing and resuming use the same key.
    applyKeCodeToRecordStatusMenuFromHotKeys(menu,
                                             commandLetterHotKeys({ { QStringLiteral("Stop video Recording"), 's' },
                                                                    { QStringLiteral("Pause video Recording"), 'p' },
                                                                    { QStringLiteral("Fullscreen Capture"), 'b' } }));
    EXPECT_EQ(stop->shortcut(), commandKey('s'));
    EXPECT_EQ(pause->shortcut(), commandKey('p'));
    EXPECT_EQ(resume->shortcut(), commandKey('p'));
    EXPECT_EQ(other->shortcut(), commandKey('z'));
    EXPECT_EQ(untagged->shortcut(), commandKey('y'));
}

// Tag 4 belongs to neither menu, so each lookup comes back empty. Both functions have to accept
// that and leave the item visible and without a shortcut.
TEST(RecordStatusMenu, MenuWithoutTheItemsIsLeftAlone)
{
    QMenu menu;
    QAction *item = addItem(menu, QStringLiteral("Only"), 4);
    applyKeCodeToRecordStatusMenuFromHotKeys(
        menu, commandLetterHotKeys({ { QStringLiteral("Stop video Recording"), 's' } }));
    applyKeyCodeToStatusMenuFromHotKeys(menu, commandLetterHotKeys(kCaptureActions), false);
    EXPECT_TRUE(item->shortcut().isEmpty());
    EXPECT_TRUE(item->isVisible());
}

} // namespace
