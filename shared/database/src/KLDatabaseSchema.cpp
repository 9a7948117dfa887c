/*
 * Builds SQL text only; nothing here opens or changes a database. A new library gets the creation
 * list, while an older one gets a list worked out from its version and from the KLSchemaState
 * passed in with it. That list fills one complete Documents table from whatever document tables
 * exist, then adds the triggers, table and column still lacking and stamps the version last. The
 * index list comes after either of them, and isUpgraded tests for the shape the upgrade list
 * leaves. Later statements rely on earlier ones, so their order must be kept.
 */
#include "KLDatabaseSchema.h"

#include "platform/foundation/VersionComparator.h"
#include "shared/database/KLDatabaseInterface.h"

#include <algorithm>

namespace {
// Both CREATE texts and kDocumentColumns name the same sixteen columns in the same order. A column
// added to one has to be added to the others, because an upgrade copies just the columns in that
// list.
const QString kCreateDocuments = QStringLiteral(
    "CREATE table Documents (DocumentKey text PRIMARY KEY NOT NULL, DocumentName text, DocumentType INTEGER, "
    "DocumentIsInTrash INTEGER, DocumentCreationDate text, DocumentIsAnnotated INTEGER, DocumentDescription text, "
    "DocumentURL text, DocumentIsTagged INTEGER, DocumentMediaType INTEGER, DocumentTitle text, DocumentSize text, "
    "DocumentDuration INTEGER, MovieName text, DocumentDurationString text, DocumentFormat text);");
// The upgraded table differs from a new one only in the media type's default,
// which the rows copied from tables without that column receive.
const QString kCreateUpgradedDocuments = QStringLiteral(
    "CREATE table Documents (DocumentKey text PRIMARY KEY NOT NULL, DocumentName text, DocumentType INTEGER, "
    "DocumentIsInTrash INTEGER, DocumentCreationDate text, DocumentIsAnnotated INTEGER, DocumentDescription text, "
    "DocumentURL text, DocumentIsTagged INTEGER, DocumentMediaType INTEGER DEFAULT 0, DocumentTitle text, "
    "DocumentSize text, DocumentDuration INTEGER, MovieName text, DocumentDurationString text, DocumentFormat text);");
const QString kCreateUploadURL
    = QStringLiteral("CREATE table UploadURL (DocumentKey text REFERENCES Documents, SiteId text, UploadURL text);");
// The REFERENCES clauses name no ON DELETE action, so triggers clear the dependent rows. This one
// takes a document out of its collections and delete_docs removes its tags. Neither touches Export
// or UploadURL, for which there are separate prepared deletes.
const QString kCreateDeleteDocumentsTrigger = QStringLiteral(
    "CREATE TRIGGER delete_documents BEFORE DELETE ON Documents BEGIN DELETE FROM CollectionDocRelation WHERE "
    "DocumentKey = OLD.DocumentKey;END;");
const QString kCreateDeleteDocsTrigger = QStringLiteral(
    "CREATE TRIGGER delete_docs BEFORE DELETE ON Documents BEGIN DELETE FROM Tags WHERE DocumentKey = "
    "OLD.DocumentKey;END;");

// The columns of Documents, in the order the table has them.
const QStringList kDocumentColumns { QStringLiteral("DocumentKey"), QStringLiteral("DocumentName"),
                                     QStringLiteral("DocumentType"), QStringLiteral("DocumentIsInTrash"),
                                     QStringLiteral("DocumentCreationDate"), QStringLiteral("DocumentIsAnnotated"),
                                     QStringLiteral("DocumentDescription"), QStringLiteral("DocumentURL"),
                                     QStringLiteral("DocumentIsTagged"), QStringLiteral("DocumentMediaType"),
                                     QStringLiteral("DocumentTitle"), QStringLiteral("DocumentSize"),
                                     QStringLiteral("DocumentDuration"), QStringLiteral("MovieName"),
                                     QStringLiteral("DocumentDurationString"), QStringLiteral("DocumentFormat") };
// The table an upgrade fills before it takes the name Documents.
const QString kUpgradedDocuments = QStringLiteral("DocumentsUpgraded");

// Extra columns and a different order do not matter. An empty list fails, so a state whose columns
// were not filled in counts as an older table.
bool hasEveryDocumentColumn(const QStringList &columns)
{
    return std::all_of(kDocumentColumns.cbegin(), kDocumentColumns.cend(),
                       [&columns](const QString &column) { return columns.contains(column); });
}

// Copies the rows of `source` that `target` lacks, by the columns both have.
QString copyMissingRows(const QString &source, const QStringList &sourceColumns, const QString &target)
{
    QStringList common;
    // Walking kDocumentColumns instead of the source's list drops columns the current table does
    // not know. Columns the source lacks stay out of the INSERT and take the target's default,
    // which in the upgraded table is 0 for DocumentMediaType.
    for (const QString &column : kDocumentColumns) {
        if (sourceColumns.contains(column))
            common.append(column);
    }
    const QString columns = common.join(QStringLiteral(", "));
    // For a DocumentsOld with only DocumentKey and DocumentName and the target Documents, the text
    // begins "INSERT INTO Documents (DocumentKey, DocumentName) SELECT DocumentKey, DocumentName
    // FROM DocumentsOld". The source must have DocumentKey, since the filter reads it.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE DocumentKey NOT IN (SELECT DocumentKey FROM %1);")
        .arg(target, columns, source);
}
} // namespace

