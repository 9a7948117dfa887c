#include "app/library/KLLibraryOrganizerAdapter.h"

#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLSmartCollection.h"

bool KLLibraryOrganizerAdapter::editSmartCollectionRules(const QString &collectionKey, const QVariantMap &rules)
{
    auto *smart = dynamic_cast<KLSmartCollection *>(mOrganizer.collectionsManager().collectionForKey(collectionKey));
    if (!smart)
        return false;
    smart->setSmartRules(rules);
    smart->resetPersistentId();
    return true;
}

int KLLibraryOrganizerAdapter::smartCollectionIsEditedWithInfo(const QString &collectionKey, const QVariantMap &info)
{
    KLCollection *collection = mOrganizer.collectionsManager().collectionForKey(collectionKey);
    if (!collection || collection->collectionType() != kSmartCollectionType)
        return KLDatabaseInterface::kResultOk;
    const int result = KLDatabaseInterface::sharedDatabaseInterface().updateSmartCollectionWithInfo(info, collectionKey);
    if (result != KLDatabaseInterface::kResultDone && result != KLDatabaseInterface::kResultOk)
        return result;
    collection->setCollectionName(info.value(kCollectionNameKey).toString());
    editSmartCollectionRules(collectionKey, info.value(kSmartRulesKey).toMap());
    return result;
}

bool KLLibraryOrganizerAdapter::addDocumentsToCollection(const QStringList &documentKeys, const QString &collectionKey)
{
    KLCollection *collection = mOrganizer.collectionsManager().collectionForKey(collectionKey);
    if (!collection || collection->collectionType() != kUserCollectionType)
        return false;
    // The list in memory is fresh, so the collection skips its members.
    mOrganizer.collectionsManager().numberOfDocumentsFromCollectionForKey(collectionKey);
    for (const QString &key : documentKeys)
        collection->addDocumentForKey(key);
    return true;
}

void KLLibraryOrganizerAdapter::moveDocumentsToTrash(const QStringList &documentKeys, const QString &fromCollectionKey)
{
    mOrganizer.optionDeleteDocumentForKeys(documentKeys, fromCollectionKey);
}
