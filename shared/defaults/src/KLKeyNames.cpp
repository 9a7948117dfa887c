#include "shared/defaults/KLKeyNames.h"

#include "platform/system/KeyTranslation.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <utility>

namespace {

using platform::KeyTranslation;

constexpr char16_t kF1 = 0xF704;
constexpr char16_t kF19 = 0xF716;
constexpr char16_t kF35 = 0xF726;
constexpr char16_t kInsert = 0xF727;
constexpr char16_t kLastFunctionKey = 0xF747;
constexpr quint16 kEightKeyCode = 28;

// A modifier as the stored bit, its Linux key name and the glyph that
// earlier versions wrote in its place.
struct ModifierName
{
    quint32 bit;
    QStringView name;
    char16_t glyph;
};

constexpr ModifierName kControl { KeyTranslation::kControlKeyMask, u"Super", u'\u2303' };
constexpr ModifierName kOption { KeyTranslation::kAlternateKeyMask, u"Alt", u'\u2325' };
constexpr ModifierName kShift { KeyTranslation::kShiftKeyMask, u"Shift", u'\u21E7' };
constexpr ModifierName kCommand { KeyTranslation::kCommandKeyMask, u"Ctrl", u'\u2318' };
constexpr std::array<ModifierName, 4> kShownOrder { kControl, kOption, kShift, kCommand };

QString modifierNames(quint32 flags, const std::array<ModifierName, 4> &order)
{
    QString text;
    for (const ModifierName &modifier : order) {
        if (flags & modifier.bit)
            text.append(modifier.name).append(u'+');
    }
    return text;
}

// How long the modifier's name or glyph at the start of the text is; 0 when
// the text does not start with it or nothing follows it.
qsizetype modifierLength(QStringView text, const ModifierName &modifier)
{
    if (text.size() > 1 && text.front() == QChar(modifier.glyph))
        return 1;
    const qsizetype length = modifier.name.size() + 1;
    if (text.size() > length && text.startsWith(modifier.name) && text.at(length - 1) == u'+')
        return length;
    return 0;
}

// The modifiers a shown text begins with, glyphs or names, and where its key's
// part starts.
std::pair<quint32, qsizetype> leadingModifiers(QStringView text)
{
    quint32 flags = 0;
    qsizetype start = 0;
    for (;;) {
        const auto modifier = std::find_if(kShownOrder.cbegin(), kShownOrder.cend(), [&](const ModifierName &m) {
            return modifierLength(text.mid(start), m) > 0;
        });
        if (modifier == kShownOrder.cend())
            return { flags, start };
        start += modifierLength(text.mid(start), *modifier);
        flags |= modifier->bit;
    }
}

const QHash<char16_t, QString> &namedCharacters()
{
    static const QHash<char16_t, QString> names = {
        { 0x0003, C2S(u'\u21B5') },
        { 0x0009, C2S(u'\u21E5') },
        { 0x000D, C2S(u'\u21A9') },
        { 0x001B, QStringLiteral("Esc") },
        { 0x0020, QStringLiteral("Space") },
        { 0x007F, QStringLiteral("Del") },
        // Shifted characters of the digit row, minus and grave-accent keys.
        { u'!', QStringLiteral("1") },
        { u'@', QStringLiteral("2") },
        { u'#', QStringLiteral("3") },
        { u'$', QStringLiteral("4") },
        { u'%', QStringLiteral("5") },
        { u'^', QStringLiteral("6") },
        { u'&', QStringLiteral("7") },
        { u'(', QStringLiteral("9") },
        { u')', QStringLiteral("0") },
        { u'_', QStringLiteral("-") },
        { u'~', QStringLiteral("`") },
        { 0xF700, C2S(u'\u2191') },
        { 0xF701, C2S(u'\u2193') },
        { 0xF702, C2S(u'\u2190') },
        { 0xF703, C2S(u'\u2192') },
    };
    return names;
}

// The keys from insert (U+F727) to mode switch (U+F747), in character order.
const std::array<QString, kLastFunctionKey - kInsert + 1> &editingKeyNames()
{
    static const std::array<QString, kLastFunctionKey - kInsert + 1> names
        = { QStringLiteral("Ins"), QStringLiteral("Delete"), C2S(u'\u2196'), QStringLiteral("Begin"),
            QStringLiteral("End"), QStringLiteral("PgUp"), QStringLiteral("PgDn"), QStringLiteral("Print"),
            QStringLiteral("ScrollLock"), QStringLiteral("Pause"), QStringLiteral("SysReq"), QStringLiteral("Break"),
            QStringLiteral("Reset"), QStringLiteral("Stop"), QStringLiteral("Menu"), QStringLiteral("User"),
            QStringLiteral("System"), QStringLiteral("Print"), QStringLiteral("ClearLine"),
            QStringLiteral("ClearDisplay"), QStringLiteral("InsertLine"), QStringLiteral("DeleteLine"),
            QStringLiteral("InsertChar"), C2S(u'\u2326'), QStringLiteral("Prev"), QStringLiteral("Next"),
            QStringLiteral("Select"), QStringLiteral("Exec"), QStringLiteral("Undo"), QStringLiteral("Redo"),
            QStringLiteral("Find"), QStringLiteral("Help"), QStringLiteral("ModeSwitch") };
    return names;
}

} // namespace

QString stringForModifiers(quint32 modifierFlags)
{
    return modifierNames(modifierFlags, kShownOrder);
}

QString stringRepresentationForModifier(quint32 modifierFlags)
{
    return modifierNames(modifierFlags, { kControl, kShift, kOption, kCommand });
}

QString keyPartOfShortcutString(const QString &shortcutString)
{
    return shortcutString.mid(leadingModifiers(shortcutString).second);
}

QString shortcutStringInKeyNames(const QString &shortcutString)
{
    const auto [flags, start] = leadingModifiers(shortcutString);
    return stringForModifiers(flags) + shortcutString.mid(start);
}

std::optional<QString> specialKeyName(quint16 keyCode, char16_t character)
{
    if (const auto named = namedCharacters().constFind(character); named != namedCharacters().constEnd())
        return named.value();
    if (keyCode == kEightKeyCode && QStringView(u"*+-./0123456789=").contains(QChar(character)))
        return QStringLiteral("8");
    if (character >= kF1 && character <= kF35)
        return QStringLiteral("F%1").arg(character - kF1 + 1);
    if (character >= kInsert && character <= kLastFunctionKey)
        return editingKeyNames().at(character - kInsert);
    return std::nullopt;
}

QString stringForCharacterself(quint16 keyCode, char16_t character)
{
    return specialKeyName(keyCode, character).value_or(C2S(character).toUpper());
}

QString stringForKeyCodeAndModifierFlags(quint16 keyCode, char16_t character, quint32 modifierFlags)
{
    return stringForModifiers(modifierFlags) + stringForCharacterself(keyCode, character);
}

std::optional<QString> strForCharself(quint16 ignoredKeyCode, char16_t character)
{
    Q_UNUSED(ignoredKeyCode);
    if (character >= kF1 && character <= kF19)
        return QStringLiteral("F%1").arg(character - kF1 + 1);
    return std::nullopt;
}

QString C2S(char16_t character)
{
    return QString(QChar(character));
}
