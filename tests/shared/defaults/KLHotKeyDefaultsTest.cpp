/*
 * Checks what the start-up update makes of the hot keys already in the settings: none, a full or
 * partial table, one with old glyph texts, or the older pair of text and key code maps. A test
 * writes that state first, then runs startUp and reads the table back through storedTable. The
 * update has two outputs, the stored table and a map of registration values, and the tests check
 * which of them receives the defaults. The last tests cover modifier names, the menu capture
 * setting and the rows of the shortcut table.
 */
#include "shared/defaults/KLDefaultHotKeys.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/defaults/KLUserPreferences.h"

#include "DefaultsTestSupport.h"

using namespace defaultstest;

namespace {

using Actions = KLHotKeyActions;

// One row of the expected defaults. The modifier is a bit mask: 0x100000 shows as Ctrl, 0x20000 as
// Shift, 0x40000 as Super and 0x80000 as Alt, so 0x120000 reads Shift+Ctrl. The values are written
// out here and not taken from KLDefaultHotKeys, so a changed default makes the test fail.
struct ExpectedHotKey
{
    QString action;
    int keyCode;
    quint32 modifier;
    QString shown;
};

// The default table: Shift+Ctrl+1, Shift+Ctrl+3, Super+Ctrl+T, Shift+Ctrl+4, Super+Ctrl+5, Shift+Ctrl+M, Alt+Ctrl+3, Alt+Ctrl+4, Super+Shift+W, Super+Ctrl+W, Shift+Ctrl+Esc, Shift+Ctrl+P, Super+Ctrl+7.
const QList<ExpectedHotKey> kDefaults = {
    { Actions::kShowKelvano, 18, 0x120000, QStringLiteral("Shift+Ctrl+1") },
    { Actions::kFullscreenCapture, 20, 0x120000, QStringLiteral("Shift+Ctrl+3") },
    { Actions::kTimedFullscreenCapture, 17, 0x140000, QStringLiteral("Super+Ctrl+T") },
    { Actions::kSelectionCapture, 21, 0x120000, QStringLiteral("Shift+Ctrl+4") },
    { Actions::kObjectCapture, 23, 0x140000, QStringLiteral("Super+Ctrl+5") },
    { Actions::kMenuCapture, 46, 0x120000, QStringLiteral("Shift+Ctrl+M") },
    { Actions::kFullscreenRecording, 20, 0x180000, QStringLiteral("Alt+Ctrl+3") },
    { Actions::kSelectionRecording, 21, 0x180000, QStringLiteral("Alt+Ctrl+4") },
    { Actions::kSnapActiveBrowserURL, 13, 0x60000, QStringLiteral("Super+Shift+W") },
    { Actions::kOpenCurrentURL, 13, 0x140000, QStringLiteral("Super+Ctrl+W") },
    { Actions::kStopVideoRecording, 53, 0x120000, QStringLiteral("Shift+Ctrl+Esc") },
    { Actions::kPauseVideoRecording, 35, 0x120000, QStringLiteral("Shift+Ctrl+P") },
    { Actions::kCaptureFloatingPanels, 26, 0x140000, QStringLiteral("Super+Ctrl+7") },
};

// An unset hot key is still a record, told by three values together: key code -1, no modifiers and
// the text ---. Zero cannot serve as the code, since it belongs to a real key.
void expectUnset(const KLHotKeyRecord &record, const QString &action)
{
    EXPECT_EQ(record.shortCut(), -1) << action.toStdString();
    EXPECT_EQ(record.modifier(), 0u) << action.toStdString();
    EXPECT_EQ(record.shortcutString(), QStringLiteral("---")) << action.toStdString();
}

// Runs the start-up update of the table and answers the registration values.
QVariantMap startUp()
{
    QVariantMap registration;
    KLUserPreferences::setDefaultShortCutPreferences(registration);
    return registration;
}

} // namespace

