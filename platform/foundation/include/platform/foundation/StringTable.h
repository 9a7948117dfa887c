#pragma once

#include "platform/foundation/Error.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

inline const QString kStringTableErrorDomain = QStringLiteral("pixmosa.platform.StringTable");
// User-info key of a malformed table's error: the line (1-based) of the fault.
inline const QString kStringTableLineKey = QStringLiteral("Line");

enum StringTableErrorCode : qint64 {
    kStringTableUnreadable = 1, // the file could not be read
    kStringTableMalformed = 2,  // not valid text, or not of the form below
};

// The texts of one ".strings" table, by key. The file holds entries
//     "key" = "value";
// separated by white space, "//" line comments and "/* */" comments. Keys and
// values are quoted, with the escapes \" \\ \' \n \t \r and \Uxxxx (one UTF-16
// unit in hex; pairs of them make characters beyond the basic plane), or plain
// words of letters, digits and "_.-$:". A later entry for a key replaces an
// earlier one. The file is UTF-8, or UTF-16/UTF-32 with a byte-order mark.
class StringTable
{
public:
    StringTable() = default;
    explicit StringTable(QHash<QString, QString> entries)
        : mEntries(std::move(entries))
    {
    }

    // A table from a file's contents. Any fault rejects the whole table (none of the
    // entries before it are kept): the error's description names the line, which is
    // also under kStringTableLineKey.
    static Result<StringTable> fromData(const QByteArray &data);
    static Result<StringTable> fromFile(const QString &path);

    // The table tableName of a resource folder, in the best language for the user
    // (see localizedTablePath), loaded once per folder and table and kept for the
    // life of the process. A missing or malformed table is an empty table (the
    // fault is logged), so lookups answer their keys. Safe from any thread.
    static const StringTable &forResourceFolder(const QString &resourcePath, const QString &tableName);

    // The file "<lang>.lproj/<tableName>.strings" in resourcePath for the first of
    // languages (BCP 47 or "de_DE" style, best first) that has the table, then for
    // "en", then for "Base"; else "<tableName>.strings" in resourcePath itself; else
    // an empty string. A language matches a folder of the same name (case and "-"
    // versus "_" do not matter), then of the name with trailing parts dropped
    // ("zh-Hans-CN" -> "zh-Hans" -> "zh"), then of the same language and region
    // ("zh_CN"), then any folder of the same language.
    static QString localizedTablePath(
        const QString &resourcePath, const QString &tableName, const QStringList &languages);

    // The text for key; when the table has none, defaultValue, or the key itself
    // when defaultValue is empty.
    QString lookup(const QString &key, const QString &defaultValue = QString()) const;

    bool contains(const QString &key) const { return mEntries.contains(key); }
    qsizetype count() const { return mEntries.size(); }
    const QHash<QString, QString> &entries() const { return mEntries; }

private:
    QHash<QString, QString> mEntries;
};

} // namespace platform
