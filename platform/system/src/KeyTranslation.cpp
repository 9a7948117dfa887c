#include "platform/system/KeyTranslation.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// X11 keysyms outside Latin-1 (Latin-1 keysyms equal their character).
constexpr quint32 kXkBackSpace = 0xff08;
constexpr quint32 kXkTab = 0xff09;
constexpr quint32 kXkClear = 0xff0b;
constexpr quint32 kXkReturn = 0xff0d;
constexpr quint32 kXkEscape = 0xff1b;
constexpr quint32 kXkHome = 0xff50;
constexpr quint32 kXkLeft = 0xff51;
constexpr quint32 kXkUp = 0xff52;
constexpr quint32 kXkRight = 0xff53;
constexpr quint32 kXkDown = 0xff54;
constexpr quint32 kXkPrior = 0xff55;
constexpr quint32 kXkNext = 0xff56;
constexpr quint32 kXkEnd = 0xff57;
constexpr quint32 kXkInsert = 0xff63;
constexpr quint32 kXkHelp = 0xff6a;
constexpr quint32 kXkKpEnter = 0xff8d;
constexpr quint32 kXkKpHome = 0xff95;
constexpr quint32 kXkKpLeft = 0xff96;
constexpr quint32 kXkKpUp = 0xff97;
constexpr quint32 kXkKpRight = 0xff98;
constexpr quint32 kXkKpDown = 0xff99;
constexpr quint32 kXkKpPrior = 0xff9a;
constexpr quint32 kXkKpNext = 0xff9b;
constexpr quint32 kXkKpEnd = 0xff9c;
constexpr quint32 kXkKpInsert = 0xff9e;
constexpr quint32 kXkKpDelete = 0xff9f;
constexpr quint32 kXkKpMultiply = 0xffaa;
constexpr quint32 kXkKpAdd = 0xffab;
constexpr quint32 kXkKpSubtract = 0xffad;
constexpr quint32 kXkKpDecimal = 0xffae;
constexpr quint32 kXkKpDivide = 0xffaf;
constexpr quint32 kXkKp0 = 0xffb0;
constexpr quint32 kXkKpEqual = 0xffbd;
constexpr quint32 kXkF1 = 0xffbe;
constexpr quint32 kXkDelete = 0xffff;
constexpr quint32 kXkIsoLeftTab = 0xfe20;

// Key code 52, the Enter key beside the space bar of some keyboards, has no
// Qt key or keysym of its own: it stands for the keypad Enter key.
constexpr int kSpaceBarEnterCode = 52;
constexpr int kKeypadEnterCode = 76;

struct KeyEntry
{
    int code;
    Qt::Key key;
    bool keypad;
    quint32 keysym;
};

constexpr Qt::Key functionKey(int number)
{
    return static_cast<Qt::Key>(Qt::Key_F1 + number - 1);
}

constexpr Qt::Key digitKey(int digit)
{
    return static_cast<Qt::Key>(Qt::Key_0 + digit);
}

