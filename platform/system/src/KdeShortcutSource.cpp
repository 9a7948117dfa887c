#include "platform/system/KdeShortcutSource.h"

#include "platform/system/KeyTranslation.h"

#include <QFile>
#include <QKeySequence>
#include <QStandardPaths>

namespace platform {

namespace {

constexpr Qt::KeyboardModifiers kHotKeyQtModifiers
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;

// The first element of a KDE configuration list ("a,b,c"), with its escapes
// undone: "\\," is a comma inside the element, "\\t" a tab, "\\s" a blank.
QString firstListElement(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u',')
            break;
        if (c != u'\\' || i + 1 == value.size()) {
            text.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        text.append(next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n')
                        : next == u's'                         ? QChar(u' ')
                                                               : next);
    }
    return text;
}

std::optional<StoredKeyCombination> combinationForShortcut(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination key = sequence[0];
    if (key.keyboardModifiers() & ~kHotKeyQtModifiers)
        return std::nullopt;
    const std::optional<int> keyCode = KeyTranslation::keyCodeForQtKey(key);
    if (!keyCode)
        return std::nullopt;
    return StoredKeyCombination { *keyCode, KeyTranslation::modifierMaskForQtModifiers(key.keyboardModifiers()) };
}

// The key of an entry without its option suffixes ("Expose[$i]" is "Expose").
QString entryKey(const QString &text)
{
    const qsizetype options = text.indexOf(u'[');
    return (options < 0 ? text : text.left(options)).trimmed();
}

void appendEntry(QList<DesktopShortcut> &shortcuts, const QString &group, const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return;
    const QString key = entryKey(line.left(equals));
    if (key.startsWith(u'_'))
        return; // "_k_friendly_name" and the like describe the component
    const QString active = firstListElement(line.mid(equals + 1));
    for (const QString &shortcut : active.split(u'\t', Qt::SkipEmptyParts)) {
        if (const auto combination = combinationForShortcut(shortcut))
            shortcuts.append({ group + u'/' + key, *combination });
    }
}

QList<DesktopShortcut> parseShortcuts(const QString &contents)
{
    QList<DesktopShortcut> shortcuts;
    QString group;
    for (const QString &rawLine : contents.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']'))
            group = line.mid(1, line.size() - 2);
        else if (!group.isEmpty())
            appendEntry(shortcuts, group, line);
    }
    return shortcuts;
}

} // namespace

KdeShortcutSource::KdeShortcutSource()
    : KdeShortcutSource(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kglobalshortcutsrc"))
{
}

KdeShortcutSource::KdeShortcutSource(QString filePath)
    : mFilePath(std::move(filePath))
{
}

QString KdeShortcutSource::name() const
{
    return QStringLiteral("KDE global shortcuts");
}

Result<QList<DesktopShortcut>> KdeShortcutSource::readShortcuts() const
{
    QFile file(mFilePath);
    if (!file.exists())
        return Error::make(kSystemShortcutErrorDomain, kSystemShortcutSourceAbsent,
                           QStringLiteral("There is no KDE shortcut file \u201c%1\u201d.").arg(mFilePath));
    if (!file.open(QIODevice::ReadOnly))
        return Error::make(kSystemShortcutErrorDomain, kSystemShortcutSourceUnreadable,
                           QStringLiteral("The KDE shortcut file \u201c%1\u201d cannot be read: %2")
                               .arg(mFilePath, file.errorString()));
    return parseShortcuts(QString::fromUtf8(file.readAll()));
}

} // namespace platform
