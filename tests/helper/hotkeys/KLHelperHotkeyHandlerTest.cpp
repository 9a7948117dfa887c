/*
 * Tests of the hot key handler against a virtual X display, where key presses and key grabs are
 * made by a second client. The fixture joins three parts on one display: a desktop client that
 * presses and grabs keys, the backend through which the handler registers, and a list that
 * collects the action indexes it reports. A test builds a handler, switches its keys on, presses
 * keys and compares the list with the presses it expected. Grabs by the desktop client serve two
 * ends: they create conflicts, and they show from outside whether the handler still holds a
 * combination.
 */
#include "helper/hotkeys/KLHelperHotkeyHandler.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"

#include "platform/capture/GlobalHotKeysXcb.h"
#include "platform/system/KeyTranslation.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XKeysyms.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

using platform::KeyTranslation;

namespace {

// Key codes as the records hold them. They do not follow the digits (4 is 21, 5 is 23) and are not
// the keysyms that the presses below use.
constexpr int kThreeKey = 20;
constexpr int kFourKey = 21;
constexpr int kFiveKey = 23;
// The command mask answers to the Ctrl key here: the tests press kXkControlL for it.
constexpr quint32 kShiftCommand = KeyTranslation::kShiftKeyMask | KeyTranslation::kCommandKeyMask;

// A record is registered unless the caller passes another state, which is how the window capture
// gets excluded.
KLHotKeyRecord record(int keyCode, quint32 modifier, const QString &state = KLHotKeyRecord::kRegister)
{
    KLHotKeyRecord hotKey = KLHotKeyRecord::withCombination(QStringLiteral("key"), keyCode, modifier);
    hotKey.setHotKeyControlState(state);
    return hotKey;
}

// The list of the table: full screen Shift+Ctrl+3 (index 1), selection Ctrl+4 (index 3),
// window Shift+Ctrl+5 but not for the helper (index 4), the rest unset.
QList<KLHotKeyRecord> hotKeys()
{
    KLHotKeyTable table;
    table.setRecord(KLHotKeyActions::kFullscreenCapture, record(kThreeKey, kShiftCommand));
    table.setRecord(KLHotKeyActions::kSelectionCapture, record(kFourKey, KeyTranslation::kCommandKeyMask));
    table.setRecord(KLHotKeyActions::kObjectCapture, record(kFiveKey, kShiftCommand, KLHotKeyRecord::kUnregister));
    // An unset record is stored for this action, while other actions get none at all. Neither may
    // be registered, so both kinds of gap are in the list.
    KLHotKeyRecord unset;
    unset.unset();
    table.setRecord(KLHotKeyActions::kTimedFullscreenCapture, unset);
    return KLHelperHotkeyHandler::hotKeysList(table);
}

class HelperHotKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning());
        ASSERT_TRUE(desktop.isConnected());
    }

    // The action handler captures the fixture, so the handler has to go first. It does, being a
    // local of the test body.
    std::unique_ptr<KLHelperHotkeyHandler> makeHandler()
    {
        auto handler = std::make_unique<KLHelperHotkeyHandler>(hotKeys(), backend);
        handler->setActionHandler([this](int index) { actions.append(index); });
        return handler;
    }

    // The count is the total heard since the test began, not the number for this press, because
    // the list is not emptied between presses. A second press therefore waits for 2. The result is
    // false if the total is not reached in time.
    bool pressAndHear(quint32 keysym, const QList<quint32> &modifiers, qsizetype count)
    {
        desktop.pressKey(keysym, modifiers);
        return testsupport::processEventsUntil([&] { return actions.size() >= count; });
    }

    // The order of these members matters: the desktop client and the backend are built from the
    // display's name, so the display must be constructed before them and is destroyed after them.
    XvfbDisplay display;
    TestDesktop desktop { display.displayName() };
    platform::GlobalHotKeysXcb backend { display.displayName() };
    QList<int> actions;
};

} // namespace

TEST(KLHelperHotkeyHandler, ListsTheTableInActionOrderKeepingThePlacesOfMissingActions)
{
    const QList<KLHotKeyRecord> list = hotKeys();
    // The table was given four records, yet the list has 13 places. Absent actions keep an empty
    // record, so an index still names the same action.
    ASSERT_EQ(list.size(), 13);
    EXPECT_EQ(list.at(1).shortCut(), kThreeKey);
    EXPECT_EQ(list.at(3).shortCut(), kFourKey);
    EXPECT_TRUE(list.at(0).fields().isEmpty());
    EXPECT_TRUE(list.at(12).fields().isEmpty());
    // Without a table the list is empty, not 13 empty records.
    EXPECT_TRUE(KLHelperHotkeyHandler::hotKeysList(std::nullopt).isEmpty());
}

