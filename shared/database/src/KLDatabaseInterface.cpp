/*
 * Runs the library's SQL over one shared SQLite connection: it creates, opens and upgrades the
 * database and reads and writes collections, documents, membership, tags, share records and upload
 * addresses. Opening has two stages, first the connection and then, once the schema is current,
 * the prepared statements and key counters. The database lock is recursive, so a method that holds
 * it can call another that takes it, and larger changes are grouped into transactions. Keys for
 * new rows come from counters in memory that are matched with those in the file, because another
 * program may write to the same database.
 */
#include "shared/database/KLDatabaseInterface.h"

#include "KLDatabaseLog.h"
#include "KLDatabaseSchema.h"
#include "KLDatabaseStatements.h"
#include "KLPreparedStatement.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/VersionComparator.h"
#include "shared/database/KLDatabaseDateFormatter.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/database/KLSmartQueryBuilder.h"
#include "shared/documents/KLInfoValue.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>

#include <algorithm>

namespace {
using Lock = std::lock_guard<std::recursive_mutex>;

// Tested with & when a collection is written: a type that has one of these bits gets a filter
// selection and smart rules.
constexpr qint64 kSmartCollectionBits = kLibraryCollectionType | kTrashCollectionType | kSmartCollectionType;
// Stored in the format column when a document's info has no format or an empty one.
const QString kAbsentFormat = QStringLiteral("kelvano");

QVariantMap readSortColumnNames()
{
    // Without the table documents are listed in the order the database keeps.
    const platform::Result<QVariant> names
        = platform::Bundle::mainBundle().propertyListResource(kDatabaseColumnNamesForSortResource);
    if (!names)
        qCWarning(lcDatabase).noquote() << names.error().localizedDescription();
    // A failed read ends as an empty map, since an invalid QVariant converts to one. The
    // constructor calls this once, so the table is not looked for again later.
    return names.valueOr(QVariant()).toMap();
}

// Absent texts are stored as empty text.
QString textOrEmpty(const QVariantMap &info, const QString &key)
{
    const QString text = KLInfoValue::stringValue(info.value(key));
    // The literal is empty but not null, which is the difference that matters here: a null string
    // stands for no value.
    return text.isNull() ? QStringLiteral("") : text;
}

bool isSmartType(qint64 type)
{
    return type == kLibraryCollectionType || type == kTrashCollectionType || type == kSmartCollectionType;
}

// The names of the table's columns; none for a table that is not there.
QStringList tableColumns(sqlite3 *connection, const QString &table, int &result)
{
    QStringList columns;
    KLPreparedStatement select(connection, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    select.bindValues({ table });
    const int read = readRows(select, [&columns](const KLPreparedStatement &row) { columns.append(row.columnText(0)); });
    // A complete read ends with SQLITE_DONE; it becomes SQLITE_OK so that callers can test for one
    // success value.
    result = read == SQLITE_DONE ? SQLITE_OK : read;
    return columns;
}

// What the database holds of the schema an upgrade makes; SQLITE_OK or the
// failure that stopped the reading.
int readSchemaState(sqlite3 *connection, KLSchemaState &state)
{
    KLPreparedStatement select(connection,
                               QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('table', "
                                              "'trigger')"));
    // The rows below can only switch a flag on, so this one has to start as false.
    state.hasDocuments = false;
    int result = readRows(select, [&state](const KLPreparedStatement &row) {
        const QString name = row.columnText(1);
        if (row.columnText(0) == QStringLiteral("trigger")) {
            // Only the triggers on Documents are collected; those of other tables are passed over.
            if (row.columnText(2) == QStringLiteral("Documents"))
                state.documentTriggers.insert(name);
            return;
        }
        state.hasDocuments |= name == QStringLiteral("Documents");
        state.hasDocumentsOld |= name == QStringLiteral("DocumentsOld");
        state.hasUploadURL |= name == QStringLiteral("UploadURL");
    });
    if (result != SQLITE_DONE)
        return result;
    // tableColumns overwrites result, so each later read runs only after a success. That way the
    // first failure is the one returned.
    state.hasPredefinedCollectionVersion = tableColumns(connection, QStringLiteral("KelvanoInfo"), result)
                                               .contains(QStringLiteral("PredefinedCollectionVersion"));
    if (result == SQLITE_OK)
        state.documentsColumns = tableColumns(connection, QStringLiteral("Documents"), result);
    if (result == SQLITE_OK)
        state.documentsOldColumns = tableColumns(connection, QStringLiteral("DocumentsOld"), result);
    return result;
}

// Loads the key counters of the database's version row, when it has one;
// SQLITE_OK, or the failure.
int readKeyCounters(sqlite3 *connection, KLKeyGenerator &keyGenerator)
{
    KLPreparedStatement select;
    // The columns are read by position because of SELECT *: the collection count must be column 0
    // and the document count column 1.
    int result = select.prepare(connection, QStringLiteral("SELECT * FROM DatabaseInfo"));
    if (result != SQLITE_OK)
        return result;
    result = select.step();
    if (result == SQLITE_ROW) {
        keyGenerator.setCollectionKeyCount(select.columnInteger(0));
        keyGenerator.setDocumentKeyCount(select.columnInteger(1));
        return SQLITE_OK;
    }
    // SQLITE_DONE means the table has no row. The counters then stay as they are, which is zero
    // after an opening.
    if (result != SQLITE_DONE) {
        logDatabaseError(result);
        return result;
    }
    return SQLITE_OK;
}

// The key under keyName, or a new one that is stored into info.
QString keyForInfo(QVariantMap &info, const QString &keyName, KLKeyGenerator &keyGenerator,
                   QString (KLKeyGenerator::*generate)())
{
    QString key = KLInfoValue::stringValue(info.value(keyName));
    // An absent key and an empty one are treated alike; a key already there is kept and uses up no
    // count.
    if (key.isEmpty()) {
        key = (keyGenerator.*generate)();
        info.insert(keyName, key);
    }
    return key;
}

// The counters of a database closed are not those of the one opened next.
void startKeyCountersFromZero(KLKeyGenerator &keyGenerator)
{
    keyGenerator.setCollectionKeyCount(0);
    keyGenerator.setDocumentKeyCount(0);
    // With the mark cleared, keys handed out for the previous database do not cause a save into
    // the next one.
    keyGenerator.setDocumentKeyCountDirty(false);
}

} // namespace

KLDatabaseInterface &KLDatabaseInterface::sharedDatabaseInterface()
{
    // Made on the first call, and only once even if several threads arrive together.
    static KLDatabaseInterface interface;
    return interface;
}

KLDatabaseInterface::KLDatabaseInterface() : mDatabaseColumnNamesDictionary(readSortColumnNames()) {}

// --- Connection

bool KLDatabaseInterface::createDatabase(const QString &path)
{
    Lock lock(databaseLock());
    startKeyCountersFromZero(mKeyGenerator);
    if (openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
        return false;
    // A database with only some of its tables is not left open for use.
    if (createTables() != SQLITE_OK) {
        closeConnection();
        return false;
    }
    // SQLite resolves table and column names while it prepares a statement, so this has to follow
    // createTables. The key counters are not read, as they start from zero for a new database.
    prepareStatements();
    return true;
}

int KLDatabaseInterface::createTables()
{
    // The indexes come after the tables they are built on. The first failing statement ends the
    // creation, and its result is returned.
    for (const QString &sql : KLDatabaseSchema::creationStatements() + KLDatabaseSchema::indexStatements()) {
        const int result = execute(sql);
        if (result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

// Without SQLITE_OPEN_CREATE an absent file is an error and not a new, empty database. No
// statement is prepared yet, because the schema may still need an upgrade;
// prepareDatabaseForReadAndWrite has to follow before documents or collections are written.
bool KLDatabaseInterface::openDatabase(const QString &path)
{
    Lock lock(databaseLock());
    startKeyCountersFromZero(mKeyGenerator);
    return openConnection(path, SQLITE_OPEN_READWRITE) == SQLITE_OK;
}

// Both steps run even if the first one fails, so the key counters are loaded whatever became of
// the statements. The first failure is the one returned.
int KLDatabaseInterface::prepareDatabaseForReadAndWrite()
{
    Lock lock(databaseLock());
    const int prepared = prepareStatements();
    const int read = readKeyCounters(connection(), mKeyGenerator);
    return prepared != SQLITE_OK ? prepared : read;
}

bool KLDatabaseInterface::closeDatabase()
{
    Lock lock(databaseLock());
    closeConnection();
    // The answer comes from the state of the connection, since the builder must know that it is
    // really gone before it replaces the file.
    return isDatabaseClosed();
}

// Uses its own query and not a prepared statement of the interface, because the version has to be
// known before the schema is current and those statements can be made.
QString KLDatabaseInterface::databaseVersionInfo(int *result)
{
    return firstText(QStringLiteral("SELECT DatabaseVersion FROM KelvanoInfo;"), {}, result);
}

// An upgrade can be what adds this column, so a database may not have it yet. KLDatabaseBuilder
// takes a null answer as no recorded version, not as a failure.
QString KLDatabaseInterface::predefinedCollectionVersionInfo(int *result)
{
    return firstText(QStringLiteral("SELECT PredefinedCollectionVersion FROM KelvanoInfo;"), {}, result);
}

// Reads the schema that is there, runs the statements it calls for and reads it again to check the
// outcome, all in one transaction. A step that fails, or a result that is not the current schema,
// makes the transaction fail as a whole, so the version recorded in the file cannot run ahead of
// its tables.
int KLDatabaseInterface::handleCompatibilityFrom(const QString &databaseVersion, const QString &targetVersion)
{
    Q_UNUSED(targetVersion) // the schema steps always lead to the current version
    if (!platform::isOlderVersion(databaseVersion, kDatabaseVersion))
        return SQLITE_OK;
    Lock lock(databaseLock());
    // Renaming Documents must not rewrite the other tables' references to it.
    execute(QStringLiteral("PRAGMA legacy_alter_table=ON"));
    const int result = runInTransaction([&] {
        KLSchemaState state;
        if (const int read = readSchemaState(connection(), state); read != SQLITE_OK)
            return read;
        // The statements depend on what the file really holds as well as on its version, so
        // tables, columns and triggers already there can be allowed for.
        for (const QString &sql : KLDatabaseSchema::upgradeStatements(databaseVersion, state)) {
            const int step = execute(sql);
            if (step != SQLITE_OK)
                return step;
        }
        // What the version row now claims must be so.
        KLSchemaState upgraded;
        if (const int read = readSchemaState(connection(), upgraded); read != SQLITE_OK)
            return read;
        if (!KLDatabaseSchema::isUpgraded(upgraded)) {
            qCWarning(lcDatabase) << "The upgrade did not leave the current schema; nothing of it is kept";
            return SQLITE_ERROR;
        }
        return SQLITE_OK;
    });
    // Reached after a failure too, so that later table changes on this connection follow SQLite's
    // usual renaming rules.
    execute(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
    return result;
}

// Has to run inside a transaction, as it does for each caller here; otherwise the other program
// could store its counts between the reading and the writing, and they would be lost. If the file
// says 120 documents and memory 115, both end at 120; if memory says 125, the file is raised to
// 125.
int KLDatabaseInterface::storeKeyCounters()
{
    // Never lower than what the file holds: the other program may have
    // handed out keys since this one read the row.
    int result = SQLITE_OK;
    const qint64 storedCollections
        = firstText(QStringLiteral("SELECT CollectionKeyCount FROM DatabaseInfo"), {}, &result).toLongLong();
    if (result != SQLITE_OK)
        return result;
    const qint64 storedDocuments
        = firstText(QStringLiteral("SELECT DocumentKeyCount FROM DatabaseInfo"), {}, &result).toLongLong();
    if (result != SQLITE_OK)
        return result;
    mKeyGenerator.setCollectionKeyCount(std::max(storedCollections, mKeyGenerator.collectionKeyCount()));
    mKeyGenerator.setDocumentKeyCount(std::max(storedDocuments, mKeyGenerator.documentKeyCount()));
    // Deleting before inserting leaves exactly one row, which is what the reading of the counters
    // expects.
    const int deleted = execute(QStringLiteral("DELETE FROM DatabaseInfo;"));
    if (deleted != SQLITE_OK)
        return deleted;
    return execute(QStringLiteral("INSERT INTO DatabaseInfo (CollectionKeyCount, DocumentKeyCount) VALUES (%1, %2);")
                       .arg(mKeyGenerator.collectionKeyCount())
                       .arg(mKeyGenerator.documentKeyCount()));
}

// Does nothing unless a key was handed out since the last save, so methods can call it after a
// write without checking first.
int KLDatabaseInterface::saveDatabaseInfo()
{
    Lock lock(databaseLock());
    if (!mKeyGenerator.isKeyCountDirty())
        return SQLITE_OK;
    // Cleared first, so a key handed out meanwhile marks the counters again.
    mKeyGenerator.setDocumentKeyCountDirty(false);
    const int result = runInTransaction([this] { return storeKeyCounters(); });
    // The counts did not reach the file; marking them again makes the next call try once more.
    if (result != SQLITE_OK)
        mKeyGenerator.setDocumentKeyCountDirty(true);
    return result;
}

QString KLDatabaseInterface::generateDocumentKey()
{
    Lock lock(databaseLock());
    // From this program's counter, without a write: the row's transaction
    // makes the key unique among both programs' (addDocumentWithInfo).
    const QString key = mKeyGenerator.generateDocumentKey();
    // Remembered so that addDocumentWithInfo can tell a key handed out here, which it may exchange
    // if it is taken, from a key the document brought along.
    mHandedOutDocumentKeys.insert(key);
    return key;
}

// Enters a whole list in one transaction, using writeRow for each element, and returns the
// positions of those refused. A refused row does not undo the others: if only the second of three
// has a key already in use, the result is the single position 1. The maps in infos are changed,
// because writeRow stores generated keys into them.
QList<qsizetype> KLDatabaseInterface::writeRows(
    QList<QVariantMap> &infos, int (KLDatabaseInterface::*writeRow)(QVariantMap &))
{
    Lock lock(databaseLock());
    QList<qsizetype> refused;
    const int committed = runInTransaction([&] {
        // New keys follow those the other program handed out.
        if (const int raised = storeKeyCounters(); raised != SQLITE_OK)
            return raised;
        for (qsizetype i = 0; i < infos.size(); ++i) {
            // SQLITE_DONE is what a successful INSERT returns; anything else means the row is not
            // in.
            if ((this->*writeRow)(infos[i]) != SQLITE_DONE)
                refused.append(i);
        }
        return SQLITE_OK;
    });
    // When the transaction itself fails no row stays, so each position is reported, including
    // those whose insert had succeeded.
    if (committed != SQLITE_OK) {
        refused.clear();
        for (qsizetype i = 0; i < infos.size(); ++i)
            refused.append(i);
    }
    // The counters were stored before the rows, so keys generated for the rows still have to be
    // saved.
    saveDatabaseInfo();
    return refused;
}

// --- Collections

int KLDatabaseInterface::writeCollection(QVariantMap &info)
{
    Lock lock(databaseLock());
    // The key is stored into info, so the caller knows it after the call even if the map came
    // without one.
    const QString key = keyForInfo(info, kCollectionKey, mKeyGenerator, &KLKeyGenerator::generateCollectionKey);
    const qint64 type = KLInfoValue::integerValue(info.value(kCollectionTypeKey));
    const QVariantMap rules = info.value(kSmartRulesKey).toMap();
    // Only types with a smart bit have a filter selection; for the others an invalid QVariant
    // takes the place of a number.
    const QVariant selection
        = (type & kSmartCollectionBits) ? QVariant(KLInfoValue::integerValue(rules.value(kSmartFilterSelectionKey))) : QVariant();
    const int result = stepWithValues(KLStatement::InsertCollection,
                                      { key, KLInfoValue::stringValue(info.value(kCollectionNameKey)), type, selection });
    // The rules join the row only once it is in, so a refused row adds no
    // rules to another collection of the same key.
    if (result == SQLITE_DONE && (type & kSmartCollectionBits))
        writeSmartRules(rules, key, result);
    return result;
}

// Adds one row for each rule of the list and deletes nothing; a caller that replaces rules removes
// the old ones first. With an empty list lastResult is returned unchanged, so the outcome of the
// step before still reaches the caller.
int KLDatabaseInterface::writeSmartRules(const QVariantMap &rules, const QString &collectionKey, int lastResult)
{
    for (const QVariant &element : rules.value(kSmartFilterListKey).toList()) {
        const QVariantMap rule = element.toMap();
        // A rule without an option is stored as -1, which readSmartRulesInfoIntoArray turns back
        // into an absent key.
        lastResult = stepWithValues(KLStatement::InsertSmartRule,
                                    { collectionKey, KLInfoValue::integerValue(rule.value(kSmartFilterKey)),
                                      KLInfoValue::integerValue(rule.value(kSmartOptionKey), -1),
                                      KLInfoValue::stringValue(rule.value(kSmartValueKey)) });
    }
    return lastResult;
}

QList<qsizetype> KLDatabaseInterface::writeCollections(QList<QVariantMap> &infos)
{
    return writeRows(infos, &KLDatabaseInterface::writeCollection);
}

int KLDatabaseInterface::addCollectionWithInfo(QVariantMap &info)
{
    Lock lock(databaseLock());
    const int result = writeCollection(info);
    // writeCollection may have taken a key from the counter, and saving the count now keeps that
    // key from being handed out again after a restart.
    saveDatabaseInfo();
    return result;
}

// Gives info a key before its collection has a row. The count is saved at once because no later
// insert is sure to do it; a key already in info stays.
void KLDatabaseInterface::generateCollectionKeyForInfo(QVariantMap &info)
{
    Lock lock(databaseLock());
    keyForInfo(info, kCollectionKey, mKeyGenerator, &KLKeyGenerator::generateCollectionKey);
    saveDatabaseInfo();
}

int KLDatabaseInterface::deleteCollectionForKey(const QString &collectionKey)
{
    Lock lock(databaseLock());
    return stepForKey(KLStatement::DeleteCollection, collectionKey);
}

int KLDatabaseInterface::updateCollectionName(const QString &name, const QString &collectionKey)
{
    Lock lock(databaseLock());
    return stepWithValues(KLStatement::UpdateCollectionName, { name, collectionKey });
}

int KLDatabaseInterface::updateSmartCollectionWithInfo(const QVariantMap &info, const QString &collectionKey)
{
    Lock lock(databaseLock());
    const QVariantMap rules = info.value(kSmartRulesKey).toMap();
    // Name, selection and rules change in one transaction, so a reader does not find the new
    // selection beside the old rules.
    const int result = stepRowsInTransaction([&] {
        stepWithValues(KLStatement::UpdateSmartCollection,
                       { KLInfoValue::stringValue(info.value(kCollectionNameKey)),
                         KLInfoValue::integerValue(rules.value(kSmartFilterSelectionKey)), collectionKey });
        // The old rules are deleted while the argument is evaluated, so before the new ones are
        // added. If there are no new rules, the result of that deletion is the answer.
        return writeSmartRules(rules, collectionKey, stepForKey(KLStatement::DeleteSmartRules, collectionKey));
    });
    ++mPersistentId;
    return result;
}

void KLDatabaseInterface::loadCollectionsIntoArray(QList<QVariantMap> &array)
{
    Lock lock(databaseLock());
    if (!connection())
        return;
    KLPreparedStatement select(connection(), QStringLiteral("SELECT * FROM Collections"));
    // Rows are gathered here and added to array only after a complete read, so a failure leaves
    // the caller's list as it was.
    QList<QVariantMap> collections;
    const int result = readRows(select, [&](const KLPreparedStatement &row) {
        // The columns are taken by position: key, name, type and, for smart types, the filter
        // selection in column 3.
        QVariantMap info { { kCollectionKey, row.columnText(0) }, { kCollectionNameKey, row.columnText(1) }, { kCollectionTypeKey, row.columnInteger(2) } };
        if (isSmartType(row.columnInteger(2))) {
            QVariantList rules;
            // This runs a second statement while the first still stands on its row, which SQLite
            // allows on one connection.
            readSmartRulesInfoIntoArray(rules, row.columnText(0));
            info.insert(kSmartRulesKey,
                        QVariantMap { { kSmartFilterSelectionKey, row.columnInteger(3) }, { kSmartFilterListKey, rules } });
        }
        collections.append(info);
    });
    if (result == SQLITE_DONE)
        array += collections;
}

void KLDatabaseInterface::readSmartRulesInfoIntoArray(QVariantList &array, const QString &collectionKey)
{
    forEachRowOfKey(KLStatement::SelectSmartRules, collectionKey, [&array](const KLPreparedStatement &row) {
        QVariantMap rule { { kSmartFilterKey, row.columnInteger(0) } };
        // -1 marks a rule without an option. It is left out, as an empty value is below, so
        // readers can test for the key's presence.
        if (row.columnInteger(1) != -1)
            rule.insert(kSmartOptionKey, row.columnInteger(1));
        const QString value = row.columnText(2);
        if (!value.isEmpty())
            rule.insert(kSmartValueKey, value);
        array.append(rule);
    });
}

// The query sets no order, so if several collections share the name and the type, nothing fixes
// which of their keys is returned.
QString KLDatabaseInterface::collectionKeyForCollectionWithName(const QString &name, qint64 type)
{
    return firstText(
        QStringLiteral("SELECT CollectionKey FROM Collections WHERE CollectionName = ? AND CollectionType = ?"),
        { name, type });
}

// --- Documents

int KLDatabaseInterface::writeDocument(QVariantMap &info)
{
    Lock lock(databaseLock());
    QString key = KLInfoValue::stringValue(info.value(kDocumentKey));
    // A generated key goes into info as well, where addDocumentWithInfo looks for it if the insert
    // is refused.
    if (key.isEmpty()) {
        key = mKeyGenerator.generateDocumentKey();
        info.insert(kDocumentKey, key);
    }
    const QStringList tags = KLInfoValue::stringListValue(info.value(kDocTags));
    const QString format = KLInfoValue::stringValue(info.value(kDocFormat));
    // The values must stand in the order of the statement's parameters. Absent ones get their
    // defaults here: the annotated flag becomes 1, the duration -1 and the format kAbsentFormat.
    // The tagged flag is derived from the tag list, and readDocumentInfo relies on it to decide
    // whether there are tags to read.
    const int result = stepWithValues(KLStatement::InsertDocument,
                                      { key, textOrEmpty(info, kDocName), KLInfoValue::integerValue(info.value(kDocType)),
                                        KLInfoValue::integerValue(info.value(kDocumentStateKey)),
                                        KLDatabaseDateFormatter::textFromDate(info.value(kDocCreationDate).toDateTime()),
                                        KLInfoValue::integerValue(info.value(kDocumentIsAnnotatedKey), 1), textOrEmpty(info, kDocDescription),
                                        textOrEmpty(info, kDocURL), tags.isEmpty() ? 0 : 1, KLInfoValue::integerValue(info.value(kDocMediaType)),
                                        textOrEmpty(info, kDocTitle), textOrEmpty(info, kDocSize),
                                        KLInfoValue::integerValue(info.value(kDocDuration), -1), textOrEmpty(info, kMovieName),
                                        textOrEmpty(info, kDocumentDurationStringKey), format.isEmpty() ? kAbsentFormat : format });
    // The side rows follow the row, so a refused row (a key in use) adds
    // nothing to the document that holds the key.
    if (result == SQLITE_DONE) {
        // The key has its row now, so it no longer counts as handed out and may not be exchanged.
        mHandedOutDocumentKeys.remove(key);
        writeExports(KLInfoValue::integerListValue(info.value(kDocPublishType)), key);
        writeUploadURLs(KLInfoValue::stringMapValue(info.value(kDocUploadURL)), key);
        if (!tags.isEmpty())
            writeTags(tags, key);
    }
    return result;
}

QList<qsizetype> KLDatabaseInterface::writeDocuments(QList<QVariantMap> &infos)
{
    return writeRows(infos, &KLDatabaseInterface::writeDocument);
}

// Enters one document and settles conflicts over its key. Suppose both programs start from the
// same count and draw the same key: the first insert succeeds, the second ends in
// SQLITE_CONSTRAINT. The counter has been raised to the file's by then, so the new key follows
// those the other program recorded. info holds the key finally used.
int KLDatabaseInterface::addDocumentWithInfo(QVariantMap &info)
{
    Lock lock(databaseLock());
    // Kept apart from committed: this is the outcome of the row, the other that of the transaction
    // around it.
    int result = SQLITE_DONE;
    // The row and the key counters in one transaction, which holds the write
    // lock from its start: a key that the other program has meanwhile given
    // a row of its own gives way to a new one.
    const int committed = runInTransaction([&] {
        // Raised to the file's first, for a key handed out within.
        if (const int raised = storeKeyCounters(); raised != SQLITE_OK)
            return raised;
        result = writeDocument(info);
        // remove() tests and retires the key in one step: it succeeds only for a key from
        // generateDocumentKey. A document that brought its own key keeps its refusal, and a new
        // key is tried just once.
        if (result == SQLITE_CONSTRAINT && mHandedOutDocumentKeys.remove(info.value(kDocumentKey).toString())) {
            qCInfo(lcDatabase).noquote() << "the document key" << info.value(kDocumentKey).toString()
                                         << "was taken by the other program; the row takes a new one";
            info.insert(kDocumentKey, mKeyGenerator.generateDocumentKey());
            result = writeDocument(info);
        }
        // Stored a second time because writeDocument or the exchange of keys may have raised the
        // counter since the first.
        return storeKeyCounters();
    });
    // Covers the cases in which writeDocument did not take the key off the list, such as a row
    // refused for another reason.
    mHandedOutDocumentKeys.remove(info.value(kDocumentKey).toString());
    // The counts went into the file with the commit, so nothing is left to save. After a failure
    // the mark stays as it was, for a later save.
    if (committed == SQLITE_OK)
        mKeyGenerator.setDocumentKeyCountDirty(false);
    ++mPersistentId;
    // A failed transaction outweighs the result of the row, because a row that had gone in did not
    // stay.
    return committed == SQLITE_OK ? result : committed;
}

// Fills info from the document's row and then from the tables beside it. False stands for a key
// without a row as well as for a failed read; only the latter is logged.
bool KLDatabaseInterface::readDocumentInfo(QVariantMap &info, const QString &documentKey)
{
    Lock lock(databaseLock());
    KLPreparedStatement &select = statement(KLStatement::SelectDocument);
    select.bindText(1, documentKey);
    const int result = select.step();
    // The prepared statement is shared between calls, so it is reset on this way out too;
    // otherwise the next use would find it in the middle of a run.
    if (result != SQLITE_ROW) {
        select.reset();
        if (result != SQLITE_DONE)
            logDatabaseError(result);
        return false;
    }
    info.insert(kDocumentKey, select.columnText(0));
    info.insert(kDocName, select.columnText(1));
    info.insert(kDocType, select.columnInteger(2));
    info.insert(kDocumentStateKey, select.columnInteger(3));
    const QDateTime created = KLDatabaseDateFormatter::dateFromText(select.columnText(4));
    // Text that does not parse leaves the date out of info instead of putting an invalid one in.
    if (created.isValid())
        info.insert(kDocCreationDate, created);
    info.insert(kDocumentIsAnnotatedKey, select.columnInteger(5));
    // Copied out now because the row's columns can no longer be read after the reset below.
    const bool tagged = select.columnInteger(8) == 1;
    info.insert(kDocMediaType, select.columnInteger(9));
    info.insert(kDocDuration, select.columnInteger(12));
    // Each number is a column of the SelectDocument result and must follow its order. A NULL
    // column adds no key, while empty text is passed on as empty text.
    const std::pair<int, const QString &> optionalTexts[] { { 6, kDocDescription }, { 7, kDocURL }, { 10, kDocTitle }, { 11, kDocSize }, { 13, kMovieName }, { 14, kDocumentDurationStringKey }, { 15, kDocFormat } };
    for (const auto &[column, key] : optionalTexts) {
        if (!select.isColumnNull(column))
            info.insert(key, select.columnText(column));
    }
    select.reset();

    QVariantList publishTypes;
    readExportsIntoArray(publishTypes, documentKey);
    // Share records and upload addresses are set even when there are none, so readers find an
    // empty list or map; tags appear only for a document flagged as tagged.
    info.insert(kDocPublishType, publishTypes);
    QVariantMap uploadURLs;
    readUploadURLsIntoDictionary(uploadURLs, documentKey);
    info.insert(kDocUploadURL, uploadURLs);
    if (tagged) {
        QStringList tags;
        readTagsIntoArray(tags, documentKey);
        info.insert(kDocTags, tags);
    }
    return true;
}

int KLDatabaseInterface::deleteDocumentRow(const QString &documentKey)
{
    // Share records and upload addresses have no trigger; they go with the row.
    stepForKey(KLStatement::DeleteExports, documentKey);
    stepForKey(KLStatement::DeleteUploadURLs, documentKey);
    // The document's own row goes last, so its result is the one returned.
    return stepForKey(KLStatement::DeleteDocument, documentKey);
}

int KLDatabaseInterface::deleteDocumentForKey(const QString &documentKey)
{
    return deleteDocuments({ documentKey });
}

// Deletes the whole list in one transaction and raises mPersistentId once for all of it, not once
// for each document.
int KLDatabaseInterface::deleteDocuments(const QStringList &documentKeys)
{
    Lock lock(databaseLock());
    const int result = stepRowsInTransaction([&] {
        // An empty list runs no step and so counts as a success.
        int last = SQLITE_DONE;
        for (const QString &key : documentKeys)
            last = deleteDocumentRow(key);
        return last;
    });
    ++mPersistentId;
    return result;
}

// As with collections, the query sets no order, so among documents of the same name nothing fixes
// which key is returned.
QString KLDatabaseInterface::documentKeyForDocumentWithName(const QString &name)
{
    return firstText(QStringLiteral("SELECT DocumentKey FROM Documents WHERE DocumentName = ?"), { name });
}

// Finds the names that no document has. The names travel as one JSON array in a single parameter,
// so the query stays the same for a list of any length and does not meet SQLite's limit on
// parameters. json_each numbers the elements, and ordering by that number keeps the order of the
// list: for a, b and c with b in the database the result is a, c. A failed read gives an empty
// list.
QStringList KLDatabaseInterface::unlistedDocumentNames(const QStringList &names)
{
    Lock lock(databaseLock());
    KLPreparedStatement select(connection(),
                               QStringLiteral("SELECT value FROM json_each(?) WHERE NOT EXISTS (SELECT 1 FROM Documents "
                                              "WHERE DocumentName = value) ORDER BY key"));
    select.bindValues({ QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact)) });
    QStringList unlisted;
    if (readRows(select, [&unlisted](const KLPreparedStatement &row) { unlisted.append(row.columnText(0)); }) != SQLITE_DONE)
        return {};
    return unlisted;
}

int KLDatabaseInterface::writeDocumentState(qint64 state, const QString &documentKey)
{
    return writeDocumentState(state, QStringList { documentKey });
}

int KLDatabaseInterface::writeDocumentState(qint64 state, const QStringList &documentKeys)
{
    Lock lock(databaseLock());
    const int result = stepRowsInTransaction([&] {
        // As in deleteDocuments, an empty list counts as a success.
        int last = SQLITE_DONE;
        for (const QString &key : documentKeys)
            last = stepWithValues(KLStatement::UpdateDocumentState, { state, key });
        return last;
    });
    ++mPersistentId;
    return result;
}

// --- Membership

int KLDatabaseInterface::writeDocumentKey(const QString &documentKey, const QString &collectionKey)
{
    Lock lock(databaseLock());
    // The statement takes the collection first, the reverse of this method's parameters.
    return stepWithValues(KLStatement::InsertCollectionDocument, { collectionKey, documentKey });
}

void KLDatabaseInterface::addDocumentKeys(const QStringList &documentKeys, const QString &collectionKey)
{
    Lock lock(databaseLock());
    // The result of each insert is passed over, so one refused document does not undo the others.
    // The transaction spares a commit for each row.
    runInTransaction([&] {
        for (const QString &key : documentKeys)
            writeDocumentKey(key, collectionKey);
        return SQLITE_OK;
    });
    ++mPersistentId;
}

// Makes the collection hold exactly the documents of the list. With A, B and C stored and B, C and
// D given, A is deleted, B and C are left alone and D is inserted.
void KLDatabaseInterface::writeDocumentKeys(const QStringList &documentKeys, const QString &collectionKey)
{
    Lock lock(databaseLock());
    // Only the rows that change: a collection of a thousand documents that
    // gains one writes one row, not a thousand. Each stored key is looked up
    // among the new ones (a search within "All Images" of a large library
    // compares a hundred thousand keys), and no stored key is kept in memory
    // beyond its row.
    runInTransaction([&] {
        // One entry for each distinct key wanted; the value tells whether the collection already
        // holds it.
        QHash<QString, bool> isStored;
        isStored.reserve(documentKeys.size());
        for (const QString &key : documentKeys)
            isStored.insert(key, false);
        qsizetype storedCount = 0;
        // Keys to delete are collected first and deleted after the loop, because changing a table
        // while a SELECT walks through it can make the walk skip or repeat rows.
        QStringList removed;
        forEachRowOfKey(KLStatement::SelectCollectionDocuments, collectionKey, [&](const KLPreparedStatement &row) {
            QString key = row.columnText(0);
            const auto listed = isStored.find(key);
            if (listed == isStored.end()) {
                removed.append(std::move(key));
            } else if (!listed.value()) {
                // Marked on the first meeting only, so a key stored twice is counted once and
                // storedCount stays comparable with the number of distinct keys.
                listed.value() = true;
                ++storedCount;
            }
        });
        for (const QString &key : std::as_const(removed))
            deleteDocumentKey(key, collectionKey);
        // Each key wanted was found, so there is nothing to insert.
        if (storedCount == isStored.size())
            return SQLITE_OK;
        // The new rows go in the order of the list, a key listed twice once.
        for (const QString &key : documentKeys) {
            // A reference into the hash: setting it below is what makes a second occurrence of the
            // key in the list pass without another insert.
            bool &stored = isStored[key];
            if (!stored)
                writeDocumentKey(key, collectionKey);
            stored = true;
        }
        return SQLITE_OK;
    });
}

int KLDatabaseInterface::deleteDocumentKey(const QString &documentKey, const QString &collectionKey)
{
    Lock lock(databaseLock());
    return stepWithValues(KLStatement::DeleteCollectionDocument, { collectionKey, documentKey });
}

// --- Tags, share records, upload addresses

void KLDatabaseInterface::writeTags(const QStringList &tags, const QString &documentKey)
{
    // Replaces the document's tags but not its tagged flag. The flag belongs to the callers,
    // writeDocument and updateDocumentTags, which set it in the document's row.
    Lock lock(databaseLock());
    runInTransaction([&] {
        stepForKey(KLStatement::DeleteTags, documentKey);
        for (const QString &tag : tags)
            stepWithValues(KLStatement::InsertTag, { documentKey, tag });
        return SQLITE_OK;
    });
}

int KLDatabaseInterface::updateDocumentTags(const QStringList &tags, const QString &documentKey)
{
    Lock lock(databaseLock());
    const int result = stepRowsInTransaction([&] {
        writeTags(tags, documentKey);
        // readDocumentInfo reads tags only if this flag is 1, so it has to change in the same
        // transaction as the tags.
        return stepWithValues(KLStatement::UpdateDocumentIsTagged, { tags.isEmpty() ? 0 : 1, documentKey });
    });
    ++mPersistentId;
    return result;
}

// nullopt means the tags could not be read, which is different from the empty list of a library
// without tags.
std::optional<QStringList> KLDatabaseInterface::readAllTags()
{
    Lock lock(databaseLock());
    KLPreparedStatement select(connection(), QStringLiteral("SELECT distinct Tag from Tags"));
    QStringList tags;
    const int result = readRows(select, [&tags](const KLPreparedStatement &row) {
        if (!row.isColumnNull(0))
            tags.append(row.columnText(0));
    });
    if (result != SQLITE_DONE)
        return std::nullopt;
    return tags;
}

void KLDatabaseInterface::readTagsIntoArray(QStringList &array, const QString &documentKey)
{
    forEachRowOfKey(KLStatement::SelectTags, documentKey,
                    [&array](const KLPreparedStatement &row) { array.append(row.columnText(0)); });
}

// Adds records without removing earlier ones. That suits a row just inserted; for an existing
// document updateDocumentPublishType deletes the old records first.
void KLDatabaseInterface::writeExports(const QVariantList &publishTypes, const QString &documentKey)
{
    Lock lock(databaseLock());
    for (const QVariant &publishType : publishTypes)
        stepWithValues(KLStatement::InsertExport, { documentKey, KLInfoValue::integerValue(publishType) });
}

void KLDatabaseInterface::updateDocumentPublishType(const QVariantList &publishTypes, const QString &documentKey)
{
    Lock lock(databaseLock());
    // Deleting and adding share a transaction, so the document is not seen without its records in
    // between.
    runInTransaction([&] {
        stepForKey(KLStatement::DeleteExports, documentKey);
        writeExports(publishTypes, documentKey);
        return SQLITE_OK;
    });
    ++mPersistentId;
}

void KLDatabaseInterface::readExportsIntoArray(QVariantList &array, const QString &documentKey)
{
    forEachRowOfKey(KLStatement::SelectExports, documentKey,
                    [&array](const KLPreparedStatement &row) { array.append(row.columnInteger(0)); });
}

// Uses the one shared statement for each entry, so the caller has to hold the lock. An address
// that cannot be stored is logged, with logMarker telling which caller it came from, and the
// others still go in.
void KLDatabaseInterface::insertUploadURLs(const QVariantMap &urls, const QString &documentKey, const char *logMarker)
{
    KLPreparedStatement &insert = statement(KLStatement::InsertUploadURL);
    for (auto entry = urls.cbegin(); entry != urls.cend(); ++entry) {
        insert.bindText(1, documentKey);
        insert.bindText(2, entry.key());
        insert.bindText(3, entry.value().toString());
        const int result = insert.step();
        // SQLite refuses new values for a statement that has run until it is reset.
        insert.reset();
        if (result != SQLITE_DONE)
            logDatabaseError(result, logMarker);
    }
}

void KLDatabaseInterface::writeUploadURLs(const QVariantMap &urls, const QString &documentKey)
{
    Lock lock(databaseLock());
    insertUploadURLs(urls, documentKey, "--->");
}

void KLDatabaseInterface::updateDocumentUploadURL(const QVariantMap &urls, const QString &documentKey)
{
    Lock lock(databaseLock());
    runInTransaction([&] {
        stepForKey(KLStatement::DeleteUploadURLs, documentKey);
        insertUploadURLs(urls, documentKey, "---");
        return SQLITE_OK;
    });
    ++mPersistentId;
}

void KLDatabaseInterface::readUploadURLsIntoDictionary(QVariantMap &dictionary, const QString &documentKey)
{
    forEachRowOfKey(KLStatement::SelectUploadURLs, documentKey, [&dictionary](const KLPreparedStatement &row) {
        const QString site = row.columnText(0);
        const QString url = row.columnText(1);
        // An entry needs both a site and an address, so a row that lacks either is left out of the
        // map.
        if (!site.isEmpty() && !url.isEmpty())
            dictionary.insert(site, url);
    });
}

// --- Single columns

int KLDatabaseInterface::updateColumn(KLStatement which, const QVariant &value, const QString &documentKey)
{
    // The common path of the updates below. Each statement it is used with must take the new value
    // first and the document's key second. mPersistentId rises whatever the result is.
    Lock lock(databaseLock());
    const int result = stepWithValues(which, { value, documentKey });
    ++mPersistentId;
    return result;
}

void KLDatabaseInterface::updateDocumentAnnotationState(bool annotated, const QString &documentKey)
{
    updateColumn(KLStatement::UpdateDocumentIsAnnotated, annotated, documentKey);
}

int KLDatabaseInterface::updateDocumentDescription(const QString &description, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentDescription, description, documentKey);
}

int KLDatabaseInterface::updateDocumentURL(const QString &url, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentURL, url, documentKey);
}

int KLDatabaseInterface::updateDocumentDurationString(const QString &duration, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentDurationString, duration, documentKey);
}

int KLDatabaseInterface::updateDocumentName(const QString &name, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentName, name, documentKey);
}

