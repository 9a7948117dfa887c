/*
 * Finds, loads and caches tables of translated text kept in one folder per language.
 * forResourceFolder is the cached way in: on the first request it has localizedTablePath choose a
 * file, reads it through fromFile and keeps the outcome, which is an empty table if none was found
 * or it was unusable. fromFile adds file handling to fromData, which decodes the bytes and runs
 * StringsFileParser, and both report failure as an Error. lookup falls back on the default or the
 * key, so an empty table still gives text to show.
 */
#include "platform/foundation/StringTable.h"

#include "StringsFileParser.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcStringTable, "pixmosa.platform.strings")

const QString kLocalizationSuffix = QStringLiteral(".lproj");
const QString kTableSuffix = QStringLiteral(".strings");

Error malformed(const QString &message, int line)
{
    QVariantMap info { { kLocalizedDescriptionKey, message } };
    if (line > 0) {
        info.insert(kLocalizedDescriptionKey, QStringLiteral("Line %1: %2").arg(line).arg(message));
        info.insert(kStringTableLineKey, line);
    }
    return Error(kStringTableErrorDomain, kStringTableMalformed, info);
}

// "de_DE" and "de-de" name the same language.
QString normalizedLanguage(const QString &language)
{
    return language.toLower().replace(u'_', u'-');
}

// The folder names a language accepts, best first.
QStringList acceptedNames(const QString &language)
{
    QStringList parts = normalizedLanguage(language).split(u'-', Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype count = parts.size(); count > 0; --count)
        names.append(QStringList(parts.mid(0, count)).join(u'-'));
    // Puts the name without the script just ahead of the bare language: "zh-Hant-TW" gives
    // "zh-hant-tw", "zh-hant", "zh-tw", "zh".
    if (parts.size() >= 3)
        names.insert(names.size() - 1, parts.first() % u'-' % parts.last()); // language and region
    return names;
}

// The localisation (folder name without ".lproj") of available that suits language.
QString matchLanguage(const QString &language, const QStringList &available)
{
    // Names form the outer loop so that a closer match wins wherever its folder stands in the
    // list.
    for (const QString &name : acceptedNames(language)) {
        for (const QString &folder : available) {
            if (normalizedLanguage(folder) == name)
                return folder;
        }
    }
    // As a last resort another variety of the same language will do: "de-AT" accepts "de-DE" when
    // there is neither "de-AT" nor "de".
    const QString primary = normalizedLanguage(language).section(u'-', 0, 0);
    for (const QString &folder : available) {
        if (normalizedLanguage(folder).section(u'-', 0, 0) == primary)
            return folder;
    }
    return {};
}

// The localisations in resourcePath that hold the table, sorted by name.
QStringList localizationsWithTable(const QString &resourcePath, const QString &tableName)
{
    const QDir folder(resourcePath);
    QStringList localizations;
    const QStringList names
        = folder.entryList({ u'*' % kLocalizationSuffix }, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // A language folder without this table is left out, so that it cannot win the match and
        // block the fallback to another language.
        if (QFileInfo::exists(folder.filePath(name % u'/' % tableName % kTableSuffix)))
            localizations.append(name.chopped(kLocalizationSuffix.size()));
    }
    return localizations;
}

// Turns failure into an empty table. A missing table is logged for debugging alone, while one that
// exists but cannot be used gives a warning.
StringTable loadOrEmpty(const QString &resourcePath, const QString &tableName)
{
    const QString path = StringTable::localizedTablePath(resourcePath, tableName, QLocale().uiLanguages());
    if (path.isEmpty()) {
        qCDebug(lcStringTable).noquote() << "no table" << tableName << "in" << resourcePath;
        return {};
    }
    Result<StringTable> table = StringTable::fromFile(path);
    if (!table) {
        qCWarning(lcStringTable).noquote() << "ignoring" << path << ":" << table.error().localizedDescription();
        return {};
    }
    return std::move(table).value();
}

} // namespace

Result<StringTable> StringTable::fromData(const QByteArray &data)
{
    // A byte order mark settles the encoding; without a recognised one the data is read as UTF-8.
    QStringDecoder decoder(QStringDecoder::encodingForData(data).value_or(QStringDecoder::Utf8));
    // The decoder runs when its result is converted to a QString, so hasError tells something only
    // after this line. Declaring text as auto would put the decoding off.
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        return malformed(QStringLiteral("The file is not valid text."), 0);
    StringsFileParser parser(text);
    if (!parser.parse())
        return malformed(parser.errorMessage(), parser.errorLine());
    return StringTable(parser.entries());
}

Result<StringTable> StringTable::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Error(kStringTableErrorDomain, kStringTableUnreadable,
                     { { kLocalizedDescriptionKey, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()) },
                       { kFilePathErrorKey, path } });
    }
    Result<StringTable> table = fromData(file.readAll());
    if (table)
        return table;
    // fromData knows no path, so the error is rebuilt with it while message and line are kept. The
    // code can be fixed because both failures in fromData are kStringTableMalformed.
    QVariantMap info = table.error().userInfo();
    info.insert(kFilePathErrorKey, path);
    return Error(kStringTableErrorDomain, kStringTableMalformed, info);
}

const StringTable &StringTable::forResourceFolder(const QString &resourcePath, const QString &tableName)
{
    // Never destroyed, so references stay valid through the end of the process.
    struct Cache
    {
        std::mutex mutex;
        std::map<std::pair<QString, QString>, std::unique_ptr<const StringTable>> tables;
    };
    static Cache *const cache = new Cache;

    // Held during loading too, so two threads asking for the same table load it once, and requests
    // for other tables wait meanwhile.
    std::lock_guard lock(cache->mutex);
    auto &table = cache->tables[{ resourcePath, tableName }];
    // An empty table from a failed load is kept like any other. Neither a file that appears later
    // nor a change of the user's languages is noticed for a pair already asked for.
    if (!table)
        table = std::make_unique<const StringTable>(loadOrEmpty(resourcePath, tableName));
    return *table;
}

QString StringTable::localizedTablePath(
    const QString &resourcePath, const QString &tableName, const QStringList &languages)
{
    const QStringList available = localizationsWithTable(resourcePath, tableName);
    // English and then "Base" stand behind the user's languages: with French wanted and just "de"
    // and "en" present, "en" is taken.
    const QStringList wanted = languages + QStringList { QStringLiteral("en"), QStringLiteral("Base") };
    for (const QString &language : wanted) {
        const QString localization = matchLanguage(language, available);
        if (!localization.isEmpty())
            return QDir(resourcePath).filePath(localization % kLocalizationSuffix % u'/' % tableName % kTableSuffix);
    }
    // A table directly in the resource folder serves when no localisation matched; an empty path
    // tells the caller that there is none.
    const QString unlocalized = QDir(resourcePath).filePath(tableName % kTableSuffix);
    return QFileInfo::exists(unlocalized) ? unlocalized : QString();
}

// An entry whose text is empty is returned as it is; the fallback is for absent keys, and an empty
// default counts as none given.
QString StringTable::lookup(const QString &key, const QString &defaultValue) const
{
    const auto found = mEntries.constFind(key);
    if (found != mEntries.constEnd())
        return *found;
    return defaultValue.isEmpty() ? key : defaultValue;
}

} // namespace platform
