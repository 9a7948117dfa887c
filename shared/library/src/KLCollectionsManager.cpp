/*
 * Keeps the library's collections in memory: a hash by key owns them and a list of keys gives
 * their order, so both must change together. Collections are built from database rows at load or
 * from the caller's information at creation. Creating, editing and deleting a stored collection
 * ask the database first and change the collections held only if it agrees; a search is given a
 * key without being added there. Counts use one shared set of sort criteria, and a change to it
 * makes the smart collections fetch again.
 */
#include "shared/library/KLCollectionsManager.h"

#include "SharedDatabase.h"

#include "shared/library/KLSmartCollection.h"

#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/database/KLSmartQueryBuilder.h"
#include "shared/defaults/KLUserDefaults.h"

namespace {

const QString kDisplayedSmartCollectionsKey = QStringLiteral("DisplayedSmartCollections");
const QString kDocumentCountKey = QStringLiteral("DocumentCount");

// The rule of the library collection of videos: the media type is a movie.
constexpr qint64 kMediaTypeFilter = 13;
constexpr qint64 kMovieOption = 1;

bool selectsMovies(const QVariantMap &rules)
{
    for (const QVariant &rule : rules.value(kSmartFilterListKey).toList()) {
        const QVariantMap values = rule.toMap();
        if (values.value(kSmartFilterKey).toLongLong() == kMediaTypeFilter
            && values.value(kSmartOptionKey).toLongLong() == kMovieOption)
            return true;
    }
    return false;
}

} // namespace

QString KLCollectionsManager::defaultCollectionName()
{
    return QStringLiteral("untitled");
}

// Rows of an unknown type are skipped, but the result tells whether the database gave rows, not
// whether collections were built. New entries are added to those held, so a second call would list
// the keys twice.
bool KLCollectionsManager::loadCollections()
{
    QList<QVariantMap> infos;
    database().loadCollectionsIntoArray(infos);
    for (const QVariantMap &info : std::as_const(infos)) {
        std::shared_ptr<KLCollection> collection = buildCollectionFromInfo(info);
        if (!collection)
            continue;
        rememberSpecialCollection(*collection, info);
        mCollectionListKeys.append(collection->collectionKey());
        mCollectionList.insert(collection->collectionKey(), std::move(collection));
    }
    return !infos.isEmpty();
}

// The types are tested as bits, the trash first. Of the library collections, one whose rules
// select movies is remembered for videos and another for images, a later one replacing an earlier.
void KLCollectionsManager::rememberSpecialCollection(const KLCollection &collection, const QVariantMap &info)
{
    const qint64 type = collection.collectionType();
    if (type & kTrashCollectionType)
        mTrashKey = collection.collectionKey();
    else if (type & kLibraryCollectionType)
        (selectsMovies(info.value(kSmartRulesKey).toMap()) ? mAllVideosKey : mAllImagesKey) = collection.collectionKey();
    else if (type & kUserCollectionType)
        offerName(collection.collectionName());
}

// Only names that start with the default one are kept, since generateUniqueNameForCollection tries
// no others: "untitled 2" is kept, "Holiday" is not.
void KLCollectionsManager::offerName(const QString &name)
{
    if (name.startsWith(defaultCollectionName()))
        mCollectionNames.insert(name);
}

// The hash keeps ownership: the pointer is null for an unknown key and must not be used after the
// collection is deleted.
KLCollection *KLCollectionsManager::collectionForKey(const QString &key) const
{
    return mCollectionList.value(key).get();
}

qint64 KLCollectionsManager::collectionTypeForKey(const QString &key) const
{
    const KLCollection *collection = collectionForKey(key);
    return collection ? collection->collectionType() : 0;
}