TEST(KLHotKeyDefaults, TheFirstStartStoresTheThirteenDefaults)
{
    const QVariantMap registration = startUp();
    const KLHotKeyTable table = storedTable();
    ASSERT_EQ(table.size(), kDefaults.size());
    for (const ExpectedHotKey &expected : kDefaults) {
        const KLHotKeyRecord record = table.record(expected.action);
        EXPECT_EQ(record.shortCut(), expected.keyCode) << expected.action.toStdString();
        EXPECT_EQ(record.modifier(), expected.modifier) << expected.action.toStdString();
        EXPECT_EQ(record.shortcutString(), expected.shown) << expected.action.toStdString();
        EXPECT_EQ(record.hotKeyControlState(), QStringLiteral("Register"));
        EXPECT_EQ(record.hotkeyEnabledState(), QStringLiteral("YES"));
        // Only stop recording carries a character, and it is an empty one; the others have none at
        // all, which the optional keeps apart from empty.
        EXPECT_EQ(record.shortcutCharacter(),
                  expected.action == Actions::kStopVideoRecording ? std::optional<QString>(QString()) : std::nullopt);
    }
    EXPECT_EQ(registration.value(QStringLiteral("EnableAssistiveDeviceState")), QVariant(qint64(0)));
    // The defaults went into the store itself, so they are not offered as registration values as
    // well.
    EXPECT_FALSE(registration.contains(KLHotKeyTable::kHotKeysValuesKey));
}

TEST(KLHotKeyDefaults, AStoredTableLackingAnActionIsCompleted)
{
    // A table of an earlier version without floating panels, and one user change.
    KLHotKeyTable stored = KLDefaultHotKeys::defaultTable();
    // The changed record differs from its default in combination and in enabled state, so the
    // comparison further down shows that completing the table overwrites neither.
    KLHotKeyRecord menu = stored.record(Actions::kMenuCapture);
    menu.setCombination(QStringLiteral("Alt+Ctrl+9"), 25, 0x180000);
    menu.setHotkeyEnabledState(QStringLiteral("NO"));
    stored.setRecord(Actions::kMenuCapture, menu);
    QVariantMap records = stored.records();
    records.remove(Actions::kCaptureFloatingPanels);
    KLUserDefaults::setObject(records, KLHotKeyTable::kHotKeysValuesKey);

    const QVariantMap registration = startUp();
    const KLHotKeyTable table = storedTable();
    EXPECT_EQ(table.size(), 13);
    EXPECT_EQ(table.record(Actions::kCaptureFloatingPanels),
              KLDefaultHotKeys::defaultRecord(Actions::kCaptureFloatingPanels));
    EXPECT_EQ(table.record(Actions::kMenuCapture), menu);
    EXPECT_FALSE(registration.contains(KLHotKeyTable::kHotKeysValuesKey));
}

TEST(KLHotKeyDefaults, ATableAsLargeAsTheDefaultsIsCompletedByActionName)
{
    // One default is taken out and one unknown action put in, so the count is still thirteen; an
    // update that compared only sizes would take this table for complete.
    QVariantMap records = KLDefaultHotKeys::defaultTable().records();
    records.remove(Actions::kPauseVideoRecording);
    records.insert(QStringLiteral("Action of an old version"), QVariantMap {});
    KLUserDefaults::setObject(records, KLHotKeyTable::kHotKeysValuesKey);

    startUp();
    const KLHotKeyTable table = storedTable();
    EXPECT_EQ(
        table.record(Actions::kPauseVideoRecording), KLDefaultHotKeys::defaultRecord(Actions::kPauseVideoRecording));
    // Completing adds records but does not clear out a name it has no default for.
    EXPECT_TRUE(table.contains(QStringLiteral("Action of an old version")));
}

TEST(KLHotKeyDefaults, ACompleteStoredTableStaysAndTheDefaultsAreRegisteredBelowIt)
{
    KLHotKeyTable stored = KLDefaultHotKeys::defaultTable();
    KLHotKeyRecord cleared = stored.record(Actions::kShowKelvano);
    // Unsetting keeps the record in the table, so all thirteen actions are present and nothing has
    // to be added; the cleared key must not return to its default.
    cleared.unset();
    stored.setRecord(Actions::kShowKelvano, cleared);
    KLUserDefaults::setObject(stored.toVariant(), KLHotKeyTable::kHotKeysValuesKey);

    const QVariantMap registration = startUp();
    EXPECT_EQ(storedTable(), stored);
    // With nothing to complete, the defaults go into the registration map, in contrast to the
    // first start and to a completed table.
    EXPECT_EQ(registration.value(KLHotKeyTable::kHotKeysValuesKey), KLDefaultHotKeys::defaultTable().toVariant());
}

