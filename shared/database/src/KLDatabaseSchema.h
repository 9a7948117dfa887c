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
    // The columns each of the two tables has.
    QStringList documentsColumns;
    QStringList documentsOldColumns;
    bool hasUploadURL = false;
    bool hasPredefinedCollectionVersion = false;
    // The names of the triggers on Documents.
    QSet<QString> documentTriggers;
};

// The index that finds a document by its name.
inline const QString kDocumentNameIndex = QStringLiteral("DocumentsByName");
// The index that finds a collection's members, and one member of it.
inline const QString kCollectionMembersIndex = QStringLiteral("MembersByCollection");

// The SQL that makes a library database and brings older ones up to date.
// Table, column and trigger names are those every build of the program uses.
class KLDatabaseSchema
{
public:
    // The statements that make a new database, to be run one after another:
    // nine tables, four triggers and the version row.
    static QStringList creationStatements();
    // The statements that add the indexes a database lacks, to be run in one
    // transaction of their own after it was made or brought up to date. The
    // indexes are no part of the version: older programs keep them as they are.
    static QStringList indexStatements();
    // The statements that turn a database of the given version, holding what
    // state says, into the current one, all to be run in one transaction;
    // empty for current versions. The rows are copied by the columns each
    // table has, whatever version the database claims. An upgrade begun
    // earlier is taken up where it stopped: the table renamed already is
    // copied from, a new table made already is kept with its rows, and only
    // the rows it lacks are copied. A Documents table of an older shape beside
    // the renamed one is an older table too: the rows of both are kept, its
    // own where both have a document.
    static QStringList upgradeStatements(const QString &databaseVersion, const KLSchemaState &state);
    // Whether the schema is the one the upgrade leaves: Documents with every
    // column, nothing left of the renamed table, and the tables and columns
    // older versions lacked.
    static bool isUpgraded(const KLSchemaState &state);
};
