/*
 * Turns stored hot key records into key equivalents, and these into Qt shortcuts.
 * keyEquivalentFromHotKeys() finds the action's record and picks one character from it;
 * strForChar() decides whether that character is special, and stringForCharacter() gives the text
 * for the others. shortcutForKeyEquivalent() goes the other way and relies on the character kept
 * beside the text, since a text such as "NSF5FunctionKey" is no key by itself.
 */
#include "shared/utilities/KLKeyEquivalents.h"

#include "shared/defaults/KLHotKeyRecord.h"
#include "shared/defaults/KLKeyNames.h"

namespace {

constexpr char16_t kUpArrow = 0xF700;
constexpr char16_t kF1 = 0xF704;
constexpr char16_t kF19 = 0xF716;
constexpr char16_t kHome = 0xF729;
constexpr char16_t kForwardDelete = 0xF73E;
constexpr char16_t kLastFunctionKey = 0xF747;

// The Qt key a stored character stands for; 0 when there is none.
int qtKeyForCharacter(char16_t c)
{
    if (const auto key = platform::KeyTranslation::qtKeyForCharacter(c))
        return *key;
    // Untranslated function and control characters have no Qt key. For a plain letter the
    // upper-case code is the Qt key: "a" gives 65, Qt::Key_A.
    if (c >= kUpArrow || c < 32)
        return 0;
    return QChar(c).toUpper().unicode();
}

} // namespace

std::optional<QString> strForChar(char16_t c)
{
    // kHome and kForwardDelete lie inside the range tested below, so they must be picked out
    // first. The arrow characters lie below kF1 and get no text here.
    switch (c) {
    case 3:
    case 9:
    case 13:
    case kHome:
    case kForwardDelete:
        return specialKeyName(0, c);
    case 32:
        return QStringLiteral("Space");
    case 27:
        return QStringLiteral("FunctionKey");
    default:
        break;
    }
    if (c >= kF1 && c <= kLastFunctionKey)
        return QStringLiteral("FunctionKey");
    return std::nullopt;
}

QString stringForCharacter(quint16 keyCode, char16_t c)
{
    // The F keys are consecutive: 0xF708 − 0xF704 + 1 = 5 gives "NSF5FunctionKey".
    if (c >= kF1 && c <= kF19)
        return QStringLiteral("NSF%1FunctionKey").arg(c - kF1 + 1);
    return specialKeyName(keyCode, c).value_or(C2S(c).toLower());
}

std::optional<KLKeyEquivalent> keyEquivalentFromHotKeys(const QString &actionName, const QVariantMap &hotKeys)
{
    if (actionName.isEmpty())
        return KLKeyEquivalent {};
    const auto found = hotKeys.constFind(actionName);
    // An action without a record gets an empty equivalent; nullopt is kept for a record that says
    // outright that it has none.
    if (found == hotKeys.constEnd())
        return KLKeyEquivalent {};
    const KLHotKeyRecord record = KLHotKeyRecord::fromVariant(found.value());
    const QString shortcut = record.shortcutString();
    if (shortcut == KLHotKeyRecord::kNoKeyEquivalentText)
        return std::nullopt;
    const quint32 mask = record.modifier() & kKeyEquivalentModifierMask;
    const auto code = static_cast<quint16>(record.shortCut());
    // Without a stored character the last one of the shortcut text is used, so "⌘K" gives "K".
    const QString characterText = record.shortcutCharacter().value_or(shortcut.right(1)).left(1);
    if (characterText.isEmpty())
        return KLKeyEquivalent {};
    const char16_t ch = characterText.at(0).unicode();
    // A special key with no modifier gets the function-key mask, while modifiers that were stored
    // are kept as they are.
    if (strForChar(ch))
        return KLKeyEquivalent { C2S(ch), mask == 0 ? kFunctionKeyMask : mask, ch };
    return KLKeyEquivalent { stringForCharacter(code, ch), mask, ch };
}

QKeySequence shortcutForKeyEquivalent(const KLKeyEquivalent &equivalent)
{
    if (equivalent.keyEquivalent.isEmpty())
        return {};
    const bool isSpecial = strForChar(equivalent.character).has_value() || equivalent.character >= kUpArrow;
    const QString name = equivalent.keyEquivalent;
    // Only a one-character text of an ordinary key is read directly, "k" as 75; otherwise the
    // stored character decides.
    const int key = isSpecial || name.size() != 1 ? qtKeyForCharacter(equivalent.character)
                                                  : QChar(name.at(0)).toUpper().unicode();
    if (key == 0)
        return {};
    const Qt::KeyboardModifiers modifiers
        = platform::KeyTranslation::qtModifiersForModifierMask(equivalent.modifierMask);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}
