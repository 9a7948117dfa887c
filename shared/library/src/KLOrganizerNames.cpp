/*
 * Finds names for new and duplicated documents that nothing in the library uses yet. A new name
 * starts from the prefix in the user defaults, with a time stamp if so set; a duplicate's name
 * carries the word "copy". Candidates are made into plain file names, then tried with isFree()
 * while a counter grows. Nothing here reserves the result, so two calls before a document is made
 * can return the same name.
 */
#include "shared/library/KLOrganizerNames.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

const QString kPrefixFormatKey = QStringLiteral("PrefixFormat");
const QString kDocumentNameTypeKey = QStringLiteral("DocumentNameType");
const QString kCopyWord = QStringLiteral("copy");

// The extension of the name goes: everything from the last dot of its last
// path component on, unless the dot begins that component.
QString withoutExtension(const QString &name)
{
    // Without a slash lastIndexOf() gives -1, so the component starts at 0. "Shot.v2.mov" becomes
    // "Shot.v2", while ".mov" stays whole.
    const qsizetype start = name.lastIndexOf(u'/') + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > start ? name.left(dot) : name;
}

// A name from outside becomes one plain file name.
QString asFileName(QString name)
{
    name.replace(u'/', u'-');
    name.remove(QChar(0));
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {};
    return name;
}

bool bundleExists(const QString &folder, const QString &name)
{
    return QFileInfo::exists(KLAppInfo::packageLocation() + u'/' + folder + u'/' + name + u'.' + KLAppInfo::appExtension());
}

} // namespace

bool KLOrganizerNames::isFree(const QString &name) const
{
    // The tests in memory come before those on disk and in the database. A bundle folder without a
    // row still blocks its name, as does a row without a bundle.
    if (!KLDocumentNames::isSafeFileName(name) || mNames.contains(name))
        return false;
    if (bundleExists(QStringLiteral("Images"), name) || bundleExists(QStringLiteral("Videos"), name))
        return false;
    return KLDatabaseInterface::sharedDatabaseInterface().documentKeyForDocumentWithName(name).isEmpty();
}

QString KLOrganizerNames::timeStamp(const QDateTime &date)
{
    // With AP in the format, hh counts to twelve: 15:04:05 ends in "03-04-05_PM". The C locale
    // keeps digits and AM/PM the same for every user.
    return QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd_hh-mm-ss_AP"));
}

QString KLOrganizerNames::documentName(const QDateTime &creationDate) const
{
    QString name = KLUserDefaults::stringForKey(kPrefixFormatKey);
    if (KLUserDefaults::integerForKey(kDocumentNameTypeKey) == 1)
        name += timeStamp(creationDate.isValid() ? creationDate : QDateTime::currentDateTime());
    return generateUniqueNameForDocumentGivenName(name);
}

QString KLOrganizerNames::generateUniqueNameForDocumentGivenName(const QString &name) const
{
    // The extension must go before the slashes do: "a.b/c" has none and becomes "a.b-c", but with
    // the slash replaced first it would be cut to "a".
    return freeName(asFileName(withoutExtension(name)));
}

QString KLOrganizerNames::freeName(const QString &base) const
{
    const QString separator = mCreatingDuplicateDoc ? QStringLiteral(" ") : QString();
    QString candidate = base;
    // The bare base is tried first and numbering starts at 2: "Shot", "Shot2", "Shot3"; for a
    // duplicate "Shot copy", "Shot copy 2".
    for (qint64 counter = 2; !isFree(candidate); ++counter)
        candidate = base + separator + QString::number(counter);
    return candidate;
}

QString KLOrganizerNames::generateUniqueNameForDuplicateDocument(const QString &name)
{
    // freeName() reads this flag for its separator, so it is set before any name is made and
    // cleared before returning; names for new documents get no space.
    mCreatingDuplicateDoc = true;
    const QStringList words = name.split(u' ');
    QString result;
    if (words.size() >= 1 && words.last() == kCopyWord)
        result = getNameForDocumentCopy(name, 1);
    else if (words.size() >= 2 && words.at(words.size() - 2) == kCopyWord && isCharacterValid(words.last())
             && !words.last().isEmpty())
        result = getNameForDocumentCopy(name, words.last().toLongLong());
    else
        result = generateUniqueNameForDocumentGivenName(name + u' ' + kCopyWord);
    mCreatingDuplicateDoc = false;
    return result;
}

QString KLOrganizerNames::getNameForDocumentCopy(const QString &name, qint64 index) const
{
    const QString first = index == 1 ? name + QStringLiteral(" 2") : name;
    qint64 number = index == 1 ? 2 : index;
    // The stem is the name less its number, so counting goes on from there: "Shot copy 5" tries
    // itself, then "Shot copy 6"; "Shot copy" starts at "Shot copy 2".
    const QString stem = first.left(first.size() - QString::number(number).size());
    QString candidate = asFileName(first);
    while (!isFree(candidate))
        candidate = asFileName(stem + QString::number(++number));
    return candidate;
}

bool KLOrganizerNames::isCharacterValid(const QString &text)
{
    // True for an empty text as well, which is why the caller also tests for one: "Shot copy "
    // splits into an empty last word.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}
