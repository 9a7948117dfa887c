#pragma once

#include "shared/database/KLDatabaseQuery.h"
#include "shared/database/KLDatabaseStatementRunner.h"
#include "shared/database/KLKeyGenerator.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <atomic>
#include <optional>

// The version row of a current database.
inline const QString kAppNameVersion = QStringLiteral("Kelvano 4.0");
inline const QString kDatabaseVersion = QStringLiteral("5.0");
inline const QString kPredefinedCollectionVersion = QStringLiteral("7.0");

// The bundle resource that maps sort-field codes (decimal text) to Documents columns.
inline const QString kDatabaseColumnNamesForSortResource = QStringLiteral("KLDatabaseColumnNamesForSort");

// The one way to the library database: a process-wide object that owns the
// SQLite connection, its prepared statements, the key generator and the change
// counter. Rows travel as info dictionaries (KLDatabaseKeys.h).
//
// Results called "result code" are the SQLite result of the last statement step:
// 101 (SQLITE_DONE) on success. No operation throws; failures are logged as
// "Database Error--->" with the code, and bulk operations go on with the next row.
// User text is always bound as a statement parameter.
//
// Every operation takes one recursive lock, so any thread may call and nested
// calls re-enter it. The other program may have the same file open: SQLite's
// file locks coordinate the two, and a statement that finds the file locked
// waits up to busyTimeout() before it fails with SQLITE_BUSY. The connection,
// its statements, the lock, statement text and transactions are the part
// KLDatabaseStatementRunner (busyTimeout(), executeSQLQuery(),
// runInTransaction(), isDatabaseClosed()).
class KLDatabaseInterface : public KLDatabaseStatementRunner
{
public:
    // The result codes of success, for callers that do not include SQLite.
    static constexpr int kResultOk = 0;     // SQLITE_OK
    static constexpr int kResultDone = 101; // SQLITE_DONE

    static KLDatabaseInterface &sharedDatabaseInterface();

    // --- Connection

    // Creates the database file with the schema and prepares the statements.
    // False (logged) when the file cannot be made or the schema not written.
    // A connection open before is closed first.
    bool createDatabase(const QString &path);
    // Opens an existing database file; prepares nothing. A connection open
    // before is closed first. False (logged) when the file cannot be opened.
    // Creating or opening a database starts the key counters from zero.
    bool openDatabase(const QString &path);
    // Prepares the statements and loads the database's own key counters;
    // after every open. SQLITE_OK, or the failure (SQLITE_BUSY when another
    // connection holds the file) after which no key may be handed out.
    int prepareDatabaseForReadAndWrite();
    // Finalizes the statements and closes the connection; true once closed.
    // Operations after a close fail until the next open.
    bool closeDatabase();

    // Rises after each change that smart collections must see (document adds,
    // deletions, trash states, tags, shares and single-column updates).
    qint32 persistentId() const { return mPersistentId.load(); }
    KLKeyGenerator &keyGenerator() { return mKeyGenerator; }

    // The version texts of the version row; null when there is none. result,
    // when given, receives SQLITE_OK when the row could be read (or there is
    // none), else the failure, such as SQLITE_BUSY.
    QString databaseVersionInfo(int *result = nullptr);
    QString predefinedCollectionVersionInfo(int *result = nullptr);
    // Brings a database of an older version to the current schema in one
    // transaction: SQLITE_OK when done (or nothing was needed), else the result
    // of the first failing statement, after which nothing was changed.
    int handleCompatibilityFrom(const QString &databaseVersion, const QString &targetVersion);
    // Writes the key counters when a key was handed out since they were saved;
    // inside the caller's transaction, if there is one. SQLITE_OK when written
    // or nothing was to be written; after a failure they stay marked changed.
    int saveDatabaseInfo();
    // A new document key from this program's counter. The main application
    // and the helper each have a connection and counters of their own; when
    // the other program has given the key a row before this one adds its
    // row, addDocumentWithInfo() gives the row a new key, so that no key is
    // stored twice.
    QString generateDocumentKey();

    // --- Collections

    // The collection row (and its rules, for types with bit 1, 2 or 4); a new
    // key is stored into info when it has none. Result code.
    int writeCollection(QVariantMap &info);
    // In one transaction; then saves the key counters. The positions of the
    // infos whose rows were refused (all of them when the transaction could
    // not be committed).
    QList<qsizetype> writeCollections(QList<QVariantMap> &infos);
    int addCollectionWithInfo(QVariantMap &info);
    void generateCollectionKeyForInfo(QVariantMap &info);
    // The triggers remove its rules and memberships.
    int deleteCollectionForKey(const QString &collectionKey);
    int updateCollectionName(const QString &name, const QString &collectionKey);
    // New name, selection and rules.
    int updateSmartCollectionWithInfo(const QVariantMap &info, const QString &collectionKey);
    // One collection info per row, in table order, with the rules of types 1, 2 and 4.
    void loadCollectionsIntoArray(QList<QVariantMap> &array);
    void readSmartRulesInfoIntoArray(QVariantList &array, const QString &collectionKey);
    // The key of the first collection of that name and type; null when none.
    QString collectionKeyForCollectionWithName(const QString &name, qint64 type);

    // --- Documents

