#include "platform/system/AutostartEntry.h"

#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

namespace {

const QString kDesktopSuffix = QStringLiteral(".desktop");

// The value of key in the [Desktop Entry] group of a desktop file's text.
QString desktopEntryValue(const QString &text, const QString &key)
{
    bool inEntryGroup = false;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntryGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inEntryGroup && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

// A value of a desktop entry's string key: no line breaks.
QString escapedValue(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    escaped.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return escaped;
}

} // namespace

AutostartEntry::AutostartEntry(QString identifier)
    : mIdentifier(std::move(identifier))
{
}

QString AutostartEntry::autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

bool AutostartEntry::hasValidIdentifier() const
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return valid.match(mIdentifier).hasMatch() && !mIdentifier.contains(QStringLiteral(".."));
}

QString AutostartEntry::path() const
{
    return autostartFolder() + QLatin1Char('/') + mIdentifier + kDesktopSuffix;
}

bool AutostartEntry::exists() const
{
    return hasValidIdentifier() && QFile::exists(path());
}

QString AutostartEntry::quotedExecArgument(const QString &argument)
{
    QString quoted;
    for (const QChar character : argument) {
        if (character == QLatin1Char('"') || character == QLatin1Char('`') || character == QLatin1Char('$')
            || character == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (character == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += character;
    }
    // The desktop file's own escape rules then apply to the whole value.
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Error AutostartEntry::install(const QString &name, const QString &program, const QStringList &arguments) const
{
    if (!hasValidIdentifier())
        return Error::make(kAutostartErrorDomain, kAutostartInvalidIdentifier,
                           QStringLiteral("\u201c%1\u201d cannot name an autostart entry").arg(mIdentifier));
    QStringList exec { quotedExecArgument(program) };
    for (const QString &argument : arguments)
        exec << quotedExecArgument(argument);
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nTerminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(escapedValue(name), escapedValue(exec.join(QLatin1Char(' '))));
    if (const Error folder = FileUtilities::createDirectory(autostartFolder()); !folder.isNull())
        return folder;
    if (const Error written = FileUtilities::writeFileAtomically(path(), text.toUtf8()); !written.isNull())
        return Error::make(kAutostartErrorDomain, kAutostartWriteFailed,
                           QStringLiteral("the autostart entry %1 could not be written: %2")
                               .arg(path(), written.localizedDescription()));
    return {};
}

Error AutostartEntry::remove() const
{
    if (!hasValidIdentifier() || !QFile::exists(path()))
        return {};
    if (!QFile::remove(path()))
        return Error::make(kAutostartErrorDomain, kAutostartRemoveFailed,
                           QStringLiteral("the autostart entry %1 could not be removed").arg(path()));
    return {};
}

QStringList AutostartEntry::identifiersWithName(const QString &name)
{
    QStringList identifiers;
    const QDir folder(autostartFolder());
    for (const QString &fileName : folder.entryList({ QLatin1Char('*') + kDesktopSuffix }, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (desktopEntryValue(QString::fromUtf8(file.read(64 * 1024)), QStringLiteral("Name")) == name)
            identifiers << fileName.chopped(kDesktopSuffix.size());
    }
    return identifiers;
}

} // namespace platform
