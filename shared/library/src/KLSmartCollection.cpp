/*
 * Keeps the list of document keys that a set of rules selects, and reads it again only when the
 * database's persistent id has moved on. A search first has its parent collection counted and
 * stored. Other collections can write their own list to the database through storeMembers().
 */
#include "shared/library/KLSmartCollection.h"

#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include <utility>

void KLSmartCollection::setSmartRules(const QVariantMap &rules)
{
    if (rules == mSmartRules)
        return;
    mSmartRules = rules;
    mParentCollectionKey = rules.value(kParentCollectionKey).toString();
    // Other rules select other documents.
    resetPersistentId();
}

qint64 KLSmartCollection::numberOfDocuments(const QVariantMap &sortCriteria)
{
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    const bool search = collectionType() == kSearchCollectionType;
    // Done before the id is compared, so the parent is brought up to date even when this list is
    // still current. Writing into the map directly avoids the reset in setSmartRules().
    if (search)
        mSmartRules.insert(kParentCollectionTypeKey, prepareParentForSearch(sortCriteria));
    // Read before the query: if the id moves on during the fetch, the older one is kept and the
    // next count reads again.
    const qint32 persistentId = database.persistentId();
    if (persistentId == mPersistentId)
        return mDocKeyArray.size();
    QStringList fetched;
    // A list that could not be read stays as it was, and is read again at the next count.
    const int result = search ? database.documentKeysForSearchCriteria(fetched, mSmartRules, sortCriteria)
                              : database.documentKeysForSmartRules(fetched, mSmartRules, sortCriteria);
    if (result != KLDatabaseInterface::kResultDone)
        return mDocKeyArray.size();
    // The order of the keys counts too, so a list that was only re-sorted is stored again.
    if (fetched != mDocKeyArray)
        mMembersStored = false;
    mDocKeyArray = std::move(fetched);
    mPersistentId = persistentId;
    return mDocKeyArray.size();
}

bool KLSmartCollection::isListCurrent() const
{
    return mPersistentId == KLDatabaseInterface::sharedDatabaseInterface().persistentId();
}

qint64 KLSmartCollection::prepareParentForSearch(const QVariantMap &sortCriteria)
{
    KLCollection *parent = mCollectionFor ? mCollectionFor(mParentCollectionKey) : nullptr;
    if (!parent)
        return 0;
    // Counting refreshes the parent's list, so it must come before storing.
    parent->numberOfDocuments(sortCriteria);
    parent->storeMembers();
    return parent->collectionType();
}

void KLSmartCollection::storeMembers()
{
    if (mMembersStored || collectionType() == kSearchCollectionType)
        return;
    KLDatabaseInterface::sharedDatabaseInterface().writeDocumentKeys(mDocKeyArray, collectionKey());
    mMembersStored = true;
}
