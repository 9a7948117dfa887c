/*
 * Checks the tables that tie stored key codes, modifier masks and characters to Qt keys and X11
 * keysyms. One sweep over the whole code range proves that the directions agree with each other,
 * and fixed tables then pin single values, since two directions could agree and both be wrong.
 * Lookups without an answer give an empty optional, while modifier masks simply lose the bits they
 * do not know. Some mappings are many to one, and those are tested in one direction only.
 */
#include "platform/system/KeyTranslation.h"

#include <gtest/gtest.h>

#include <set>

using platform::KeyTranslation;

namespace {

// The key codes of the ANSI keyboard that name no key.
const std::set<int> kUnnamedCodes
    = { 10, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 66, 68, 70, 72, 73, 74, 77, 93, 94, 95, 102, 104, 108, 110, 112 };
// This code shares its Qt key and keysym with code 76, the keypad's Enter. The way back gives 76,
// so 52 cannot round trip.
constexpr int kSpaceBarEnterCode = 52;

} // namespace

TEST(KeyTranslation, EveryNamedKeyCodeRoundTripsThroughQtAndX11)
{
    // Covers 0 to 126, both included. A code has to be either in kUnnamedCodes or named in both
    // systems, so naming a new key means taking its code out of the set.
    for (int code = 0; code <= 126; ++code) {
        const auto qtKey = KeyTranslation::qtKeyForKeyCode(code);
        const auto keysym = KeyTranslation::keysymForKeyCode(code);
        if (kUnnamedCodes.count(code)) {
            EXPECT_FALSE(qtKey.has_value()) << code;
            EXPECT_FALSE(keysym.has_value()) << code;
            continue;
        }
        // These must stop the test, as the optionals are dereferenced below.
        ASSERT_TRUE(qtKey.has_value()) << code;
        ASSERT_TRUE(keysym.has_value()) << code;
        if (code == kSpaceBarEnterCode)
            continue;
        // An empty optional never equals a number, so a missing way back fails here as well.
        EXPECT_EQ(KeyTranslation::keyCodeForQtKey(*qtKey), code) << code;
        EXPECT_EQ(KeyTranslation::keyCodeForKeysym(*keysym), code) << code;
    }
}

TEST(KeyTranslation, StoredCodesGiveTheirQtKeysAndKeysyms)
{
    // The Qt key carries the keypad flag because Qt uses the same key value for both places: code
    // 23 is Key_5 alone and code 87 is Key_5 with KeypadModifier. Letters have their lower-case
    // keysym, so A is 0x61.
    const struct
    {
        int code;
        QKeyCombination qtKey;
        quint32 keysym;
    } cases[] = {
        { 0, Qt::Key_A, 0x61 },
        { 18, Qt::Key_1, 0x31 }, // the defaults: ⇧⌘1, ⇧⌘3, ⌃⌘T, ⇧⌘4, ⌃⌘5, ⇧⌘M
        { 20, Qt::Key_3, 0x33 },
        { 17, Qt::Key_T, 0x74 },
        { 21, Qt::Key_4, 0x34 },
        { 23, Qt::Key_5, 0x35 },
        { 46, Qt::Key_M, 0x6d },
        { 13, Qt::Key_W, 0x77 },
        { 53, Qt::Key_Escape, 0xff1b },
        { 35, Qt::Key_P, 0x70 },
        { 26, Qt::Key_7, 0x37 },
        { 28, Qt::Key_8, 0x38 },
        { 50, Qt::Key_QuoteLeft, 0x60 },
        { 36, Qt::Key_Return, 0xff0d },
        { 48, Qt::Key_Tab, 0xff09 },
        { 49, Qt::Key_Space, 0x20 },
        { 51, Qt::Key_Backspace, 0xff08 },
        { 117, Qt::Key_Delete, 0xffff },
        { 114, Qt::Key_Insert, 0xff63 }, // PC keyboards have Insert where the Help key was
        { 116, Qt::Key_PageUp, 0xff55 },
        { 121, Qt::Key_PageDown, 0xff56 },
        { 122, Qt::Key_F1, 0xffbe },
        { 99, Qt::Key_F3, 0xffc0 },
        { 90, Qt::Key_F20, 0xffd1 },
        { 126, Qt::Key_Up, 0xff52 },
        { 123, Qt::Key_Left, 0xff51 },
        { 76, QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), 0xff8d },
        { 52, QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), 0xff8d },
        { 87, QKeyCombination(Qt::KeypadModifier, Qt::Key_5), 0xffb5 },
        { 67, QKeyCombination(Qt::KeypadModifier, Qt::Key_Asterisk), 0xffaa },
        { 71, QKeyCombination(Qt::KeypadModifier, Qt::Key_Clear), 0xff0b },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KeyTranslation::qtKeyForKeyCode(c.code), c.qtKey) << c.code;
        EXPECT_EQ(KeyTranslation::keysymForKeyCode(c.code), c.keysym) << c.code;
    }
}

