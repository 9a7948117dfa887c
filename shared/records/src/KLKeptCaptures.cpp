/*
 * Remembers the bundle path of each kept capture in a small property list file named after the
 * capture's UUID. Recording, looking up and forgetting all check the identifier before they build
 * a path from it, because it becomes a file name.
 */
#include "shared/records/KLKeptCaptures.h"

#include "shared/records/KLRecordError.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

QString KLKeptCaptures::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pixmosa/KeptCaptures");
}

bool KLKeptCaptures::isIdentifier(const QString &text)
{
    const QUuid uuid = QUuid::fromString(text);
    // The round trip through QUuid admits just the plain form with hyphens: text in braces parses
    // but differs from the result. Upper case passes, and the null UUID, which also stands for a
    // failed parse, does not.
    return !uuid.isNull() && uuid.toString(QUuid::WithoutBraces) == text.toLower();
}

QString KLKeptCaptures::newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

KLKeptCaptures::KLKeptCaptures(QString folder)
    : mFolder(std::move(folder))
{
}

platform::Error KLKeptCaptures::record(const QString &identifier, const QString &bundlePath) const
{
    if (!isIdentifier(identifier))
        return malformedRecordError(QStringLiteral("A kept capture"), QStringLiteral("its identifier is not a UUID"));
    if (const platform::Error made = platform::FileUtilities::createDirectory(mFolder); !made.isNull())
        return made;
    // The folder must exist before its permissions can be narrowed to the owner; this is repeated
    // with every record.
    QFile::setPermissions(mFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return platform::PropertyList::writeFile(filePath(identifier), bundlePath, platform::PropertyList::Format::Binary);
}

QString KLKeptCaptures::bundlePath(const QString &identifier) const
{
    if (!isIdentifier(identifier))
        return {};
    const QVariant stored = platform::PropertyList::readFile(filePath(identifier)).valueOr({});
    // A file that cannot be read and one that holds something other than a string both give an
    // empty path.
    return platform::PropertyList::kindOf(stored) == platform::PropertyList::Kind::String ? stored.toString() : QString();
}

void KLKeptCaptures::forget(const QStringList &identifiers) const
{
    for (const QString &identifier : identifiers) {
        // Other texts are skipped without notice, and a file that is already gone does not stop
        // the loop.
        if (isIdentifier(identifier))
            QFile::remove(filePath(identifier));
    }
}

QString KLKeptCaptures::filePath(const QString &identifier) const
{
    // Lower case makes both spellings of a UUID lead to the same file.
    return QDir(mFolder).filePath(identifier.toLower() + QStringLiteral(".plist"));
}
