/*
 * Checks how stored hot keys are compared with the shortcuts in use on the desktop, and how those
 * that collide are cleared. The fixture puts a stub source into the shared SystemShortcuts and
 * stores the default table before each test. The validator answers for a single combination, while
 * setHotkeysPresentInSystemPreferenceToNull works on the stored table, as a whole or for one row.
 * Results are read back from the store, so the tests see what was really saved.
 */
#include "shared/defaults/KLSystemShortcutConflicts.h"
#include "shared/defaults/KLDefaultHotKeys.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLSymbolicHotkeysValidator.h"

#include "platform/system/SystemShortcuts.h"

#include "DefaultsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Actions = KLHotKeyActions;
using defaultstest::StubShortcutSource;

// The desktop uses Shift+Ctrl+3 (full-screen capture's default) and Alt+Ctrl+4 (selection recording's).
class SystemShortcutConflicts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each pair is a key code with its modifier mask. Both masks share 0x100000, for Ctrl:
        // 0x120000 adds 0x20000 for Shift, and 0x180000 adds 0x80000 for Alt.
        platform::SystemShortcuts::shared().setSources({ std::make_shared<StubShortcutSource>(
            QList<QPair<int, quint32>> { { 20, 0x120000 }, { 21, 0x180000 } }) });
        // Stored anew for each test, since a test may leave cleared records behind.
        KLDefaultHotKeys::defaultTable().store();
    }
    // The sources belong to a shared object, so the stub would otherwise stay in force for tests
    // outside this fixture.
    void TearDown() override { platform::SystemShortcuts::shared().setSources({}); }

    // Without a stored table this gives an empty one, so a comparison with the defaults fails
    // cleanly.
    static KLHotKeyTable stored() { return KLHotKeyTable::stored().value_or(KLHotKeyTable()); }

    static void expectCleared(const QString &action)
    {
        const KLHotKeyRecord record = stored().record(action);
        EXPECT_EQ(record.shortCut(), -1) << action.toStdString();
        EXPECT_EQ(record.modifier(), 0u) << action.toStdString();
        EXPECT_EQ(record.shortcutString(), QStringLiteral("---")) << action.toStdString();
        // Clearing takes away the key and the modifiers only; the action itself remains enabled,
        // ready for a new combination.
        EXPECT_EQ(record.hotkeyEnabledState(), QStringLiteral("YES")) << action.toStdString();
    }
};

} // namespace

TEST_F(SystemShortcutConflicts, TheValidatorSetsTheFlagOnlyForATakenCombination)
{
    bool present = false;
    // The key code 20 is taken, but only with 0x120000. Key and modifiers must both match.
    KLSymbolicHotkeysValidator::iterateThroughSymbolicHotkeysPilstForKeycode(20, 0x140000, present);
    EXPECT_FALSE(present);
    KLSymbolicHotkeysValidator::iterateThroughSymbolicHotkeysPilstForKeycode(20, 0x120000, present);
    EXPECT_TRUE(present);
    // The validator never sets the flag back to false. A caller has to start with false, and can
    // then gather several checks in one flag.
    KLSymbolicHotkeysValidator::iterateThroughSymbolicHotkeysPilstForKeycode(20, 0x140000, present);
    EXPECT_TRUE(present) << "a set flag stays set";
}

TEST_F(SystemShortcutConflicts, AnUnreadableDesktopIsNoConflict)
{
    // The false makes the stub report that its shortcuts could not be read, which is a different
    // case from a readable but empty list.
    platform::SystemShortcuts::shared().setSources(
        { std::make_shared<StubShortcutSource>(QList<QPair<int, quint32>> {}, false) });
    bool present = false;
    KLSymbolicHotkeysValidator::iterateThroughSymbolicHotkeysPilstForKeycode(20, 0x120000, present);
    EXPECT_FALSE(present);
    KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(KLSystemShortcutConflicts::kAllHotKeys);
    // Failing to read the desktop must not cost the user any hot keys, so the table stays as it
    // was.
    EXPECT_EQ(stored(), KLDefaultHotKeys::defaultTable());
}

TEST_F(SystemShortcutConflicts, ClearingAllHotKeysClearsEveryCollidingOne)
{
    KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(KLSystemShortcutConflicts::kAllHotKeys);
    expectCleared(Actions::kFullscreenCapture);
    expectCleared(Actions::kSelectionRecording);
    KLHotKeyTable expected = KLDefaultHotKeys::defaultTable();
    // The two cleared records are carried over into a default table, so that one comparison proves
    // every other record unchanged.
    expected.setRecord(Actions::kFullscreenCapture, stored().record(Actions::kFullscreenCapture));
    expected.setRecord(Actions::kSelectionRecording, stored().record(Actions::kSelectionRecording));
    EXPECT_EQ(stored(), expected);
}

TEST_F(SystemShortcutConflicts, ClearingARowClearsOnlyThatRowAndOnlyOnACollision)
{
    // Row 8 is selection recording, which collides; row 1 full-screen capture
    // collides too but is another row; row 3, selection capture, collides with nothing.
    KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(3);
    EXPECT_EQ(stored(), KLDefaultHotKeys::defaultTable());
    KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(8);
    expectCleared(Actions::kSelectionRecording);
    EXPECT_EQ(
        stored().record(Actions::kFullscreenCapture), KLDefaultHotKeys::defaultRecord(Actions::kFullscreenCapture));
    // No action belongs to row 99, so the call must change nothing. Full-screen capture still
    // collides at this point and would show a clearing that went too far.
    KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(99);
    EXPECT_EQ(
        stored().record(Actions::kFullscreenCapture), KLDefaultHotKeys::defaultRecord(Actions::kFullscreenCapture));
}

TEST_F(SystemShortcutConflicts, AKeyHeldLiveIsNoCollisionSinceTheHelperHoldsTheStoredHotKeys)
{
    // Every stored hot key is held by some client: the helper holds them.
    platform::SystemShortcuts::shared().setSources({ std::make_shared<StubShortcutSource>(
        QList<QPair<int, quint32>> { { 20, 0x120000 }, { 21, 0x120000 } }, true, false) });
    // The sweep looks at hot keys that are already stored, so a live grab on 20 with 0x120000 does
    // not count here, while the check of a new combination below names its holder.
    KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(KLSystemShortcutConflicts::kAllHotKeys);
    EXPECT_EQ(stored(), KLDefaultHotKeys::defaultTable());
    // A new combination is still refused when a program holds it.
    EXPECT_EQ(KLSymbolicHotkeysValidator::systemUseOfHotkey(20, 0x120000), QStringLiteral("stub desktop"));
}