TEST(KeyTranslation, QtKeysOfKeyEventsFindTheirKey)
{
    // The keypad flag decides only where a key exists in both places: Key_Asterisk gives 28
    // without it and 67 with it. Home and Insert give 115 and 114 although the flag is set.
    const struct
    {
        QKeyCombination qtKey;
        int code;
    } cases[] = {
        { Qt::Key_5, 23 },
        { QKeyCombination(Qt::KeypadModifier, Qt::Key_5), 87 },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_3), 20 }, // other modifiers do not count
        { Qt::Key_NumberSign, 20 },                                                  // shift-3 on the US layout
        { Qt::Key_Asterisk, 28 },
        { QKeyCombination(Qt::KeypadModifier, Qt::Key_Asterisk), 67 },
        { Qt::Key_Plus, 24 },
        { QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), 69 },
        { Qt::Key_Underscore, 27 },
        { Qt::Key_AsciiTilde, 50 },
        { Qt::Key_Backtab, 48 },
        { Qt::Key_Enter, 76 },                                      // Enter exists only on the keypad
        { QKeyCombination(Qt::KeypadModifier, Qt::Key_Home), 115 }, // keypad 7 with numeric lock off
        { Qt::Key_Help, 114 },
        { QKeyCombination(Qt::KeypadModifier, Qt::Key_Insert), 114 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyTranslation::keyCodeForQtKey(c.qtKey), c.code) << c.qtKey.toCombined();
}

TEST(KeyTranslation, KeysymsOfEventsFindTheirKey)
{
    // Events may carry the shifted or the keypad form of a keysym. 0x41 (A) has to give code 0
    // just as 0x61 (a) does, and 0x23 gives 20, the key of the digit 3.
    const std::pair<quint32, int> cases[] = {
        { 0x41, 0 },     // A
        { 0x54, 17 },    // T
        { 0x23, 20 },    // numbersign
        { 0x2a, 28 },    // asterisk
        { 0xffaa, 67 },  // KP_Multiply
        { 0x2b, 24 },    // plus
        { 0x7e, 50 },    // asciitilde
        { 0xfe20, 48 },  // ISO_Left_Tab
        { 0xff95, 115 }, // KP_Home
        { 0xff9f, 117 }, // KP_Delete
        { 0xff6a, 114 }, // Help
        { 0xff9e, 114 }, // KP_Insert
    };
    for (const auto &[keysym, code] : cases)
        EXPECT_EQ(KeyTranslation::keyCodeForKeysym(keysym), code) << std::hex << keysym;
}

TEST(KeyTranslation, UnknownValuesGiveNothing)
{
    // Codes on both sides of the range, and ones that do not fit 16 bits: 0x10000 cut down to 16
    // bits would be 0, the A key.
    for (const int code : { -1, 10, 127, 200, 0xFFFF, 0x10000, -32768 }) {
        EXPECT_FALSE(KeyTranslation::qtKeyForKeyCode(code).has_value()) << code;
        EXPECT_FALSE(KeyTranslation::keysymForKeyCode(code).has_value()) << code;
    }
    // F21 comes right after F20, the last function key with a code in the table above.
    for (const Qt::Key key : { Qt::Key_unknown, Qt::Key_F21, Qt::Key_Print, Qt::Key_Eacute, Qt::Key(0) })
        EXPECT_FALSE(KeyTranslation::keyCodeForQtKey(key).has_value()) << key;
    // 0xffd2 is F21, one past F20's 0xffd1; 0xff61 is Print, 0xe9 is é, and 0x1000414 is a keysym
    // in the Unicode range.
    for (const quint32 keysym : { 0u, 0xffd2u, 0xff61u, 0xe9u, 0x1000414u, 0xffffffffu })
        EXPECT_FALSE(KeyTranslation::keyCodeForKeysym(keysym).has_value()) << std::hex << keysym;
}

TEST(KeyTranslation, ModifierMasksMapBitByBit)
{
    // Command pairs with Qt's ControlModifier and X11's Control (0x04), while the stored control
    // key pairs with MetaModifier and Mod4 (0x40). Combined masks are plain sums of bits: 0x120000
    // is command 0x100000 plus shift 0x20000, which gives 0x04 + 0x01 = 0x05 in X11.
    const struct
    {
        quint32 stored;
        Qt::KeyboardModifiers qt;
        quint16 x11;
    } cases[] = {
        { 0, Qt::NoModifier, 0 },
        { KeyTranslation::kCommandKeyMask, Qt::ControlModifier, 0x04 },
        { KeyTranslation::kAlternateKeyMask, Qt::AltModifier, 0x08 },
        { KeyTranslation::kControlKeyMask, Qt::MetaModifier, 0x40 },
        { KeyTranslation::kShiftKeyMask, Qt::ShiftModifier, 0x01 },
        { 0x120000, Qt::ShiftModifier | Qt::ControlModifier, 0x05 }, // ⇧⌘
        { 0x140000, Qt::MetaModifier | Qt::ControlModifier, 0x44 },  // ⌃⌘
        { 0x060000, Qt::MetaModifier | Qt::ShiftModifier, 0x41 },    // ⌃⇧
        { 0x180000, Qt::AltModifier | Qt::ControlModifier, 0x0c },   // ⌥⌘
        { KeyTranslation::kHotKeyModifierMask,
          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, 0x4d },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KeyTranslation::qtModifiersForModifierMask(c.stored), c.qt) << std::hex << c.stored;
        EXPECT_EQ(KeyTranslation::x11ModifiersForModifierMask(c.stored), c.x11) << std::hex << c.stored;
        // The way back is exact because each row holds hot key modifiers only; other bits would be
        // lost.
        EXPECT_EQ(KeyTranslation::modifierMaskForQtModifiers(c.qt), c.stored) << std::hex << c.stored;
        EXPECT_EQ(KeyTranslation::modifierMaskForX11Modifiers(c.x11), c.stored) << std::hex << c.stored;
    }
}

