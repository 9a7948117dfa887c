/*
 * Checks the conversion of stored hot-key records into key equivalents, from there into Qt
 * shortcuts, and the naming of single characters. Records come from record() and sit in a map
 * under the action name, which is the key the lookup uses. The cases cover shifted characters,
 * keypad keys, function keys, a missing character and malformed records.
 */
#include "shared/utilities/KLKeyEquivalents.h"

#include "HotKeyRecords.h"

#include <gtest/gtest.h>

namespace {

using hotkeytests::record;

const QString kAction = QStringLiteral("Selection Capture");

TEST(KeyEquivalents, ShiftedCharactersNameTheirUnshiftedKey)
{
    const quint32 commandShift = kCommandKeyMask | kShiftKeyMask;
    // The result names the key without Shift, "1", and keeps the typed '!' as a separate value.
    // The extra 0x100 bit in the stored modifier must be dropped, since the expected mask holds
    // only Command and Shift.
    const QVariantMap bang { { kAction,
                               record(QStringLiteral("Shift+Ctrl+1"), commandShift | 0x100, 18, QStringLiteral("!")) } };
    EXPECT_EQ(keyEquivalentFromHotKeys(kAction, bang), (KLKeyEquivalent { QStringLiteral("1"), commandShift, u'!' }));

    const QVariantMap star { { kAction, record(QStringLiteral("Ctrl+*"), kCommandKeyMask, 28, QStringLiteral("*")) } };
    EXPECT_EQ(keyEquivalentFromHotKeys(kAction, star)->keyEquivalent, QStringLiteral("8"));
    // The same character with another key code stays "*". The code, not the character, decides
    // whether it is traced back to "8".
    const QVariantMap keypadStar { { kAction,
                                     record(QStringLiteral("Ctrl+*"), kCommandKeyMask, 67, QStringLiteral("*")) } };
    EXPECT_EQ(keyEquivalentFromHotKeys(kAction, keypadStar)->keyEquivalent, QStringLiteral("*"));
}

TEST(KeyEquivalents, FunctionKeyWithoutModifiersGetsFunctionFlag)
{
    // F1 is 0xF704 in this range, so F5 is four further on, 0xF708.
    const QString f5 = QString(QChar(0xF708));
    const QVariantMap keys { { kAction, record(QStringLiteral("F5"), 0, 96, f5) } };
    const auto equivalent = keyEquivalentFromHotKeys(kAction, keys);
    ASSERT_TRUE(equivalent);
    EXPECT_EQ(equivalent->keyEquivalent, f5);
    // The record stores no modifier at all; the function flag is added during conversion.
    EXPECT_EQ(equivalent->modifierMask, kFunctionKeyMask);
    EXPECT_EQ(shortcutForKeyEquivalent(*equivalent), QKeySequence(Qt::Key_F5));
}

TEST(KeyEquivalents, CharacterFallsBackToLastOfShortcutString)
{
    // With no character in the record, the last letter of "Alt+Ctrl+K" is taken and lowercased to
    // "k". Command then becomes Qt::CTRL and Alternate becomes Qt::ALT.
    const QVariantMap keys { { kAction, record(QStringLiteral("Alt+Ctrl+K"), kAlternateKeyMask | kCommandKeyMask, 40) } };
    const auto equivalent = keyEquivalentFromHotKeys(kAction, keys);
    EXPECT_EQ(equivalent->keyEquivalent, QStringLiteral("k"));
    EXPECT_EQ(shortcutForKeyEquivalent(*equivalent), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
}

TEST(KeyEquivalents, BadRecordValuesGiveNoEquivalent)
{
    // One record has a modifier that is not a number and the other is not a map; both must compare
    // equal to a default equivalent.
    const QVariantMap keys { { kAction, QVariantMap { { QStringLiteral("Modifier"), QStringLiteral("junk") } } },
                             { QStringLiteral("Other"), QStringLiteral("not a record") } };
    EXPECT_EQ(keyEquivalentFromHotKeys(kAction, keys), KLKeyEquivalent {});
    EXPECT_EQ(keyEquivalentFromHotKeys(QStringLiteral("Other"), keys), KLKeyEquivalent {});
}

TEST(KeyNames, SpecialKeysAndNames)
{
    EXPECT_TRUE(strForChar(u' '));
    EXPECT_TRUE(strForChar(27));
    EXPECT_TRUE(strForChar(0xF747));
    EXPECT_FALSE(strForChar(u'a'));
    // Not every code in the 0xF700 range counts: this one is refused although it has a name below.
    EXPECT_FALSE(strForChar(0xF700));

    EXPECT_EQ(stringForCharacter(0, 27), QStringLiteral("Esc"));
    EXPECT_EQ(stringForCharacter(0, 0xF700), QString(QChar(0x2191)));
    EXPECT_EQ(stringForCharacter(0, 0xF704), QStringLiteral("NSF1FunctionKey"));
    // 0xF716 is 0xF704 + 18, hence F19, the last with the long form of name; the next code
    // switches to the short "F20".
    EXPECT_EQ(stringForCharacter(0, 0xF716), QStringLiteral("NSF19FunctionKey"));
    EXPECT_EQ(stringForCharacter(0, 0xF717), QStringLiteral("F20"));
    EXPECT_EQ(stringForCharacter(0, 0xF727), QStringLiteral("Ins"));
    EXPECT_EQ(stringForCharacter(0, 0xF72C), QStringLiteral("PgUp"));
    EXPECT_EQ(stringForCharacter(0, 0xF747), QStringLiteral("ModeSwitch"));
    // Shifted characters are named by their unshifted key, and capitals by the small letter.
    EXPECT_EQ(stringForCharacter(0, u'~'), QStringLiteral("`"));
    EXPECT_EQ(stringForCharacter(0, u'Q'), QStringLiteral("q"));
}

} // namespace
