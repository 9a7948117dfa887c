#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// What an older database holds of the schema an upgrade makes: an upgrade
// that an earlier program began and did not finish leaves part of it.
struct KLSchemaState
{
    bool hasDocuments = true;
    // The table an upgrade renames Documents to before it makes the new one.
    bool hasDocumentsOld = false;
    bool hasUploadURL = false;
    bool hasPredefinedCollectionVersion = false;
    // The names of the triggers on Documents.
    QSet<QString> documentTriggers;
};

// The SQL that makes a library database and brings older ones up to date.
// Table, column and trigger names are those every build of the program uses.
class KLDatabaseSchema
{
public:
    // The statements that make a new database, to be run one after another:
    // nine tables, four triggers and the version row.
    static QStringList creationStatements();
    // The statements that turn a database of the given version, holding what
    // state says, into the current one, all to be run in one transaction;
    // empty for current versions. An upgrade begun earlier is taken up where
    // it stopped: the table renamed already is copied from, a new table made
    // already is kept with its rows, and only the rows it lacks are copied.
    static QStringList upgradeStatements(const QString &databaseVersion, const KLSchemaState &state);
};
