#include "shared/defaults/KLKeyNames.h"
#include "shared/defaults/KLSymbolicHotkeysValidator.h"

#include "platform/system/KeyTranslation.h"

#include <gtest/gtest.h>

using platform::KeyTranslation;

namespace {

constexpr quint32 kShift = KeyTranslation::kShiftKeyMask;
constexpr quint32 kControl = KeyTranslation::kControlKeyMask;
constexpr quint32 kOption = KeyTranslation::kAlternateKeyMask;
constexpr quint32 kCommand = KeyTranslation::kCommandKeyMask;
constexpr quint32 kCapsLock = 0x010000;
constexpr quint32 kFunction = 0x800000;

} // namespace

TEST(KLKeyNames, ShortcutTextsOfRecordedKeys)
{
    const struct
    {
        quint16 keyCode;
        char16_t character;
        quint32 flags;
        QString text;
    } cases[] = {
        { 20, u'#', kCommand | kShift, QStringLiteral("Shift+Ctrl+3") }, // command-shift-3 types #
        { 21, u'$', kControl | kCommand | kShift, QStringLiteral("Super+Shift+Ctrl+4") },
        { 49, u' ', kOption | kCommand, QStringLiteral("Alt+Ctrl+Space") },
        { 96, 0xF708, 0, QStringLiteral("F5") },
        { 53, 0x1B, kCommand, QStringLiteral("Ctrl+Esc") },
        { 0, u'a', kCommand | kCapsLock | kFunction, QStringLiteral("Ctrl+A") }, // caps lock and fn add nothing
        { 28, u'*', kShift, QStringLiteral("Shift+8") },                         // shift-8
        { 67, u'*', 0, QStringLiteral("*") },                                    // the keypad's *
        { 24, u'+', kShift, QStringLiteral("Shift++") },
        { 27, u'_', kShift, QStringLiteral("Shift+-") },
        { 50, u'~', kShift, QStringLiteral("Shift+`") },
        { 44, u'?', kShift, QStringLiteral("Shift+?") },
        { 87, u'5', 0, QStringLiteral("5") },               // keypad 5 names like the main 5
        { 0, 0x0434, kControl, QStringLiteral("Super+Д") }, // Cyrillic д
        { 0, 0x00E9, kOption, QStringLiteral("Alt+É") },
        { 0, u'a', kShift | kCommand | kOption | kControl, QStringLiteral("Super+Alt+Shift+Ctrl+A") },
        { 36, 0x0D, 0, QStringLiteral("↩") },
        { 76, 0x03, 0, QStringLiteral("↵") },
        { 48, 0x09, 0, QStringLiteral("⇥") },
        { 51, 0x7F, 0, QStringLiteral("Del") },
        { 117, 0xF728, 0, QStringLiteral("Delete") },
        { 126, 0xF700, 0, QStringLiteral("↑") },
        { 123, 0xF702, 0, QStringLiteral("←") },
        { 115, 0xF729, 0, QStringLiteral("↖") },
        { 114, 0xF727, 0, QStringLiteral("Ins") },
        { 116, 0xF72C, 0, QStringLiteral("PgUp") },
        { 0, 0xF726, 0, QStringLiteral("F35") },
        { 0, 0xF73E, 0, QStringLiteral("⌦") },
        { 0, 0xF747, 0, QStringLiteral("ModeSwitch") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(stringForKeyCodeAndModifierFlags(c.keyCode, c.character, c.flags), c.text) << c.text.toStdString();
}

TEST(KLKeyNames, NamesOfKeyEventsThroughTheKeyTranslation)
{
    // What the shortcut editor does with a Qt key event: the stored key code,
    // the stored character of a special key (else the text it types), the stored modifiers.
    const struct
    {
        QKeyCombination key;
        char16_t typed; // what the event's text starts with
        QString text;
    } cases[] = {
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_NumberSign), u'#', QStringLiteral("Shift+Ctrl+3") },
        { QKeyCombination(Qt::MetaModifier | Qt::ControlModifier, Qt::Key_T), u't', QStringLiteral("Super+Ctrl+T") },
        { QKeyCombination(Qt::NoModifier, Qt::Key_F5), 0, QStringLiteral("F5") },
        { QKeyCombination(Qt::AltModifier, Qt::Key_Insert), 0, QStringLiteral("Alt+Ins") },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Escape), 0x1B, QStringLiteral("Ctrl+Esc") },
        { QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Asterisk), u'*', QStringLiteral("Shift+*") },
    };
    for (const auto &c : cases) {
        const std::optional<int> keyCode = KeyTranslation::keyCodeForQtKey(c.key);
        ASSERT_TRUE(keyCode.has_value()) << c.text.toStdString();
        const char16_t character = KeyTranslation::characterForQtKey(c.key.key()).value_or(c.typed);
        const quint32 flags = KeyTranslation::modifierMaskForQtModifiers(c.key.keyboardModifiers());
        EXPECT_EQ(stringForKeyCodeAndModifierFlags(quint16(*keyCode), character, flags), c.text)
            << c.text.toStdString();
    }
}

