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
    const qint32 persistentId = database.persistentId();
    if (persistentId == mPersistentId)
        return mDocKeyArray.size();
    QStringList fetched;
    if (collectionType() == kSearchCollectionType) {
        mSmartRules.insert(kParentCollectionTypeKey, mTypeOf ? mTypeOf(mParentCollectionKey) : qint64(0));
        // A list that could not be read stays as it was, and is read again at the next count.
        if (database.documentKeysForSearchCriteria(fetched, mSmartRules, sortCriteria) != KLDatabaseInterface::kResultDone)
            return mDocKeyArray.size();
    } else {
        if (database.documentKeysForSmartRules(fetched, mSmartRules, sortCriteria) != KLDatabaseInterface::kResultDone)
            return mDocKeyArray.size();
        // The stored members (which searches within the collection read)
        // follow the list; an unchanged list is stored already.
        if (!mMembersStored || fetched != mDocKeyArray)
            database.writeDocumentKeys(fetched, collectionKey());
        mMembersStored = true;
    }
    mDocKeyArray = std::move(fetched);
    mPersistentId = persistentId;
    return mDocKeyArray.size();
}