TEST(KeyTranslation, ModifierBitsOutsideTheHotKeyMaskAreDropped)
{
    // Caps lock, function and numeric-pad flags beside command.
    EXPECT_EQ(
        KeyTranslation::qtModifiersForModifierMask(0x010000 | 0x800000 | 0x200000 | 0x100000), Qt::ControlModifier);
    // 0xFFE1FFFF is every bit except the four of the hot key mask (0x1E0000), so nothing may
    // remain.
    EXPECT_EQ(KeyTranslation::x11ModifiersForModifierMask(0xFFE1FFFF), 0);
    EXPECT_EQ(
        KeyTranslation::modifierMaskForQtModifiers(Qt::KeypadModifier | Qt::GroupSwitchModifier | Qt::AltModifier),
        KeyTranslation::kAlternateKeyMask);
    // Lock (caps), Mod2 (numeric lock) and a mouse button beside Control.
    EXPECT_EQ(KeyTranslation::modifierMaskForX11Modifiers(0x02 | 0x10 | 0x100 | 0x04), KeyTranslation::kCommandKeyMask);
}

TEST(KeyTranslation, SpecialKeysHaveTheirStoredCharactersBothWays)
{
    // Function keys run on without a gap from F1 at 0xF704, so Fn is 0xF704 + n - 1: F19 is 0xF704
    // + 18 = 0xF716 and F35 is 0xF704 + 34 = 0xF726. Enter and Return keep separate characters, so
    // the way back can tell them apart.
    const std::pair<Qt::Key, char16_t> cases[] = {
        { Qt::Key_Enter, 0x0003 },
        { Qt::Key_Tab, 0x0009 },
        { Qt::Key_Return, 0x000D },
        { Qt::Key_Escape, 0x001B },
        { Qt::Key_Space, 0x0020 },
        { Qt::Key_Backspace, 0x007F },
        { Qt::Key_Up, 0xF700 },
        { Qt::Key_Right, 0xF703 },
        { Qt::Key_F1, 0xF704 },
        { Qt::Key_F19, 0xF716 },
        { Qt::Key_F35, 0xF726 },
        { Qt::Key_Insert, 0xF727 },
        { Qt::Key_Delete, 0xF728 },
        { Qt::Key_Home, 0xF729 },
        { Qt::Key_End, 0xF72B },
        { Qt::Key_PageDown, 0xF72D },
        { Qt::Key_Print, 0xF72E },
        { Qt::Key_Help, 0xF746 },
    };
    for (const auto &[key, character] : cases) {
        EXPECT_EQ(KeyTranslation::characterForQtKey(key), character) << key;
        EXPECT_EQ(KeyTranslation::qtKeyForCharacter(character), key) << std::hex << int(character);
    }
}

TEST(KeyTranslation, CharactersFoundOnlyOneWay)
{
    // Shift-tab types tab; the delete-character key is forward delete.
    EXPECT_EQ(KeyTranslation::characterForQtKey(Qt::Key_Backtab), 0x0009);
    // Tab and Backtab share one character, and the way back has to settle on plain Tab.
    EXPECT_EQ(KeyTranslation::qtKeyForCharacter(0x0009), Qt::Key_Tab);
    // 0xF73E and 0xF728 both lead to Key_Delete, but Key_Delete gives only 0xF728.
    EXPECT_EQ(KeyTranslation::qtKeyForCharacter(0xF73E), Qt::Key_Delete);
    EXPECT_EQ(KeyTranslation::characterForQtKey(Qt::Key_Delete), 0xF728);
    // Keys that type their text, the key code after F35 and private-use characters of no key.
    for (const Qt::Key key : { Qt::Key_A, Qt::Key_3, Qt::Key_NumberSign, Qt::Key_Super_L, Qt::Key_unknown })
        EXPECT_FALSE(KeyTranslation::characterForQtKey(key).has_value()) << key;
    // 0xF72A lies between Home (0xF729) and End (0xF72B) and still has no key, so the range cannot
    // be filled in by counting.
    for (const char16_t character : { u'a', u'#', char16_t(0xF72A), char16_t(0xF748), char16_t(0x0001) })
        EXPECT_FALSE(KeyTranslation::qtKeyForCharacter(character).has_value()) << std::hex << int(character);
}
