/*
 * Reads the bundled list of predefined collections and merges it into a library. The merge
 * compares each entry with the collections stored beforehand, then adds it, updates its stored
 * counterpart or passes over it, depending on the entry's marker. Collections, key counters and
 * the version row are written in one transaction, so a failure leaves the library at its former
 * version and the merge can be tried again.
 */
#include "KLPredefinedCollections.h"

#include "KLDatabaseLog.h"

#include "platform/foundation/Bundle.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLInfoValue.h"
#include "shared/documents/KLOrganizerUpdates.h"

#include <sqlite3.h>

namespace {
const QString kLocalizedNamesResource = QStringLiteral("DefaultCollectionsLocalized");
const QString kAirDropCollectionNameKey = QStringLiteral("AirDrop_Exports");

enum MergeMarker : qint64 { AddedInThisVersion = 0,
                            ChangedInThisVersion = 1 };

bool isStored(const QVariantMap &entry, const QList<QVariantMap> &stored)
{
    // Key and marker are left out of the comparison. An entry that differs only in its rules is
    // not equal, and so reaches the marker check.
    for (const QVariantMap &collection : stored) {
        if (collection.value(kCollectionTypeKey) == entry.value(kCollectionTypeKey)
            && collection.value(kCollectionNameKey) == entry.value(kCollectionNameKey)
            && collection.value(kSmartRulesKey) == entry.value(kSmartRulesKey))
            return true;
    }
    return false;
}
} // namespace

QVariant KLPredefinedCollections::readResource(const QString &name)
{
    // Without the list a library gets no predefined collections, and names
    // of other languages are not recognised; the library works on.
    const platform::Result<QVariant> list = platform::Bundle::mainBundle().propertyListResource(name);
    // The caller gets an invalid QVariant after a failure, which toList and toMap turn into an
    // empty container.
    if (!list)
        qCWarning(lcDatabase).noquote() << list.error().localizedDescription();
    return list.valueOr(QVariant());
}

QList<QVariantMap> KLPredefinedCollections::predefinedCollections()
{
    const QString airDropName = platform::Bundle::mainBundle().localizedString(kAirDropCollectionNameKey);
    QList<QVariantMap> entries;
    for (const QVariant &element : readResource(KLDatabaseBuilder::predefinedCollectionsPListFileName()).toList()) {
        const QVariantMap entry = element.toMap();
        if (KLInfoValue::stringValue(entry.value(kCollectionNameKey)) != airDropName)
            entries.append(entry);
    }
    return entries;
}

QString KLPredefinedCollections::storedKeyForEntry(KLDatabaseInterface &database, const QVariantMap &entry)
{
    const QString name = KLInfoValue::stringValue(entry.value(kCollectionNameKey));
    const qint64 type = KLInfoValue::integerValue(entry.value(kCollectionTypeKey));
    const QString key = database.collectionKeyForCollectionWithName(name, type);
    // Translations are tried for library collections only; for other types a null key is the final
    // answer.
    if (!key.isNull() || type != kLibraryCollectionType)
        return key;
    // A library collection may have been made under another language's name:
    // the translations of one collection share a value in the localized list.
    const QVariantMap translations = readResource(kLocalizedNamesResource).toMap();
    // The localized list maps names to a shared value. When two names map to the same value and
    // the entry bears the first, the collection is looked up under the second.
    const QVariant shared = translations.value(name);
    if (!shared.isValid())
        return QString();
    for (auto translation = translations.cbegin(); translation != translations.cend(); ++translation) {
        if (translation.value() == shared && translation.key() != name)
            return database.collectionKeyForCollectionWithName(translation.key(), type);
    }
    return QString();
}

int KLPredefinedCollections::mergeIntoDatabase(KLDatabaseInterface &database)
{
    const QList<QVariantMap> entries = predefinedCollections();
    QList<QVariantMap> stored;
    // Loaded once before the loop, so collections added by the merge itself are not among those
    // compared.
    database.loadCollectionsIntoArray(stored);
    const int merged = database.runInTransaction([&] {
        for (const QVariantMap &entry : entries) {
            if (isStored(entry, stored) || !entry.contains(kPredefinedCollectionVersion))
                continue;
            // Stays as it is when nothing is written: for a changed entry without a stored
            // counterpart, and for a marker other than 0 or 1.
            int result = SQLITE_DONE;
            switch (KLInfoValue::integerValue(entry.value(kPredefinedCollectionVersion), -1)) {
            case AddedInThisVersion: {
                QVariantMap added = entry;
                // The new collection must not bring a key from the list, which the library may
                // already use for another one.
                added.remove(kCollectionKey);
                result = database.writeCollection(added);
                break;
            }
            case ChangedInThisVersion: {
                const QString key = storedKeyForEntry(database, entry);
                // A collection the library does not have is not created here; marker 1 only
                // updates.
                if (!key.isNull())
                    result = database.updateSmartCollectionWithInfo(entry, key);
                break;
            }
            default:
                break;
            }
            // Returning the failing result from the work is what makes the transaction roll back.
            if (!isLibraryResultSuccess(result))
                return result;
        }
        // The keys of the collections added are stored with them, so that a
        // program that stops before it saves again never hands them out twice.
        const int saved = database.saveDatabaseInfo();
        if (saved != SQLITE_OK)
            return saved;
        // The version is written last, after each entry has been dealt with. The query reports
        // only true or false, so a failure becomes the general SQLITE_ERROR.
        return database.executeSQLQuery(
                   QStringLiteral("UPDATE KelvanoInfo SET PredefinedCollectionVersion = '%1';").arg(kPredefinedCollectionVersion))
            ? SQLITE_OK
            : SQLITE_ERROR;
    });
    // The counters saved inside a transaction undone are not stored.
    if (merged != SQLITE_OK)
        database.keyGenerator().setDocumentKeyCountDirty(true);
    return merged;
}
