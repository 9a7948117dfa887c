#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// One hot key of the table "HotKeysValues", in the form the settings store
// keeps it: a dictionary of the fields below. Fields a record does not know
// stay as they were stored, so reading and writing a record changes only what
// was set.
//
//  "ShortcutString"     the hot key as shown (modifier glyphs and key name, see
//                       KLKeyNames.h), or the none text of an unset hot key
//  "ShortCut"           the stored key code, -1 when unset
//  "Modifier"           the stored modifier bits, 0 when unset
//  "HotKeyControlState" "Register" or "Unregister": whether the helper uses it
//  "HotkeyEnabledState" "YES" or "NO": the user's switch in the Shortcut Keys pane
//  "ShortcutCharacter"  the characters the key types, for menu key equivalents
class KLHotKeyRecord
{
public:
    inline static const QString kShortcutStringKey = QStringLiteral("ShortcutString");
    inline static const QString kShortCutKey = QStringLiteral("ShortCut");
    inline static const QString kModifierKey = QStringLiteral("Modifier");
    inline static const QString kHotKeyControlStateKey = QStringLiteral("HotKeyControlState");
    inline static const QString kHotkeyEnabledStateKey = QStringLiteral("HotkeyEnabledState");
    inline static const QString kShortcutCharacterKey = QStringLiteral("ShortcutCharacter");

    inline static const QString kRegister = QStringLiteral("Register");
    inline static const QString kUnregister = QStringLiteral("Unregister");
    inline static const QString kYes = QStringLiteral("YES");
    inline static const QString kNo = QStringLiteral("NO");
    // The shown text of a hot key without a key equivalent in menus.
    inline static const QString kNoKeyEquivalentText = QStringLiteral("---");

    static constexpr int kUnsetKeyCode = -1;

    KLHotKeyRecord() = default;
    explicit KLHotKeyRecord(QVariantMap fields)
        : mFields(std::move(fields))
    {
    }
    // A stored value that is not a dictionary reads as an empty record.
    static KLHotKeyRecord fromVariant(const QVariant &value);
    // A hot key in use, registered and switched on.
    static KLHotKeyRecord withCombination(const QString &shortcutString, int keyCode, quint32 modifier);

    // The localized text of "NULL_HOT_KEY_STRING", shown for an unset hot key.
    static QString noneText();

    // Numbers read as integers: a missing or non-numeric field reads as 0.
    QString shortcutString() const;
    int shortCut() const;
    quint32 modifier() const;
    QString hotKeyControlState() const;
    QString hotkeyEnabledState() const;
    bool hasHotkeyEnabledState() const;
    std::optional<QString> shortcutCharacter() const;

    bool isUnset() const { return shortCut() == kUnsetKeyCode; }
    bool hasCombination(int keyCode, quint32 modifier) const;

    void setCombination(const QString &shortcutString, int keyCode, quint32 modifier);
    // Key code -1, modifiers 0 and the none text; the two states stay.
    void unset();
    void setHotKeyControlState(const QString &state);
    void setHotkeyEnabledState(const QString &state);
    void setShortcutCharacter(const QString &characters);

    const QVariantMap &fields() const { return mFields; }
    QVariant toVariant() const { return mFields; }

    bool operator==(const KLHotKeyRecord &) const = default;

private:
    QVariantMap mFields;
};
