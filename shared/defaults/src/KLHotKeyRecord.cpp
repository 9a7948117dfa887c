#include "shared/defaults/KLHotKeyRecord.h"

#include "shared/defaults/KLDefaultsStrings.h"

KLHotKeyRecord KLHotKeyRecord::fromVariant(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return {};
    return KLHotKeyRecord(value.toMap());
}

KLHotKeyRecord KLHotKeyRecord::withCombination(const QString &shortcutString, int keyCode, quint32 modifier)
{
    KLHotKeyRecord record;
    record.setCombination(shortcutString, keyCode, modifier);
    record.setHotKeyControlState(kRegister);
    record.setHotkeyEnabledState(kYes);
    return record;
}

QString KLHotKeyRecord::noneText()
{
    return localizedDefaultsString(QStringLiteral("NULL_HOT_KEY_STRING"));
}

QString KLHotKeyRecord::shortcutString() const
{
    return mFields.value(kShortcutStringKey).toString();
}

int KLHotKeyRecord::shortCut() const
{
    return mFields.value(kShortCutKey).toInt();
}

quint32 KLHotKeyRecord::modifier() const
{
    return static_cast<quint32>(mFields.value(kModifierKey).toLongLong());
}

QString KLHotKeyRecord::hotKeyControlState() const
{
    return mFields.value(kHotKeyControlStateKey).toString();
}

QString KLHotKeyRecord::hotkeyEnabledState() const
{
    return mFields.value(kHotkeyEnabledStateKey).toString();
}

bool KLHotKeyRecord::hasHotkeyEnabledState() const
{
    return mFields.contains(kHotkeyEnabledStateKey);
}

std::optional<QString> KLHotKeyRecord::shortcutCharacter() const
{
    if (!mFields.contains(kShortcutCharacterKey))
        return std::nullopt;
    return mFields.value(kShortcutCharacterKey).toString();
}

bool KLHotKeyRecord::hasCombination(int keyCode, quint32 modifier) const
{
    return shortCut() == keyCode && this->modifier() == modifier;
}

void KLHotKeyRecord::setCombination(const QString &shortcutString, int keyCode, quint32 modifier)
{
    mFields.insert(kShortcutStringKey, shortcutString);
    mFields.insert(kShortCutKey, qint64(keyCode));
    mFields.insert(kModifierKey, qint64(modifier));
}

void KLHotKeyRecord::unset()
{
    setCombination(noneText(), kUnsetKeyCode, 0);
}

void KLHotKeyRecord::setHotKeyControlState(const QString &state)
{
    mFields.insert(kHotKeyControlStateKey, state);
}

void KLHotKeyRecord::setHotkeyEnabledState(const QString &state)
{
    mFields.insert(kHotkeyEnabledStateKey, state);
}

void KLHotKeyRecord::setShortcutCharacter(const QString &characters)
{
    mFields.insert(kShortcutCharacterKey, characters);
}
