#include "KLDatabaseSchema.h"

#include "platform/foundation/VersionComparator.h"
#include "shared/database/KLDatabaseInterface.h"

namespace {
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
const QString kCreateDeleteDocumentsTrigger = QStringLiteral(
    "CREATE TRIGGER delete_documents BEFORE DELETE ON Documents BEGIN DELETE FROM CollectionDocRelation WHERE "
    "DocumentKey = OLD.DocumentKey;END;");
const QString kCreateDeleteDocsTrigger = QStringLiteral(
    "CREATE TRIGGER delete_docs BEFORE DELETE ON Documents BEGIN DELETE FROM Tags WHERE DocumentKey = "
    "OLD.DocumentKey;END;");

// Versions before "2.0" had the first nine document columns only.
const QString kCopyFirstColumns = QStringLiteral(
    "INSERT INTO Documents (DocumentKey, DocumentName, DocumentType, DocumentIsInTrash, DocumentCreationDate, "
    "DocumentIsAnnotated, DocumentDescription, DocumentURL, DocumentIsTagged) SELECT DocumentKey, DocumentName, "
    "DocumentType, DocumentIsInTrash, DocumentCreationDate, DocumentIsAnnotated, DocumentDescription, DocumentURL, "
    "DocumentIsTagged FROM DocumentsOld;");
// Versions from "2.0" had every column but the format.
const QString kCopyAllButFormat = QStringLiteral(
    "INSERT INTO Documents (DocumentKey, DocumentName, DocumentType, DocumentIsInTrash, DocumentCreationDate, "
    "DocumentIsAnnotated, DocumentDescription, DocumentURL, DocumentIsTagged, DocumentMediaType, DocumentTitle, "
    "DocumentSize,DocumentDuration, MovieName, DocumentDurationString) SELECT DocumentKey, DocumentName, "
    "DocumentType, DocumentIsInTrash, DocumentCreationDate, DocumentIsAnnotated, DocumentDescription, DocumentURL, "
    "DocumentIsTagged, DocumentMediaType, DocumentTitle, DocumentSize,DocumentDuration, MovieName, "
    "DocumentDurationString FROM DocumentsOld;");
} // namespace

QStringList KLDatabaseSchema::creationStatements()
{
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

QStringList KLDatabaseSchema::upgradeStatements(const QString &databaseVersion, const KLSchemaState &state)
{
    if (!platform::isOlderVersion(databaseVersion, kDatabaseVersion))
        return {};
    const bool beforeTwo = platform::isOlderVersion(databaseVersion, QStringLiteral("2.0"));
    QStringList statements;
    if (!state.hasDocumentsOld)
        statements << QStringLiteral("ALTER table Documents RENAME TO DocumentsOld;");
    const bool keepsNewDocuments = state.hasDocumentsOld && state.hasDocuments;
    if (!keepsNewDocuments)
        statements << kCreateUpgradedDocuments;
    QString copy = beforeTwo ? kCopyFirstColumns : kCopyAllButFormat;
    // A row the new table holds already is the later one.
    if (keepsNewDocuments)
        copy.replace(QStringLiteral("FROM DocumentsOld;"),
                     QStringLiteral("FROM DocumentsOld WHERE DocumentKey NOT IN (SELECT DocumentKey FROM Documents);"));
    statements << copy << QStringLiteral("DROP table DocumentsOld;");
    // Triggers made on the new table stay; those of the renamed one went with it.
    const QSet<QString> kept = keepsNewDocuments ? state.documentTriggers : QSet<QString>();
    if (!kept.contains(QStringLiteral("delete_documents")))
        statements << kCreateDeleteDocumentsTrigger;
    if (!kept.contains(QStringLiteral("delete_docs")))
        statements << kCreateDeleteDocsTrigger;
    if (beforeTwo && !state.hasUploadURL)
        statements << kCreateUploadURL;
    if (beforeTwo && !state.hasPredefinedCollectionVersion)
        statements << QStringLiteral("ALTER table KelvanoInfo ADD PredefinedCollectionVersion text;");
    // The predefined-collection version is written by the merge that follows,
    // once the collections are in.
    statements << QStringLiteral("UPDATE KelvanoInfo SET AppName = '%1', DatabaseVersion = '%2';")
                      .arg(kAppNameVersion, kDatabaseVersion);
    return statements;
}