// One row per stored key code; every column is unique within the keypad
// flag, so each row translates both ways.
constexpr KeyEntry kKeys[] = {
    { 0, Qt::Key_A, false, 'a' },
    { 1, Qt::Key_S, false, 's' },
    { 2, Qt::Key_D, false, 'd' },
    { 3, Qt::Key_F, false, 'f' },
    { 4, Qt::Key_H, false, 'h' },
    { 5, Qt::Key_G, false, 'g' },
    { 6, Qt::Key_Z, false, 'z' },
    { 7, Qt::Key_X, false, 'x' },
    { 8, Qt::Key_C, false, 'c' },
    { 9, Qt::Key_V, false, 'v' },
    { 11, Qt::Key_B, false, 'b' },
    { 12, Qt::Key_Q, false, 'q' },
    { 13, Qt::Key_W, false, 'w' },
    { 14, Qt::Key_E, false, 'e' },
    { 15, Qt::Key_R, false, 'r' },
    { 16, Qt::Key_Y, false, 'y' },
    { 17, Qt::Key_T, false, 't' },
    { 18, Qt::Key_1, false, '1' },
    { 19, Qt::Key_2, false, '2' },
    { 20, Qt::Key_3, false, '3' },
    { 21, Qt::Key_4, false, '4' },
    { 22, Qt::Key_6, false, '6' },
    { 23, Qt::Key_5, false, '5' },
    { 24, Qt::Key_Equal, false, '=' },
    { 25, Qt::Key_9, false, '9' },
    { 26, Qt::Key_7, false, '7' },
    { 27, Qt::Key_Minus, false, '-' },
    { 28, Qt::Key_8, false, '8' },
    { 29, Qt::Key_0, false, '0' },
    { 30, Qt::Key_BracketRight, false, ']' },
    { 31, Qt::Key_O, false, 'o' },
    { 32, Qt::Key_U, false, 'u' },
    { 33, Qt::Key_BracketLeft, false, '[' },
    { 34, Qt::Key_I, false, 'i' },
    { 35, Qt::Key_P, false, 'p' },
    { 36, Qt::Key_Return, false, kXkReturn },
    { 37, Qt::Key_L, false, 'l' },
    { 38, Qt::Key_J, false, 'j' },
    { 39, Qt::Key_Apostrophe, false, '\'' },
    { 40, Qt::Key_K, false, 'k' },
    { 41, Qt::Key_Semicolon, false, ';' },
    { 42, Qt::Key_Backslash, false, '\\' },
    { 43, Qt::Key_Comma, false, ',' },
    { 44, Qt::Key_Slash, false, '/' },
    { 45, Qt::Key_N, false, 'n' },
    { 46, Qt::Key_M, false, 'm' },
    { 47, Qt::Key_Period, false, '.' },
    { 48, Qt::Key_Tab, false, kXkTab },
    { 49, Qt::Key_Space, false, ' ' },
    { 50, Qt::Key_QuoteLeft, false, '`' },
    { 51, Qt::Key_Backspace, false, kXkBackSpace },
    { 53, Qt::Key_Escape, false, kXkEscape },
    { 64, functionKey(17), false, kXkF1 + 16 },
    { 65, Qt::Key_Period, true, kXkKpDecimal },
    { 67, Qt::Key_Asterisk, true, kXkKpMultiply },
    { 69, Qt::Key_Plus, true, kXkKpAdd },
    { 71, Qt::Key_Clear, true, kXkClear },
    { 75, Qt::Key_Slash, true, kXkKpDivide },
    { 76, Qt::Key_Enter, true, kXkKpEnter },
    { 78, Qt::Key_Minus, true, kXkKpSubtract },
    { 79, functionKey(18), false, kXkF1 + 17 },
    { 80, functionKey(19), false, kXkF1 + 18 },
    { 81, Qt::Key_Equal, true, kXkKpEqual },
    { 82, digitKey(0), true, kXkKp0 },
    { 83, digitKey(1), true, kXkKp0 + 1 },
    { 84, digitKey(2), true, kXkKp0 + 2 },
    { 85, digitKey(3), true, kXkKp0 + 3 },
    { 86, digitKey(4), true, kXkKp0 + 4 },
    { 87, digitKey(5), true, kXkKp0 + 5 },
    { 88, digitKey(6), true, kXkKp0 + 6 },
    { 89, digitKey(7), true, kXkKp0 + 7 },
    { 90, functionKey(20), false, kXkF1 + 19 },
    { 91, digitKey(8), true, kXkKp0 + 8 },
    { 92, digitKey(9), true, kXkKp0 + 9 },
    { 96, functionKey(5), false, kXkF1 + 4 },
    { 97, functionKey(6), false, kXkF1 + 5 },
    { 98, functionKey(7), false, kXkF1 + 6 },
    { 99, functionKey(3), false, kXkF1 + 2 },
    { 100, functionKey(8), false, kXkF1 + 7 },
    { 101, functionKey(9), false, kXkF1 + 8 },
    { 103, functionKey(11), false, kXkF1 + 10 },
    { 105, functionKey(13), false, kXkF1 + 12 },
    { 106, functionKey(16), false, kXkF1 + 15 },
    { 107, functionKey(14), false, kXkF1 + 13 },
    { 109, functionKey(10), false, kXkF1 + 9 },
    { 111, functionKey(12), false, kXkF1 + 11 },
    { 113, functionKey(15), false, kXkF1 + 14 },
    { 114, Qt::Key_Insert, false, kXkInsert },
    { 115, Qt::Key_Home, false, kXkHome },
    { 116, Qt::Key_PageUp, false, kXkPrior },
    { 117, Qt::Key_Delete, false, kXkDelete },
    { 118, functionKey(4), false, kXkF1 + 3 },
    { 119, Qt::Key_End, false, kXkEnd },
    { 120, functionKey(2), false, kXkF1 + 1 },
    { 121, Qt::Key_PageDown, false, kXkNext },
    { 122, functionKey(1), false, kXkF1 },
    { 123, Qt::Key_Left, false, kXkLeft },
    { 124, Qt::Key_Right, false, kXkRight },
    { 125, Qt::Key_Down, false, kXkDown },
    { 126, Qt::Key_Up, false, kXkUp },
};

// Keys found back to a stored key code but never produced from it: what the US
// layout types with shift on a key, and the Help key, which sits where PC
// keyboards have Insert (key code 114 is both).
struct FoundBackKey
{
    Qt::Key key;
    quint32 keysym;
    int code;
};