// The four types selected by rules become a KLSmartCollection, which the static cast in
// buildInformationFromCollection relies on. The type must match exactly; any other value gives
// null.
std::unique_ptr<KLCollection> KLCollectionsManager::buildCollectionFromInfo(const QVariantMap &info) const
{
    const qint64 type = info.value(kCollectionTypeKey).toLongLong();
    std::unique_ptr<KLCollection> collection;
    if (type == kLibraryCollectionType || type == kTrashCollectionType || type == kSmartCollectionType
        || type == kSearchCollectionType) {
        // The lookup holds this manager, so the collection must not use it after the manager is
        // gone.
        auto smart = std::make_unique<KLSmartCollection>([this](const QString &key) { return collectionForKey(key); });
        smart->setSmartRules(info.value(kSmartRulesKey).toMap());
        collection = std::move(smart);
    } else if (type == kUserCollectionType) {
        collection = std::make_unique<KLCollection>();
    } else {
        return nullptr;
    }
    collection->setCollectionName(info.value(kCollectionNameKey).toString());
    collection->setCollectionType(qint32(type));
    collection->setCollectionKey(info.value(kCollectionKey).toString());
    return collection;
}

QVariantMap KLCollectionsManager::buildInformationFromCollection(KLCollection &collection)
{
    QVariantMap info { { kCollectionKey, collection.collectionKey() }, { kCollectionNameKey, collection.collectionName() }, { kCollectionTypeKey, qint64(collection.collectionType()) } };
    if (collection.collectionType() != kSmartCollectionType)
        return info;
    info.insert(kSmartRulesKey, static_cast<const KLSmartCollection &>(collection).smartRules());
    // The count may fetch the collection's list, so it is included only while mEnableLazyListing
    // is set and the defaults hold nothing under the displayed-collections key.
    if (mEnableLazyListing && !KLUserDefaults::objectForKey(kDisplayedSmartCollectionsKey).isValid())
        info.insert(kDocumentCountKey, collection.numberOfDocuments(mSortCriteriaInfo));
    return info;
}

QList<QVariantMap> KLCollectionsManager::collectionListForDisplay()
{
    QList<QVariantMap> list;
    // No null check is made: each key in the list must have its entry in the hash.
    for (const QString &key : mCollectionListKeys)
        list.append(buildInformationFromCollection(*collectionForKey(key)));
    return list;
}

// The information is also an output: it takes the generated name, and the new collection's key is
// read back from it.
int KLCollectionsManager::createCollectionWithInfo(QVariantMap &info)
{
    if (!info.contains(kCollectionNameKey)) {
        const QString name = generateUniqueNameForCollection();
        info.insert(kCollectionNameKey, name);
        offerName(name);
    }
    int result = KLDatabaseInterface::kResultOk;
    if (info.value(kCollectionTypeKey).toLongLong() == kSearchCollectionType) {
        database().generateCollectionKeyForInfo(info);
    } else {
        result = database().addCollectionWithInfo(info);
        if (result != KLDatabaseInterface::kResultDone && result != KLDatabaseInterface::kResultOk)
            return result;
    }
    std::shared_ptr<KLCollection> collection = buildCollectionFromInfo(info);
    if (!collection)
        return result;
    mCollectionListKeys.append(collection->collectionKey());
    mCollectionList.insert(collection->collectionKey(), std::move(collection));
    return result;
}

int KLCollectionsManager::renameCollectionWithInfo(const QVariantMap &info)
{
    KLCollection *collection = collectionForKey(info.value(kCollectionKey).toString());
    if (!collection)
        return KLDatabaseInterface::kResultOk;
    const QString name = info.value(kCollectionNameKey).toString();
    if (collection->collectionType() == kUserCollectionType) {
        mCollectionNames.remove(collection->collectionName());
        offerName(name);
    }
    return collection->updateNameWithNewName(name);
}

// The copy takes type and rules from the source, overwriting what the caller passed. The documents
// of a user collection are not copied here.
int KLCollectionsManager::duplicateCollectionWithInfo(QVariantMap &info)
{
    KLCollection *source = collectionForKey(info.value(kCollectionKey).toString());
    if (!source)
        return KLDatabaseInterface::kResultOk;
    const QVariantMap copy = buildInformationFromCollection(*source);
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        info.insert(it.key(), it.value());
    // Without the source's key the copy is created as a collection of its own.
    info.remove(kCollectionKey);
    info.insert(kCollectionNameKey, nameForCopyOf(source->collectionName()));
    return createCollectionWithInfo(info);
}

