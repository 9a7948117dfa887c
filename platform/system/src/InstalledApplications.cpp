#include "platform/system/InstalledApplications.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace platform {

namespace {

// The keys of the [Desktop Entry] group; other groups (actions) are skipped.
QHash<QString, QString> desktopEntryKeys(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream stream(&file);
    bool inEntry = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inEntry && equals > 0 && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

} // namespace

QList<InstalledApplication> InstalledApplications::applications()
{
    QList<InstalledApplication> found;
    QSet<QString> seen;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList({ QStringLiteral("*.desktop") }, QDir::Files, QDir::Name)) {
            if (seen.contains(file))
                continue;
            seen.insert(file);
            const QHash<QString, QString> keys = desktopEntryKeys(dir.filePath(file));
            if (keys.value(QStringLiteral("Type")) != QStringLiteral("Application")
                || keys.value(QStringLiteral("Hidden")) == QStringLiteral("true")
                || keys.value(QStringLiteral("NoDisplay")) == QStringLiteral("true"))
                continue;
            found.append({ keys.value(QStringLiteral("Name")), file,
                           keys.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts) });
        }
    }
    return found;
}

bool InstalledApplications::isInstalled(const QString &name)
{
    const QList<InstalledApplication> all = applications();
    return std::any_of(all.begin(), all.end(), [&](const InstalledApplication &app) { return app.name == name; });
}

} // namespace platform