constexpr FoundBackKey kFoundBackKeys[] = {
    { Qt::Key_Exclam, '!', 18 },
    { Qt::Key_At, '@', 19 },
    { Qt::Key_NumberSign, '#', 20 },
    { Qt::Key_Dollar, '$', 21 },
    { Qt::Key_AsciiCircum, '^', 22 },
    { Qt::Key_Percent, '%', 23 },
    { Qt::Key_Plus, '+', 24 },
    { Qt::Key_ParenLeft, '(', 25 },
    { Qt::Key_Ampersand, '&', 26 },
    { Qt::Key_Underscore, '_', 27 },
    { Qt::Key_Asterisk, '*', 28 },
    { Qt::Key_ParenRight, ')', 29 },
    { Qt::Key_BraceRight, '}', 30 },
    { Qt::Key_BraceLeft, '{', 33 },
    { Qt::Key_QuoteDbl, '"', 39 },
    { Qt::Key_Colon, ':', 41 },
    { Qt::Key_Bar, '|', 42 },
    { Qt::Key_Less, '<', 43 },
    { Qt::Key_Question, '?', 44 },
    { Qt::Key_Greater, '>', 47 },
    { Qt::Key_Backtab, kXkIsoLeftTab, 48 },
    { Qt::Key_AsciiTilde, '~', 50 },
    { Qt::Key_Help, kXkHelp, 114 },
};

// Keysyms of the keypad with numeric lock off, found back to the main key of
// the same meaning (Qt reports them as that key with the keypad flag).
struct KeysymAlias
{
    quint32 keysym;
    int code;
};

constexpr KeysymAlias kKeypadNavigation[] = {
    { kXkKpHome, 115 },
    { kXkKpLeft, 123 },
    { kXkKpUp, 126 },
    { kXkKpRight, 124 },
    { kXkKpDown, 125 },
    { kXkKpPrior, 116 },
    { kXkKpNext, 121 },
    { kXkKpEnd, 119 },
    { kXkKpInsert, 114 },
    { kXkKpDelete, 117 },
};

// The characters key events of special keys carry in the stored form. Where a
// Qt key has two rows, the first is the character it gives (Backtab and the
// delete-character key are only found back).
struct SpecialCharacter
{
    char16_t character;
    Qt::Key key;
};

constexpr SpecialCharacter kSpecialCharacters[] = {
    { 0x0003, Qt::Key_Enter },
    { 0x0009, Qt::Key_Tab },
    { 0x0009, Qt::Key_Backtab },
    { 0x000D, Qt::Key_Return },
    { 0x001B, Qt::Key_Escape },
    { 0x0020, Qt::Key_Space },
    { 0x007F, Qt::Key_Backspace },
    { 0xF700, Qt::Key_Up },
    { 0xF701, Qt::Key_Down },
    { 0xF702, Qt::Key_Left },
    { 0xF703, Qt::Key_Right },
    { 0xF727, Qt::Key_Insert },
    { 0xF728, Qt::Key_Delete },
    { 0xF729, Qt::Key_Home },
    { 0xF72B, Qt::Key_End },
    { 0xF72C, Qt::Key_PageUp },
    { 0xF72D, Qt::Key_PageDown },
    { 0xF72E, Qt::Key_Print },
    { 0xF72F, Qt::Key_ScrollLock },
    { 0xF730, Qt::Key_Pause },
    { 0xF731, Qt::Key_SysReq },
    { 0xF734, Qt::Key_Stop },
    { 0xF735, Qt::Key_Menu },
    { 0xF739, Qt::Key_Clear },
    { 0xF73E, Qt::Key_Delete },
    { 0xF741, Qt::Key_Select },
    { 0xF742, Qt::Key_Execute },
    { 0xF743, Qt::Key_Undo },
    { 0xF744, Qt::Key_Redo },
    { 0xF745, Qt::Key_Find },
    { 0xF746, Qt::Key_Help },
    { 0xF747, Qt::Key_Mode_switch },
};

// F1 to F35 are U+F704 to U+F726.
constexpr char16_t kF1Character = 0xF704;
constexpr int kFunctionKeyCount = 35;

template<typename Range, typename Predicate>
auto findIn(const Range &range, Predicate predicate)
{
    const auto found = std::find_if(std::begin(range), std::end(range), predicate);
    return found == std::end(range) ? nullptr : &*found;
}

const KeyEntry *entryForCode(int keyCode)
{
    const int code = keyCode == kSpaceBarEnterCode ? kKeypadEnterCode : keyCode;
    return findIn(kKeys, [code](const KeyEntry &entry) { return entry.code == code; });
}

const KeyEntry *entryForQtKey(Qt::Key key, bool keypad)
{
    return findIn(kKeys, [key, keypad](const KeyEntry &entry) { return entry.key == key && entry.keypad == keypad; });
}