int KLCollectionsManager::deleteCollectionForKey(const QString &key)
{
    const KLCollection *collection = collectionForKey(key);
    if (!collection)
        return KLDatabaseInterface::kResultOk;
    const int result = database().deleteCollectionForKey(key);
    if (result != KLDatabaseInterface::kResultDone)
        return result;
    // The name is read before the collection leaves the hash below, which may free it.
    if (collection->collectionType() == kUserCollectionType)
        mCollectionNames.remove(collection->collectionName());
    mCollectionListKeys.removeAll(key);
    mCollectionList.remove(key);
    return result;
}

int KLCollectionsManager::smartCollectionIsEditedWithInfo(const QVariantMap &info)
{
    const QString key = info.value(kCollectionKey).toString();
    auto *smart = dynamic_cast<KLSmartCollection *>(collectionForKey(key));
    // The library collections and the trash are KLSmartCollection objects too, so it is the type
    // check, not the cast, that keeps their rules from being edited.
    if (!smart || smart->collectionType() != kSmartCollectionType)
        return KLDatabaseInterface::kResultOk;
    const int result = database().updateSmartCollectionWithInfo(info, key);
    if (result != KLDatabaseInterface::kResultDone && result != KLDatabaseInterface::kResultOk)
        return result;
    smart->setCollectionName(info.value(kCollectionNameKey).toString());
    smart->setSmartRules(info.value(kSmartRulesKey).toMap());
    return result;
}

qint64 KLCollectionsManager::numberOfDocumentsFromCollectionForKey(const QString &key)
{
    KLCollection *collection = collectionForKey(key);
    return collection ? collection->numberOfDocuments(mSortCriteriaInfo) : 0;
}

// Smart collections whose list is out of date are counted together in one query, without fetching
// their lists; the others count themselves. Searches are among the latter because their parent has
// to be prepared first. Unknown keys get no entry.
QHash<QString, qint64> KLCollectionsManager::documentCountsOfCollections(const QStringList &keys)
{
    QHash<QString, qint64> counts;
    QStringList counted;
    QList<QVariantMap> rulesList;
    for (const QString &key : keys) {
        KLCollection *collection = collectionForKey(key);
        const auto *smart = dynamic_cast<const KLSmartCollection *>(collection);
        if (smart && smart->collectionType() != kSearchCollectionType && !smart->isListCurrent()) {
            counted.append(key);
            rulesList.append(smart->smartRules());
        } else if (collection) {
            counts.insert(key, collection->numberOfDocuments(mSortCriteriaInfo));
        }
    }
    if (counted.isEmpty())
        return counts;
    QList<qint64> found;
    // The answers are matched by position: stale collections A and C with found values 5 and 9
    // give A 5 and C 9. A failed query or a row of another length cannot be paired, so each
    // collection is then counted singly, which fetches its list.
    const bool answered = database().readIntegerRow(KLSmartQueryBuilder::countQueryForSmartRules(rulesList), found)
            == KLDatabaseInterface::kResultDone
        && found.size() == counted.size();
    for (qsizetype i = 0; i < counted.size(); ++i)
        counts.insert(counted.at(i), answered ? found.at(i) : numberOfDocumentsFromCollectionForKey(counted.at(i)));
    return counts;
}

QString KLCollectionsManager::collectionKeyForCollectionWithName(const QString &name) const
{
    for (const QString &key : mCollectionListKeys) {
        if (collectionForKey(key)->collectionName() == name)
            return key;
    }
    return {};
}

