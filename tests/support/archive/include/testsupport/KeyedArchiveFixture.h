#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// Keyed archives as another device's object archiver writes them, with real
// references (UIDs) in a binary property list: for the tests of the archive
// reader, the phone's image records and the inputs of its fuzz target.
namespace testsupport {

// The archive of a plain value: dictionaries, arrays, strings, data, dates and
// numbers, each in the form the archiver gives it.
QByteArray keyedArchive(const QVariant &root);

// A class record {"$classname", "$classes"} for an objects table; the first
// name is the class's own.
QVariantMap archivedClass(const QStringList &chain);
// The reference to entry index of the objects table.
QVariantMap archivedReference(qint64 index);

// An archive built by hand: the objects table as given, its root the entry at
// rootIndex. Every {"CF$UID": n} in it is written as a reference.
QByteArray keyedArchiveOfObjects(const QVariantList &objects, qint64 rootIndex,
                                 const QString &archiver = QStringLiteral("NSKeyedArchiver"));

} // namespace testsupport
