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
}

qint64 KLSmartCollection::numberOfDocuments(const QVariantMap &sortCriteria)
{
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    const qint32 persistentId = database.persistentId();
    if (persistentId == mPersistentId)
        return mDocKeyArray.size();
    const QStringList previous = std::exchange(mDocKeyArray, {});
    if (collectionType() == kSearchCollectionType) {
        mSmartRules.insert(kParentCollectionTypeKey, mTypeOf ? mTypeOf(mParentCollectionKey) : qint64(0));
        database.documentKeysForSearchCriteria(mDocKeyArray, mSmartRules, sortCriteria);
    } else {
        database.documentKeysForSmartRules(mDocKeyArray, mSmartRules, sortCriteria);
        // The stored members (which searches within the collection read)
        // follow the list; an unchanged list is stored already.
        if (!mMembersStored || mDocKeyArray != previous)
            database.writeDocumentKeys(mDocKeyArray, collectionKey());
        mMembersStored = true;
    }
    mPersistentId = persistentId;
    return mDocKeyArray.size();
}