// With "untitled" and "untitled 2" in use the result is "untitled 3". The name is not reserved
// here; createCollectionWithInfo does that through offerName.
QString KLCollectionsManager::generateUniqueNameForCollection() const
{
    const QString base = defaultCollectionName();
    QString candidate = base;
    for (qint64 counter = 2; mCollectionNames.contains(candidate); ++counter)
        candidate = base + u' ' + QString::number(counter);
    return candidate;
}

// Checked against the names of all collections held, not only the default ones: "Trips" gives
// "Trips copy", and if that is taken "Trips copy 2".
QString KLCollectionsManager::nameForCopyOf(const QString &name) const
{
    const QString base = name + QStringLiteral(" copy");
    QString candidate = base;
    for (qint64 counter = 2; !collectionKeyForCollectionWithName(candidate).isEmpty(); ++counter)
        candidate = base + u' ' + QString::number(counter);
    return candidate;
}

// The keys are those of the list in memory; nothing is fetched here, whereas areDocumentsInTrash
// counts and so may fetch.
QStringList KLCollectionsManager::documentKeysFromTrashCollection() const
{
    const KLCollection *trash = collectionForKey(mTrashKey);
    return trash ? trash->documentKeys() : QStringList();
}

bool KLCollectionsManager::areDocumentsInTrash()
{
    return numberOfDocumentsFromCollectionForKey(mTrashKey) > 0;
}

void KLCollectionsManager::emptyTrashCollection()
{
    if (KLCollection *trash = collectionForKey(mTrashKey))
        trash->deleteAllDocuments();
}

void KLCollectionsManager::emptySelectedTrashCollectionForKeys(const QStringList &keys)
{
    if (KLCollection *trash = collectionForKey(mTrashKey))
        trash->deleteDocumentForKeys(keys);
}

int KLCollectionsManager::restoreToOriginal()
{
    return restoreSelectedDocumentsWithKeys(documentKeysFromTrashCollection());
}

// The database is written first, and the keys leave the trash's list only if that succeeded, so a
// refused restore keeps them listed. An empty list of keys counts as done without a write.
int KLCollectionsManager::restoreSelectedDocumentsWithKeys(const QStringList &keys)
{
    const int result = keys.isEmpty() ? KLDatabaseInterface::kResultDone : database().writeDocumentState(0, keys);
    if (result == KLDatabaseInterface::kResultDone)
        emptySelectedTrashCollectionForKeys(keys);
    return result;
}

void KLCollectionsManager::loadSortCriteriaInfo()
{
    mSortCriteriaInfo.insert(kSortOrderKey, KLUserDefaults::integerForKey(kSortOrderKey));
    mSortCriteriaInfo.insert(kSortFieldKey, KLUserDefaults::integerForKey(kSortFieldKey));
}

void KLCollectionsManager::saveSortCriteriaInfo() const
{
    KLUserDefaults::setObject(mSortCriteriaInfo.value(kSortOrderKey), kSortOrderKey);
    KLUserDefaults::setObject(mSortCriteriaInfo.value(kSortFieldKey), kSortFieldKey);
}

// The tag is narrowed to 32 bits, so 4294967297 would be stored as 1.
void KLCollectionsManager::updateOrderInfoForTag(qint64 tag)
{
    mSortCriteriaInfo.insert(kSortOrderKey, qint64(qint32(tag)));
    updateSmartCollectionsPersistentId();
}

void KLCollectionsManager::updateFieldInfoForTag(qint64 tag)
{
    mSortCriteriaInfo.insert(kSortFieldKey, qint64(qint32(tag)));
    updateSmartCollectionsPersistentId();
}

// A new sort order writes nothing to the database's collections, so without this the smart lists
// would pass for current and keep their old order. Plain collections need no reset: they fetch at
// each count.
void KLCollectionsManager::updateSmartCollectionsPersistentId()
{
    for (const std::shared_ptr<KLCollection> &collection : std::as_const(mCollectionList)) {
        if (auto *smart = dynamic_cast<KLSmartCollection *>(collection.get()))
            smart->resetPersistentId();
    }
}