TEST(KLKeyNames, ModifierTextsInTheirTwoOrders)
{
    EXPECT_EQ(stringForModifiers(kShift | kOption), QStringLiteral("Alt+Shift+"));
    EXPECT_EQ(stringRepresentationForModifier(kShift | kOption), QStringLiteral("Shift+Alt+"));
    EXPECT_EQ(stringRepresentationForModifier(kShift | kOption | kControl | kCommand), QStringLiteral("Super+Shift+Alt+Ctrl+"));
    EXPECT_EQ(stringForModifiers(0), QString());
}

TEST(KLKeyNames, TextsWrittenWithGlyphsOrNamesReadAsKeyNames)
{
    const struct
    {
        QString stored;
        QString inKeyNames;
        QString keyPart;
    } cases[] = {
        { QStringLiteral("⇧⌘3"), QStringLiteral("Shift+Ctrl+3"), QStringLiteral("3") },
        { QStringLiteral("⌘⌃3"), QStringLiteral("Super+Ctrl+3"), QStringLiteral("3") }, // glyphs out of order
        { QStringLiteral("Shift+Ctrl+3"), QStringLiteral("Shift+Ctrl+3"), QStringLiteral("3") },
        { QStringLiteral("Ctrl+Super+3"), QStringLiteral("Super+Ctrl+3"), QStringLiteral("3") },
        { QStringLiteral("Shift++"), QStringLiteral("Shift++"), QStringLiteral("+") },
        { QStringLiteral("⇧+"), QStringLiteral("Shift++"), QStringLiteral("+") },
        { QStringLiteral("Alt+Shift+Space"), QStringLiteral("Alt+Shift+Space"), QStringLiteral("Space") },
        { QStringLiteral("F5"), QStringLiteral("F5"), QStringLiteral("F5") },
        { QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---") },
        // A modifier's name with nothing after it is the key's own text.
        { QStringLiteral("Ctrl+"), QStringLiteral("Ctrl+"), QStringLiteral("Ctrl+") },
        { QStringLiteral("⌘"), QStringLiteral("⌘"), QStringLiteral("⌘") },
        { QStringLiteral("Superman"), QStringLiteral("Superman"), QStringLiteral("Superman") },
        { QString(), QString(), QString() },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(shortcutStringInKeyNames(c.stored), c.inKeyNames) << c.stored.toStdString();
        EXPECT_EQ(keyPartOfShortcutString(c.stored), c.keyPart) << c.stored.toStdString();
    }
}

TEST(KLKeyNames, OnlyF1ToF19MayBeHotKeysWithoutModifiers)
{
    EXPECT_EQ(strForCharself(0, 0xF704), QStringLiteral("F1"));
    EXPECT_EQ(strForCharself(80, 0xF716), QStringLiteral("F19"));
    EXPECT_EQ(strForCharself(90, 0xF717), std::nullopt); // F20
    EXPECT_EQ(strForCharself(0, u'a'), std::nullopt);
    EXPECT_EQ(C2S(u'x'), QStringLiteral("x"));
}

TEST(KLSymbolicHotkeysValidator, KeyCodesNameTheirKeys)
{
    const std::pair<int, const char *> cases[] = {
        { 0, "A" },
        { 31, "O" },
        { 10, " " },
        { 127, " " },
        { -1, " " },
        { 66, " " },
        { 18, "1" },
        { 22, "6" },
        { 23, "5" },
        { 36, "Return" },
        { 39, "'" },
        { 42, "\\" },
        { 50, "`" },
        { 51, "Delete" },
        { 117, "Delete" },
        { 52, "Enter" },
        { 76, "Enter" },
        { 53, "Esc" },
        { 64, "F17" },
        { 71, "Clear" },
        { 90, "F20" },
        { 92, "9" },
        { 96, "F5" },
        { 113, "F15" },
        { 114, "Help" },
        { 122, "F1" },
        { 126, "Up" },
    };
    for (const auto &[keyCode, name] : cases) {
        EXPECT_STREQ(KLSymbolicHotkeysValidator::keyStringForKeyCode(keyCode), name) << keyCode;
        EXPECT_EQ(KLSymbolicHotkeysValidator::getShortcutKeyStringForKeycode(keyCode), QString::fromLatin1(name));
    }
}
