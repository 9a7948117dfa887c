#pragma once

#include <QString>
#include <QStringList>

// The SQL that makes a library database and brings older ones up to date.
// Table, column and trigger names are those every build of the program uses.
class KLDatabaseSchema
{
public:
    // The statements that make a new database, to be run one after another:
    // nine tables, four triggers and the version row.
    static QStringList creationStatements();
    // The statements that turn a database of the given version into the current
    // one, all to be run in one transaction; empty for current versions.
    static QStringList upgradeStatements(const QString &databaseVersion);
};
