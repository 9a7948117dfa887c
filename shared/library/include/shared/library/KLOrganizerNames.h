#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

// The names of the library's documents. Every document's name is the name of
// its bundle folder "<name>.pixmosa" in the package's "Images" or "Videos"
// folder, so a name is free only when no loaded document uses it, no bundle
// of that name lies in either folder and no row of the library database
// (which the other program writes too) carries it. Names are compared exactly.
//
// Only plain file names are handed out: a name never holds "/" or NUL and is
// never "." or "..", so a name from a web page, a file or the user cannot
// place a bundle outside the library.
class KLOrganizerNames
{
public:
    // The library location is read from the settings on every call.
    KLOrganizerNames() = default;

    // --- The names in use
    void insert(const QString &name) { mNames.insert(name); }
    void remove(const QString &name) { mNames.remove(name); }
    bool contains(const QString &name) const { return mNames.contains(name); }
    const QSet<QString> &names() const { return mNames; }
    bool isFree(const QString &name) const;

    // "PrefixFormat", with the creation date's time stamp after it when
    // "DocumentNameType" is 1 (now for an invalid date), made free.
    QString documentName(const QDateTime &creationDate) const;
    // The time stamp "yyyy-MM-dd_hh-mm-ss_AM" of a date in local time,
    // written the same in every locale.
    static QString timeStamp(const QDateTime &date);
    // The name without its extension, or the first of name2, name3 … that is
    // free (name 2, name 3 … for a duplicate).
    QString generateUniqueNameForDocumentGivenName(const QString &name) const;
    // "Shot" → "Shot copy", "Shot copy" → "Shot copy 2", "Shot copy 2" → "Shot copy 3".
    QString generateUniqueNameForDuplicateDocument(const QString &name);
    // The first free numbered copy name after the index (1: the name and " 2").
    QString getNameForDocumentCopy(const QString &name, qint64 index) const;
    // True when every character is a decimal digit; true for an empty string.
    static bool isCharacterValid(const QString &text);

private:
    QString freeName(const QString &base) const;

    QSet<QString> mNames;
    bool mCreatingDuplicateDoc = false;
};