TEST_F(HelperHotKeys, ARealKeyPressReachesTheActionOfItsIndexWhicheverLocksAreOn)
{
    const auto handler = makeHandler();
    handler->registerHotKeys(true);
    // Index 4 has a combination but is marked as not to be registered, so it is missing here
    // without counting as a conflict.
    EXPECT_EQ(handler->registeredIndexes(), (QList<int> { 1, 3 }));
    EXPECT_TRUE(handler->conflictingIndexes().isEmpty());

    // X reports Caps Lock and Num Lock as modifier bits, and a key grab matches its modifiers
    // exactly. The same combinations are therefore pressed with no lock, with Caps Lock and with
    // both.
    ASSERT_TRUE(pressAndHear(kXk3, { kXkControlL, kXkShiftL }, 1));
    desktop.pressKey(kXkCapsLock);
    ASSERT_TRUE(pressAndHear(kXk4, { kXkControlL }, 2));
    desktop.pressKey(kXkNumLock);
    ASSERT_TRUE(pressAndHear(kXk3, { kXkControlL, kXkShiftL }, 3));
    desktop.pressKey(kXkCapsLock);
    desktop.pressKey(kXkNumLock);
    // The window capture is not the helper's: its press does nothing; the next heard is Ctrl+4.
    desktop.pressKey(kXk5, { kXkControlL, kXkShiftL });
    ASSERT_TRUE(pressAndHear(kXk4, { kXkControlL }, 4));
    EXPECT_EQ(actions, (QList<int> { 1, 3, 1, 3 }));
}

TEST_F(HelperHotKeys, AKeyAnotherProgramHoldsIsAConflictAndTheOthersStillWork)
{
    // X grants a grab of one key and modifier combination to one client at a time, so this must
    // come before the handler registers.
    ASSERT_TRUE(desktop.grabKey(kXk3, kX11ShiftControl));
    const auto handler = makeHandler();
    handler->registerHotKeys(true);
    EXPECT_EQ(handler->conflictingIndexes(), QList<int> { 1 });
    EXPECT_EQ(handler->registeredIndexes(), QList<int> { 3 });
    // A conflict is reported by its index alone and does not count as a registration error.
    EXPECT_TRUE(handler->registrationError().isNull());
    ASSERT_TRUE(pressAndHear(kXk4, { kXkControlL }, 1));
    EXPECT_EQ(actions, QList<int> { 3 });
}

TEST_F(HelperHotKeys, EditingModeLetsTheKeysGoUntilItEnds)
{
    const auto handler = makeHandler();
    handler->registerHotKeys(true);
    handler->setInHotkeyEditingMode(true);
    // Another program (the preferences' field) may have the combination now.
    EXPECT_TRUE(desktop.grabKey(kXk4, XCB_MOD_MASK_CONTROL));
    EXPECT_EQ(handler->actionForId(2), -1);
    // This press falls in editing mode and must not be heard. The final list, which holds just
    // index 1, proves it.
    desktop.pressKey(kXk4, { kXkControlL });
    desktop.sync();

    bool limitReached = false;
    handler->setEditingTimeLimitHandler([&limitReached] { limitReached = true; });
    // Leaving the mode registers the keys again. Ended by hand, it must not call the time limit
    // handler.
    handler->setInHotkeyEditingMode(false);
    EXPECT_FALSE(limitReached);
    EXPECT_EQ(handler->registeredIndexes(), QList<int> { 1 }) << "Ctrl+4 is held by the other program now";
    ASSERT_TRUE(pressAndHear(kXk3, { kXkControlL, kXkShiftL }, 1));
    EXPECT_EQ(actions, QList<int> { 1 });
}

TEST_F(HelperHotKeys, EveryKeyIsLetGoWhenTheHandlerIsSwitchedOffOrGoes)
{
    auto handler = makeHandler();
    handler->registerHotKeys(true);
    // The refusal shows that the handler's grab exists on the display and not just in its own
    // lists.
    EXPECT_FALSE(desktop.grabKey(kXk3, kX11ShiftControl));
    handler->registerHotKeys(false);
    EXPECT_TRUE(handler->registeredIndexes().isEmpty());
    EXPECT_TRUE(desktop.grabKey(kXk3, kX11ShiftControl));

    // Held again, then the handler goes (the helper quits).
    TestDesktop other { display.displayName() };
    handler = makeHandler();
    handler->registerHotKeys(true);
    // The desktop client still holds Shift+Ctrl+3 from above, so index 3 is the one left to the
    // new handler.
    EXPECT_EQ(handler->registeredIndexes(), QList<int> { 3 });
    EXPECT_FALSE(other.grabKey(kXk4, XCB_MOD_MASK_CONTROL));
    // Destruction by itself has to release the keys; nothing switches them off first.
    handler.reset();
    EXPECT_TRUE(other.grabKey(kXk4, XCB_MOD_MASK_CONTROL));
}
