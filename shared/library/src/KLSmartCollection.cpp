#include "shared/library/KLSmartCollection.h"

#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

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
    mDocKeyArray.clear();
    if (collectionType() == kSearchCollectionType) {
        mSmartRules.insert(kParentCollectionTypeKey, mTypeOf ? mTypeOf(mParentCollectionKey) : qint64(0));
        database.documentKeysForSearchCriteria(mDocKeyArray, mSmartRules, sortCriteria);
    } else {
        database.documentKeysForSmartRules(mDocKeyArray, mSmartRules, sortCriteria);
        database.writeDocumentKeys(mDocKeyArray, collectionKey());
    }
    mPersistentId = persistentId;
    return mDocKeyArray.size();
}
