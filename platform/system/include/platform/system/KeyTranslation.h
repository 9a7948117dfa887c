#pragma once

#include <QKeyCombination>
#include <QtGlobal>
#include <optional>

namespace platform {

// Translates the keys of hot-key records between their three forms:
//
//  - the stored form kept in the users' settings: a virtual key code (the
//    position of the key on the ANSI keyboard, 0 being the A key, -1 for no
//    key) and a modifier mask of the bits below;
//  - Qt keys and keyboard modifiers, for key events and menu shortcuts;
//  - X11 keysyms and X11 modifier masks, for global hot keys.
//
// Records also keep the character a key produced; special keys are kept as
// the characters below (characterForQtKey), so that their names and menu key
// equivalents come out the same whichever keyboard recorded them.
//
// A class of static functions (no state, callable from any thread): the
// tables are constant. The stored numbers never change, since users' settings
// hold them. Unknown key codes, Qt keys and keysyms give std::nullopt; unknown
// modifier bits are dropped.
//
// Key code 114 is Insert: PC keyboards have Insert where the keyboards the
// codes come from have Help, so the Help key finds key code 114 too.
//
// Modifiers map as follows (the convention of the whole code base):
//   command → Qt::ControlModifier → ControlMask
//   option  → Qt::AltModifier     → Mod1Mask
//   control → Qt::MetaModifier    → Mod4Mask (Super)
//   shift   → Qt::ShiftModifier   → ShiftMask
class KeyTranslation
{
public:
    // Stored modifier bits; a stored hot-key mask is a sum of these.
    static constexpr quint32 kShiftKeyMask = 0x020000;
    static constexpr quint32 kControlKeyMask = 0x040000;
    static constexpr quint32 kAlternateKeyMask = 0x080000;
    static constexpr quint32 kCommandKeyMask = 0x100000;
    static constexpr quint32 kHotKeyModifierMask = 0x1E0000;

    // X11 modifier bits the stored bits map to.
    static constexpr quint16 kX11ShiftMask = 0x01;
    static constexpr quint16 kX11ControlMask = 0x04;
    static constexpr quint16 kX11Mod1Mask = 0x08;
    static constexpr quint16 kX11Mod4Mask = 0x40;

    // The Qt key of a stored key code. Keys of the numeric keypad carry
    // Qt::KeypadModifier (keypad 5 and the main 5 are both Qt::Key_5); no
    // other modifier is ever set. Key code 52 (the Enter key beside the
    // space bar of some keyboards) gives the keypad Enter key.
    static std::optional<QKeyCombination> qtKeyForKeyCode(int keyCode);

    // The stored key code of a Qt key, as a key event reports it. Only
    // Qt::KeypadModifier of the combination counts: it picks the keypad key
    // where the main keyboard has the same Qt key; a key found on only one of
    // them is found either way (keypad Home is Home). The shifted characters
    // of the US layout give the key they are typed on (Qt::Key_Exclam is the
    // 1 key, Qt::Key_Backtab the Tab key).
    static std::optional<int> keyCodeForQtKey(QKeyCombination key);

    // The X11 keysym of a stored key code: letters as their lower-case
    // keysyms, keypad keys as the XK_KP_ keysyms.
    static std::optional<quint32> keysymForKeyCode(int keyCode);

    // The stored key code of an X11 keysym. Upper-case letters, the shifted
    // characters of the US layout, ISO_Left_Tab and the keypad's navigation
    // keysyms (numeric lock off) give the key they sit on as well.
    static std::optional<int> keyCodeForKeysym(quint32 keysym);

    // The character a key event of a special key carries in the stored form:
    // U+0003 for Enter, U+0009 Tab (and Backtab), U+000D Return, U+001B
    // Escape, U+0020 Space, U+007F Backspace, and the private-use characters
    // U+F700–U+F747 for the arrows, F1–F35, Insert, Delete, Home, End, Page
    // Up and Down and the other editing and system keys. Nothing for a key
    // whose character is the text it types, or that has no such character.
    static std::optional<char16_t> characterForQtKey(Qt::Key key);
    // The Qt key of such a character; the delete-character key U+F73E is the
    // Delete key too.
    static std::optional<Qt::Key> qtKeyForCharacter(char16_t character);

    // Stored modifier mask ↔ Qt modifiers; bits and modifiers outside the
    // four above are dropped.
    static Qt::KeyboardModifiers qtModifiersForModifierMask(quint32 mask);
    static quint32 modifierMaskForQtModifiers(Qt::KeyboardModifiers modifiers);

    // Stored modifier mask ↔ X11 modifier mask; other X11 bits (caps lock,
    // numeric lock, mouse buttons) are dropped.
    static quint16 x11ModifiersForModifierMask(quint32 mask);
    static quint32 modifierMaskForX11Modifiers(quint16 state);
};

} // namespace platform