int KLDatabaseInterface::updateDocumentType(qint64 type, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentType, type, documentKey);
}

int KLDatabaseInterface::updateDocumentTitle(const QString &title, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentTitle, title, documentKey);
}

int KLDatabaseInterface::updateDocumentSize(const QString &size, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentSize, size, documentKey);
}

int KLDatabaseInterface::updateDocumentMediaType(qint64 mediaType, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentMediaType, mediaType, documentKey);
}

int KLDatabaseInterface::updateDocumentDuration(qint64 seconds, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentDuration, seconds, documentKey);
}

// The date goes through the same formatter as in writeDocument, so the column keeps one text form
// that dateFromText can read.
int KLDatabaseInterface::updateDocumentCreationDate(const QDateTime &date, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateDocumentCreationDate, KLDatabaseDateFormatter::textFromDate(date), documentKey);
}

int KLDatabaseInterface::updateDocumentMovieName(const QString &movieName, const QString &documentKey)
{
    return updateColumn(KLStatement::UpdateMovieName, movieName, documentKey);
}

// --- Document lists

int KLDatabaseInterface::appendDocumentKeys(QStringList &keys, const KLDatabaseQuery &query, const QVariantMap &sortCriteria)
{
    // Each document list below ends here: the sort order is added to a copy of the query, the
    // values are bound and the keys read. The return is SQLITE_DONE for a complete read, otherwise
    // the failure.
    Lock lock(databaseLock());
    KLDatabaseQuery sorted = query;
    const QString order = KLSmartQueryBuilder::createQueryForSortCriteria(sortCriteria, mDatabaseColumnNamesDictionary);
    // The space keeps the clause from running into the last word of the query. With no order
    // given, the rows come as the database yields them.
    if (!order.isEmpty())
        sorted.append(QStringLiteral(" ") + order);
    KLPreparedStatement select;
    // Prepared in a step of its own, so that a query SQLite cannot compile is returned as a
    // failure before values are bound.
    const int prepared = select.prepare(connection(), sorted.text());
    if (prepared != SQLITE_OK)
        return prepared;
    select.bindValues(sorted.parameters());
    QStringList found;
    const int result = readRows(select, [&found](const KLPreparedStatement &row) { found.append(row.columnText(0)); });
    // The caller's list grows only after a complete read, so it never receives part of a result.
    if (result == SQLITE_DONE)
        keys += found;
    return result;
}