QStringList KLDatabaseSchema::creationStatements()
{
    // A trigger has semicolons inside its body, so each entry is to be run whole and not split at
    // them. Tables come before the triggers made on them, and KelvanoInfo before its row. The
    // version strings are put between single quotes unescaped and so must not contain one.
    return {
        QStringLiteral("CREATE table Collections (CollectionKey text PRIMARY KEY NOT NULL, CollectionName text, "
                       "CollectionType INTEGER, SmartFilterSelection INTEGER);"),
        kCreateDocuments,
        QStringLiteral("CREATE table CollectionDocRelation (CollectionKey text REFERENCES Collections, DocumentKey "
                       "text REFERENCES Documents);"),
        QStringLiteral("CREATE table DatabaseInfo (CollectionKeyCount INTEGER, DocumentKeyCount INTEGER);"),
        QStringLiteral("CREATE table SmartRules (CollectionKey text REFERENCES Collections, SmartFilter INTEGER, "
                       "SmartFilterOption INTEGER, SmartFilterValue text);"),
        QStringLiteral("CREATE table Tags (DocumentKey text REFERENCES Documents, Tag text);"),
        QStringLiteral("CREATE table Export (DocumentKey text REFERENCES Documents, PublishType INTEGER);"),
        kCreateUploadURL,
        kCreateDeleteDocumentsTrigger,
        QStringLiteral("CREATE TRIGGER delete_collections BEFORE DELETE ON Collections BEGIN DELETE FROM "
                       "CollectionDocRelation WHERE CollectionKey = OLD.CollectionKey;END;"),
        QStringLiteral("CREATE TRIGGER delete_smartrules BEFORE DELETE ON Collections BEGIN DELETE FROM SmartRules "
                       "WHERE CollectionKey = OLD.CollectionKey;END;"),
        kCreateDeleteDocsTrigger,
        QStringLiteral(
            "CREATE TABLE KelvanoInfo(AppName text, DatabaseVersion text, PredefinedCollectionVersion text);"),
        QStringLiteral("INSERT INTO KelvanoInfo (AppName, DatabaseVersion, PredefinedCollectionVersion) VALUES "
                       "('%1','%2', '%3');")
            .arg(kAppNameVersion, kDatabaseVersion, kPredefinedCollectionVersion),
    };
}