TEST(KLHotKeyDefaults, AStoredTableWrittenWithModifierGlyphsIsShownInKeyNames)
{
    // What an earlier build stored after moving the capture keys: ⌃⌘3 is
    // the hot key Super+Ctrl+3, and shows as such in every program.
    KLHotKeyTable stored = KLDefaultHotKeys::defaultTable();
    KLHotKeyRecord fullscreen = stored.record(Actions::kFullscreenCapture);
    fullscreen.setCombination(QStringLiteral("⌃⌘3"), 20, 0x140000);
    fullscreen.setHotKeyControlState(QStringLiteral("Unregister"));
    stored.setRecord(Actions::kFullscreenCapture, fullscreen);
    KLHotKeyRecord menu = stored.record(Actions::kMenuCapture);
    menu.unset();
    stored.setRecord(Actions::kMenuCapture, menu);
    KLUserDefaults::setObject(stored.toVariant(), KLHotKeyTable::kHotKeysValuesKey);

    startUp();
    KLHotKeyTable expected = stored;
    // Only the text may change: key code 20, mask 0x140000 and the Unregister state are as stored,
    // and the unset menu record keeps its ---.
    fullscreen.setCombination(QStringLiteral("Super+Ctrl+3"), 20, 0x140000);
    expected.setRecord(Actions::kFullscreenCapture, fullscreen);
    EXPECT_EQ(storedTable(), expected);
}

TEST(KLHotKeyDefaults, TheEarlierStorageIsCompletedAndMigrated)
{
    // Earlier versions kept six hot keys as shown text (modifier glyphs) and
    // key code. This user
    // had moved full-screen capture to Shift+Ctrl+8, cleared menu capture, lost the key
    // code of selection capture, and given Shift+Ctrl+Esc, the new stop-recording
    // default, to floating panels; the timed capture is missing altogether.
    KLUserDefaults::setObject(
        QVariantMap { { Actions::kFullscreenCapture, QStringLiteral("⇧⌘8") },
                      { Actions::kSelectionCapture, QStringLiteral("⇧⌘4") },
                      { Actions::kObjectCapture, QStringLiteral("⇧⌘5") },
                      { Actions::kMenuCapture, QStringLiteral("---") },
                      { Actions::kCaptureFloatingPanels, QStringLiteral("⇧⌘Esc") } },
        KLDefaultHotKeys::kShortcutKeyValuesKey);
    KLUserDefaults::setObject(
        QVariantMap { { Actions::kFullscreenCapture, qint64(28) }, { Actions::kObjectCapture, qint64(23) }, { Actions::kMenuCapture, qint64(-1) }, { Actions::kCaptureFloatingPanels, qint64(53) } },
        KLDefaultHotKeys::kVirtualCodeValuesKey);

    startUp();
    const KLHotKeyTable table = storedTable();
    ASSERT_EQ(table.size(), 13);
    const KLHotKeyRecord fullscreen = table.record(Actions::kFullscreenCapture);
    EXPECT_EQ(fullscreen.shortCut(), 28);
    EXPECT_EQ(fullscreen.modifier(), 0x120000u);
    EXPECT_EQ(fullscreen.shortcutString(), QStringLiteral("Shift+Ctrl+8"));
    // The window capture keeps its key with the new modifiers, and shows them.
    const KLHotKeyRecord object = table.record(Actions::kObjectCapture);
    // Stored as Shift and Ctrl with 5; the result has the mask of the current default, 0x140000,
    // and a text made to match it, not the old one.
    EXPECT_EQ(object.shortCut(), 23);
    EXPECT_EQ(object.modifier(), 0x140000u);
    EXPECT_EQ(object.shortcutString(), QStringLiteral("Super+Ctrl+5"));
    expectUnset(table.record(Actions::kMenuCapture), Actions::kMenuCapture);
    // No key code is no hot key, never the key with code 0 (A).
    expectUnset(table.record(Actions::kSelectionCapture), Actions::kSelectionCapture);
    // Its default, key 53 with Shift+Ctrl, is already held by floating panels in the old storage,
    // so the new action gives way and starts unset.
    expectUnset(table.record(Actions::kStopVideoRecording), Actions::kStopVideoRecording);
    EXPECT_EQ(
        table.record(Actions::kPauseVideoRecording), KLDefaultHotKeys::defaultRecord(Actions::kPauseVideoRecording));
    // The missing timed capture was added to the earlier storage with its earlier default.
    EXPECT_EQ(table.record(Actions::kTimedFullscreenCapture).shortCut(), 17);
    // Both old maps are filled in, not just the new table: the code goes into one and the shown
    // text into the other, under the same action name.
    EXPECT_EQ(KLUserDefaults::objectForKey(KLDefaultHotKeys::kVirtualCodeValuesKey)
                  .toMap()
                  .value(Actions::kTimedFullscreenCapture),
              QVariant(qint64(17)));
    EXPECT_EQ(KLUserDefaults::objectForKey(KLDefaultHotKeys::kShortcutKeyValuesKey)
                  .toMap()
                  .value(Actions::kTimedFullscreenCapture),
              QVariant(QStringLiteral("Super+Ctrl+T")));
}