// Lower-case letters are the letters' keysyms; their upper-case keysyms sit
// 0x20 below.
quint32 lowerCaseLetter(quint32 keysym)
{
    return keysym >= 'A' && keysym <= 'Z' ? keysym + ('a' - 'A') : keysym;
}

struct ModifierBit
{
    quint32 stored;
    Qt::KeyboardModifier qt;
    quint16 x11;
};

constexpr ModifierBit kModifierBits[] = {
    { KeyTranslation::kCommandKeyMask, Qt::ControlModifier, KeyTranslation::kX11ControlMask },
    { KeyTranslation::kAlternateKeyMask, Qt::AltModifier, KeyTranslation::kX11Mod1Mask },
    { KeyTranslation::kControlKeyMask, Qt::MetaModifier, KeyTranslation::kX11Mod4Mask },
    { KeyTranslation::kShiftKeyMask, Qt::ShiftModifier, KeyTranslation::kX11ShiftMask },
};

} // namespace

std::optional<QKeyCombination> KeyTranslation::qtKeyForKeyCode(int keyCode)
{
    const KeyEntry *entry = entryForCode(keyCode);
    if (!entry)
        return std::nullopt;
    return QKeyCombination(entry->keypad ? Qt::KeypadModifier : Qt::NoModifier, entry->key);
}

std::optional<int> KeyTranslation::keyCodeForQtKey(QKeyCombination key)
{
    const bool keypad = key.keyboardModifiers().testFlag(Qt::KeypadModifier);
    const Qt::Key qtKey = key.key();
    if (const KeyEntry *entry = entryForQtKey(qtKey, keypad))
        return entry->code;
    if (const auto *foundBack = findIn(kFoundBackKeys, [qtKey](const auto &row) { return row.key == qtKey; }))
        return foundBack->code;
    if (const KeyEntry *entry = entryForQtKey(qtKey, !keypad))
        return entry->code;
    return std::nullopt;
}

std::optional<quint32> KeyTranslation::keysymForKeyCode(int keyCode)
{
    const KeyEntry *entry = entryForCode(keyCode);
    if (!entry)
        return std::nullopt;
    return entry->keysym;
}

std::optional<int> KeyTranslation::keyCodeForKeysym(quint32 keysym)
{
    const quint32 wanted = lowerCaseLetter(keysym);
    if (const auto *entry = findIn(kKeys, [wanted](const KeyEntry &row) { return row.keysym == wanted; }))
        return entry->code;
    if (const auto *foundBack = findIn(kFoundBackKeys, [wanted](const auto &row) { return row.keysym == wanted; }))
        return foundBack->code;
    if (const auto *alias = findIn(kKeypadNavigation, [wanted](const auto &row) { return row.keysym == wanted; }))
        return alias->code;
    return std::nullopt;
}

std::optional<char16_t> KeyTranslation::characterForQtKey(Qt::Key key)
{
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeyCount)
        return static_cast<char16_t>(kF1Character + (key - Qt::Key_F1));
    if (const auto *row = findIn(kSpecialCharacters, [key](const auto &entry) { return entry.key == key; }))
        return row->character;
    return std::nullopt;
}

std::optional<Qt::Key> KeyTranslation::qtKeyForCharacter(char16_t character)
{
    if (character >= kF1Character && character < kF1Character + kFunctionKeyCount)
        return static_cast<Qt::Key>(Qt::Key_F1 + (character - kF1Character));
    if (const auto *row
        = findIn(kSpecialCharacters, [character](const auto &entry) { return entry.character == character; }))
        return row->key;
    return std::nullopt;
}

Qt::KeyboardModifiers KeyTranslation::qtModifiersForModifierMask(quint32 mask)
{
    Qt::KeyboardModifiers modifiers;
    for (const ModifierBit &bit : kModifierBits)
        modifiers.setFlag(bit.qt, (mask & bit.stored) != 0);
    return modifiers;
}

quint32 KeyTranslation::modifierMaskForQtModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 mask = 0;
    for (const ModifierBit &bit : kModifierBits)
        if (modifiers.testFlag(bit.qt))
            mask |= bit.stored;
    return mask;
}

quint16 KeyTranslation::x11ModifiersForModifierMask(quint32 mask)
{
    quint16 state = 0;
    for (const ModifierBit &bit : kModifierBits)
        if (mask & bit.stored)
            state |= bit.x11;
    return state;
}

quint32 KeyTranslation::modifierMaskForX11Modifiers(quint16 state)
{
    quint32 mask = 0;
    for (const ModifierBit &bit : kModifierBits)
        if (state & bit.x11)
            mask |= bit.stored;
    return mask;
}

} // namespace platform
