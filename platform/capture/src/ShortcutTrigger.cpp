/*
 * Turns a key code and modifier mask into trigger text by looking up the keysym, naming it through
 * xkbcommon and putting the modifiers before it in a fixed order.
 */
#include "ShortcutTrigger.h"

#include "platform/system/KeyTranslation.h"

#include <QStringList>
#include <xkbcommon/xkbcommon.h>

namespace platform {

std::optional<QString> shortcutTrigger(int keyCode, quint32 modifierMask)
{
    const std::optional<quint32> keysym = KeyTranslation::keysymForKeyCode(keyCode);
    if (!keysym)
        return std::nullopt;
    char name[64] = {};
    // The call returns the name's length, or -1 for an invalid keysym; giving up here avoids a
    // trigger that ends in '+' with no key.
    if (xkb_keysym_get_name(*keysym, name, sizeof name) <= 0)
        return std::nullopt;
    // Command is Ctrl and control the Super (logo) key, as everywhere in the program.
    QStringList parts;
    if (modifierMask & KeyTranslation::kCommandKeyMask)
        parts.append(QStringLiteral("CTRL"));
    if (modifierMask & KeyTranslation::kAlternateKeyMask)
        parts.append(QStringLiteral("ALT"));
    if (modifierMask & KeyTranslation::kShiftKeyMask)
        parts.append(QStringLiteral("SHIFT"));
    if (modifierMask & KeyTranslation::kControlKeyMask)
        parts.append(QStringLiteral("LOGO"));
    parts.append(QString::fromLatin1(name));
    return parts.join(u'+');
}

} // namespace platform