TEST(KLHotKeyDefaults, TheEarlierStorageIsIgnoredOnceATableExists)
{
    KLUserDefaults::setObject(QVariantMap { { Actions::kFullscreenCapture, QStringLiteral("⇧⌘8") } },
                              KLDefaultHotKeys::kShortcutKeyValuesKey);
    KLUserDefaults::setObject(
        QVariantMap { { Actions::kFullscreenCapture, qint64(28) } }, KLDefaultHotKeys::kVirtualCodeValuesKey);
    // With a table in the store, the old entry for Shift+Ctrl+8 must count for nothing, although
    // it differs from the default.
    KLDefaultHotKeys::defaultTable().store();

    EXPECT_EQ(
        KLHotKeyTable(KLUserPreferences::fillDefaultHotKeysAndReturnDictionary()), KLDefaultHotKeys::defaultTable());
    KLUserPreferences::checkWhetherAllValuesExistsInPlistofPreviousVersion();
    EXPECT_EQ(KLUserDefaults::objectForKey(KLDefaultHotKeys::kShortcutKeyValuesKey).toMap().size(), 1);
}

TEST(KLHotKeyDefaults, ModifierNamesKeepTheirOrder)
{
    // The names come in a fixed order that is not the order of the bits: 0x1E0000 has all four set
    // and gives Super, Alt, Shift, Ctrl, though Shift is the lowest bit.
    const std::pair<quint32, QString> cases[] = {
        { 0x1E0000, QStringLiteral("Super+Alt+Shift+Ctrl+") }, { 0, QString() }, { 0x120000, QStringLiteral("Shift+Ctrl+") }, { 0x140000, QStringLiteral("Super+Ctrl+") }, { 0x60000, QStringLiteral("Super+Shift+") }, { 0x180000, QStringLiteral("Alt+Ctrl+") }, { 0x810000 | 0x100000, QStringLiteral("Ctrl+") }, // function and caps lock add nothing
    };
    for (const auto &[modifiers, names] : cases)
        EXPECT_EQ(KLUserPreferences::stringOfModifiers(modifiers), names) << std::hex << modifiers;
}

TEST(KLHotKeyDefaults, MenuCaptureIsSetUnlessItsHotKeyIsUnset)
{
    EXPECT_TRUE(KLUserPreferences::checkIfMenuPreferenceIsSet());
    KLHotKeyTable table = KLDefaultHotKeys::defaultTable();
    table.store();
    EXPECT_TRUE(KLUserPreferences::checkIfMenuPreferenceIsSet());
    KLHotKeyRecord menu = table.record(Actions::kMenuCapture);
    menu.unset();
    // The record was changed in a local variable, so it has to be put back and the table stored
    // before the check can see it.
    table.setRecord(Actions::kMenuCapture, menu);
    table.store();
    EXPECT_FALSE(KLUserPreferences::checkIfMenuPreferenceIsSet());
}

TEST(KLHotKeyActions, RowsOfTheShortcutTableNameTheirActions)
{
    // Row numbers follow an order of their own: floating panels are row 6 here but stand at index
    // 12 in listOrder().
    EXPECT_EQ(KLHotKeyActions::mapKeys(6, true), Actions::kCaptureFloatingPanels);
    EXPECT_EQ(KLHotKeyActions::mapKeys(10, true), Actions::kOpenCurrentURL);
    EXPECT_EQ(KLHotKeyActions::mapKeys(12, true), Actions::kPauseVideoRecording);
    EXPECT_EQ(KLHotKeyActions::mapKeys(13, true), std::nullopt);
    // With false the table is one row shorter: row 10 is stop recording instead of
    // kOpenCurrentURL, and the last row is 11 instead of 12.
    EXPECT_EQ(KLHotKeyActions::mapKeys(10, false), Actions::kStopVideoRecording);
    EXPECT_EQ(KLHotKeyActions::mapKeys(11, false), Actions::kPauseVideoRecording);
    EXPECT_EQ(KLHotKeyActions::mapKeys(12, false), std::nullopt);
    EXPECT_EQ(KLHotKeyActions::mapKeys(-1, true), std::nullopt);
    EXPECT_EQ(KLHotKeyActions::listOrder().at(12), Actions::kCaptureFloatingPanels);
}
