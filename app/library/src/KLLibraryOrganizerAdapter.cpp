/*
 * Passes edits of the library on to the organizer: new rules for a smart collection, documents
 * added to a user collection, and documents moved to the trash. The first two answer false, and
 * change nothing, when the key does not lead to a collection of the right kind.
 */
#include "app/library/KLLibraryOrganizerAdapter.h"

#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLSmartCollection.h"

bool KLLibraryOrganizerAdapter::editSmartCollectionRules(const QString &collectionKey, const QVariantMap &rules)
{
    // The cast gives null both for a missing collection and for one of another class.
    auto *smart = dynamic_cast<KLSmartCollection *>(mOrganizer.collectionsManager().collectionForKey(collectionKey));
    if (!smart)
        return false;
    smart->setSmartRules(rules);
    return true;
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
    // True even for an empty list of keys.
    return true;
}

void KLLibraryOrganizerAdapter::moveDocumentsToTrash(const QStringList &documentKeys, const QString &fromCollectionKey)
{
    mOrganizer.optionDeleteDocumentForKeys(documentKeys, fromCollectionKey);
}
