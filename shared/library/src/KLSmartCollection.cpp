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
    if (isCurrent())
        return mDocKeyArray.size();
    if (collectionType() != kSearchCollectionType) {
        MembersFetch fetch = membersFetch(sortCriteria);
        runMembersFetch(fetch);
        adoptMembers(std::move(fetch));
        return mDocKeyArray.size();
    }
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    const qint32 persistentId = database.persistentId();
    QStringList fetched;
    mSmartRules.insert(kParentCollectionTypeKey, mTypeOf ? mTypeOf(mParentCollectionKey) : qint64(0));
    // A list that could not be read stays as it was, and is read again at the next count.
    if (database.documentKeysForSearchCriteria(fetched, mSmartRules, sortCriteria) != KLDatabaseInterface::kResultDone)
        return mDocKeyArray.size();
    mDocKeyArray = std::move(fetched);
    mPersistentId = persistentId;
    return mDocKeyArray.size();
}

bool KLSmartCollection::isCurrent() const
{
    return mPersistentId == KLDatabaseInterface::sharedDatabaseInterface().persistentId();
}

KLSmartCollection::MembersFetch KLSmartCollection::membersFetch(const QVariantMap &sortCriteria) const
{
    return { collectionKey(),
             mSmartRules,
             sortCriteria,
             mDocKeyArray,
             mMembersStored,
             KLDatabaseInterface::sharedDatabaseInterface().persistentId(),
             mGeneration,
             std::nullopt };
}

void KLSmartCollection::runMembersFetch(MembersFetch &fetch)
{
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    QStringList found;
    // A list that could not be read stays as it was, and is read again at the next count.
    if (database.documentKeysForSmartRules(found, fetch.rules, fetch.sortCriteria) != KLDatabaseInterface::kResultDone)
        return;
    // The stored members (which searches within the collection read) follow
    // the list; an unchanged list is stored already.
    if (!fetch.membersStored || found != fetch.listed)
        database.writeDocumentKeys(found, fetch.collectionKey);
    fetch.found = std::move(found);
}

void KLSmartCollection::adoptMembers(MembersFetch fetch)
{
    if (!fetch.found || fetch.generation != mGeneration)
        return;
    mMembersStored = true;
    mDocKeyArray = std::move(*fetch.found);
    mPersistentId = fetch.persistentId;
    ++mGeneration;
}