QStringList KLDatabaseSchema::indexStatements()
{
    // Dropping a table drops its indexes too, so an upgrade that rebuilds Documents has to be
    // finished before these run. In the second index CollectionKey comes first, which lets it
    // serve a search by collection alone as well as one for a single member.
    return { QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Documents (DocumentName);").arg(kDocumentNameIndex),
             QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON CollectionDocRelation (CollectionKey, DocumentKey);")
                 .arg(kCollectionMembersIndex) };
}

// Three shapes show the paths. If Documents lacks DocumentFormat, DocumentsUpgraded is created and
// filled, Documents is dropped and the new table takes its name. If a complete Documents stands
// beside DocumentsOld, the missing rows are copied straight into it. If both are of an older
// shape, Documents is copied first, so for a key found in both the second copy skips the row of
// DocumentsOld.
QStringList KLDatabaseSchema::upgradeStatements(const QString &databaseVersion, const KLSchemaState &state)
{
    if (!platform::isOlderVersion(databaseVersion, kDatabaseVersion))
        return {};
    QStringList statements;
    const bool keepsNewDocuments = state.hasDocuments && hasEveryDocumentColumn(state.documentsColumns);
    const QString target = keepsNewDocuments ? QStringLiteral("Documents") : kUpgradedDocuments;
    if (!keepsNewDocuments)
        statements << QString(kCreateUpgradedDocuments).replace(QStringLiteral("CREATE table Documents"), QStringLiteral("CREATE table ") + kUpgradedDocuments);
    // A row the later table holds already is the later one.
    if (state.hasDocuments && !keepsNewDocuments)
        statements << copyMissingRows(QStringLiteral("Documents"), state.documentsColumns, target)
                   << QStringLiteral("DROP table Documents;");
    if (state.hasDocumentsOld)
        statements << copyMissingRows(QStringLiteral("DocumentsOld"), state.documentsOldColumns, target)
                   << QStringLiteral("DROP table DocumentsOld;");
    // The name Documents is free by now: the table was either absent or dropped above.
    if (!keepsNewDocuments)
        statements << QStringLiteral("ALTER table %1 RENAME TO Documents;").arg(kUpgradedDocuments);
    // Triggers made on the new table stay; those of an older one went with it.
    const QSet<QString> kept = keepsNewDocuments ? state.documentTriggers : QSet<QString>();
    // Creating a trigger under a name in use fails and would undo the whole upgrade, hence the
    // checks. They come after the rename because both triggers are declared on Documents.
    if (!kept.contains(QStringLiteral("delete_documents")))
        statements << kCreateDeleteDocumentsTrigger;
    if (!kept.contains(QStringLiteral("delete_docs")))
        statements << kCreateDeleteDocsTrigger;
    if (!state.hasUploadURL)
        statements << kCreateUploadURL;
    // Adding a column that exists already is an error in SQLite, so the state has to tell whether
    // it is there.
    if (!state.hasPredefinedCollectionVersion)
        statements << QStringLiteral("ALTER table KelvanoInfo ADD PredefinedCollectionVersion text;");
    // The predefined-collection version is written by the merge that follows,
    // once the collections are in.
    statements << QStringLiteral("UPDATE KelvanoInfo SET AppName = '%1', DatabaseVersion = '%2';")
                      .arg(kAppNameVersion, kDatabaseVersion);
    return statements;
}

bool KLDatabaseSchema::isUpgraded(const KLSchemaState &state)
{
    // Neither the version row nor the indexes are looked at; this judges the shape alone.
    return state.hasDocuments && hasEveryDocumentColumn(state.documentsColumns) && !state.hasDocumentsOld
        && state.hasUploadURL && state.hasPredefinedCollectionVersion
        && state.documentTriggers.contains(QStringLiteral("delete_documents"))
        && state.documentTriggers.contains(QStringLiteral("delete_docs"));
}