    // The document row with its share records, upload addresses and tags; a new
    // key is stored into info when it has none. Absent facts get their defaults
    // (annotated 1, duration -1, format "kelvano", texts empty). Result code.
    int writeDocument(QVariantMap &info);
    // In one transaction; then saves the key counters. The positions of the
    // infos whose rows were refused (all of them when the transaction could
    // not be committed).
    QList<qsizetype> writeDocuments(QList<QVariantMap> &infos);
    // The row (writeDocument()) and the key counters, in one transaction.
    int addDocumentWithInfo(QVariantMap &info);
    // True with info filled when the row exists; false, without a log, when not.
    bool readDocumentInfo(QVariantMap &info, const QString &documentKey);
    // Deletes the row with its memberships, tags, share records and upload addresses.
    int deleteDocumentForKey(const QString &documentKey);
    // Result code of the last deletion; 101 for none.
    int deleteDocuments(const QStringList &documentKeys);
    QString documentKeyForDocumentWithName(const QString &name);
    // The names that no row carries, in the order given, with one query;
    // none when the database cannot answer, so that a failed read never takes
    // a listed document for an unlisted one.
    QStringList unlistedDocumentNames(const QStringList &names);
    // 1 moves into the trash, 0 out of it.
    int writeDocumentState(qint64 state, const QString &documentKey);
    int writeDocumentState(qint64 state, const QStringList &documentKeys);

    // --- Membership

    int writeDocumentKey(const QString &documentKey, const QString &collectionKey);
    void addDocumentKeys(const QStringList &documentKeys, const QString &collectionKey);
    // Replaces the collection's members (the stored contents of a smart collection).
    void writeDocumentKeys(const QStringList &documentKeys, const QString &collectionKey);
    int deleteDocumentKey(const QString &documentKey, const QString &collectionKey);

    // --- Tags, share records, upload addresses

    void writeTags(const QStringList &tags, const QString &documentKey);
    // Replaces the tags and sets the tagged flag from them.
    int updateDocumentTags(const QStringList &tags, const QString &documentKey);
    // Every distinct tag; nothing on error.
    std::optional<QStringList> readAllTags();
    void readTagsIntoArray(QStringList &array, const QString &documentKey);
    // Adds one row per share-target number, keeping older rows.
    void writeExports(const QVariantList &publishTypes, const QString &documentKey);
    void updateDocumentPublishType(const QVariantList &publishTypes, const QString &documentKey);
    void readExportsIntoArray(QVariantList &array, const QString &documentKey);
    // Adds one row per site identifier -> address entry, keeping older rows.
    void writeUploadURLs(const QVariantMap &urls, const QString &documentKey);
    void updateDocumentUploadURL(const QVariantMap &urls, const QString &documentKey);
    // Rows with an empty site or address are left out.
    void readUploadURLsIntoDictionary(QVariantMap &dictionary, const QString &documentKey);

    // --- Single columns of a document row; each answers the result code.

    void updateDocumentAnnotationState(bool annotated, const QString &documentKey);
    int updateDocumentDescription(const QString &description, const QString &documentKey);
    int updateDocumentURL(const QString &url, const QString &documentKey);
    int updateDocumentDurationString(const QString &duration, const QString &documentKey);
    int updateDocumentName(const QString &name, const QString &documentKey);
    int updateDocumentType(qint64 type, const QString &documentKey);
    int updateDocumentTitle(const QString &title, const QString &documentKey);
    int updateDocumentSize(const QString &size, const QString &documentKey);
    int updateDocumentMediaType(qint64 mediaType, const QString &documentKey);
    int updateDocumentDuration(qint64 seconds, const QString &documentKey);
    int updateDocumentCreationDate(const QDateTime &date, const QString &documentKey);
    int updateDocumentMovieName(const QString &movieName, const QString &documentKey);

    // --- Document lists, appended to keys in the order of the sort criteria.
    // Each answers SQLITE_DONE once every key was read; after a failure it
    // appends nothing and answers the failure, so an empty list is never
    // taken for a failed one.

    // The members of a collection that are not in the trash.
    int documentKeysFromCollectionForKey(
        QStringList &keys, const QString &collectionKey, const QVariantMap &sortCriteria);
    // Every document of the library that satisfies the rules.
    int documentKeysForSmartRules(QStringList &keys, const QVariantMap &rules, const QVariantMap &sortCriteria);
    // The members of the parent collection that satisfy the search; trashed
    // documents when the parent is the trash, the others otherwise.
    int documentKeysForSearchCriteria(
        QStringList &keys, const QVariantMap &searchCriteria, const QVariantMap &sortCriteria);

private:
    KLDatabaseInterface();
    int createTables();
    // Writes the key counters, each raised first to the file's if that is
    // higher; inside a transaction.
    int storeKeyCounters();
    // Writes the rows in one transaction, then saves the key counters; the
    // positions of the rows refused.
    QList<qsizetype> writeRows(QList<QVariantMap> &infos, int (KLDatabaseInterface::*writeRow)(QVariantMap &));
    int updateColumn(KLStatement statement, const QVariant &value, const QString &documentKey);
    int deleteDocumentRow(const QString &documentKey);
    // The result of the last rule row; lastResult when there are no rules.
    int writeSmartRules(const QVariantMap &rules, const QString &collectionKey, int lastResult);
    void insertUploadURLs(const QVariantMap &urls, const QString &documentKey, const char *logMarker);
    int appendDocumentKeys(QStringList &keys, const KLDatabaseQuery &query, const QVariantMap &sortCriteria);

    std::atomic<qint32> mPersistentId { 1 };
    KLKeyGenerator mKeyGenerator;
    // Keys generateDocumentKey() handed out whose rows are not stored yet.
    QSet<QString> mHandedOutDocumentKeys;
    const QVariantMap mDatabaseColumnNamesDictionary;
};