namespace {
// Ends in WHERE, so each use has to add a condition.
const QString kSelectKeys = QStringLiteral("SELECT DocumentKey FROM Documents WHERE ");
const QString kInCollection
    = QStringLiteral("DocumentKey IN (SELECT DocumentKey FROM CollectionDocRelation WHERE CollectionKey = ?)");
} // namespace

int KLDatabaseInterface::documentKeysFromCollectionForKey(
    QStringList &keys, const QString &collectionKey, const QVariantMap &sortCriteria)
{
    // Documents in the trash keep their rows in CollectionDocRelation, so the flag has to be
    // tested as well to leave them out.
    KLDatabaseQuery query(kSelectKeys + kInCollection + QStringLiteral(" AND DocumentIsInTrash = 0"), { collectionKey });
    return appendDocumentKeys(keys, query, sortCriteria);
}

// Membership rows play no part here: the documents are those that match the rules at the time of
// the call.
int KLDatabaseInterface::documentKeysForSmartRules(
    QStringList &keys, const QVariantMap &rules, const QVariantMap &sortCriteria)
{
    KLDatabaseQuery query(kSelectKeys);
    query.append(KLSmartQueryBuilder::createQueryForSmartRules(rules));
    return appendDocumentKeys(keys, query, sortCriteria);
}

// Lists the documents of the parent collection that match the search. The search conditions go in
// before the collection's, and append has to keep their values in that same order, because the
// placeholders are filled by position.
int KLDatabaseInterface::documentKeysForSearchCriteria(
    QStringList &keys, const QVariantMap &searchCriteria, const QVariantMap &sortCriteria)
{
    KLDatabaseQuery query(kSelectKeys);
    const KLDatabaseQuery search = KLSmartQueryBuilder::searchQueryForSearchCriteria(searchCriteria);
    // Without search terms the AND is left out too, and the query lists the whole parent
    // collection.
    if (!search.isEmpty())
        query.append(search).append(QStringLiteral(" AND "));
    // A search within the trash finds only documents in the trash, and a search elsewhere only
    // those outside it; the flag is bound as 1 or 0.
    const bool inTrash
        = KLInfoValue::integerValue(searchCriteria.value(kParentCollectionTypeKey)) == kTrashCollectionType;
    query.append(KLDatabaseQuery(kInCollection + QStringLiteral(" AND DocumentIsInTrash = ?"),
                                 { KLInfoValue::stringValue(searchCriteria.value(kParentCollectionKey)), inTrash ? 1 : 0 }));
    return appendDocumentKeys(keys, query, sortCriteria);
}
