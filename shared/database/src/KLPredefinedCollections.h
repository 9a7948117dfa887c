#pragma once

#include <QList>
#include <QVariantMap>

class KLDatabaseInterface;

// The program's list of predefined collections (the bundle resource
// "PredefinedCollectionsInfo"), which new databases get and older databases
// receive by a merge.
class KLPredefinedCollections
{
public:
    // The entries of the list, without the collection of AirDrop shares: Linux
    // has no AirDrop. Empty when the list is missing or unreadable.
    static QList<QVariantMap> predefinedCollections();

    // Brings the database's collections to the list's version in one
    // transaction: entries marked 0 under "7.0" that no stored collection equals
    // are added, entries marked 1 replace the name and rules of the stored
    // collection of their name and type (for library collections also of a
    // translation of the name), and the version row then records "7.0"; the
    // key counters are saved in the same transaction. Nothing changes when a
    // step fails. SQLITE_OK, or the failing result.
    static int mergeIntoDatabase(KLDatabaseInterface &database);

private:
    static QVariant readResource(const QString &name);
    static QString storedKeyForEntry(KLDatabaseInterface &database, const QVariantMap &entry);
};
