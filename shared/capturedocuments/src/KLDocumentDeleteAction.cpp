/*
 * Decides whether documents may be deleted from a collection and passes the deletion to the
 * organizer. The enabling check looks at the engine's current selection and collection, while the
 * action itself relies on the collection and document keys in its info map. Both refuse the trash,
 * but they treat smart collections differently.
 */
#include "shared/capturedocuments/KLDocumentDeleteAction.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

namespace {

// Whether the collection or its parent is of the type.
bool isOfType(KLOrganizerDocuments &organizer, const QString &collectionKey, qint64 type)
{
    // Looks one level up and no further: a collection directly inside the trash counts as trash,
    // one nested deeper does not.
    const QString parent = organizer.parentCollectionKeyForCollectionKey(collectionKey);
    return organizer.collectionTypeForKey(collectionKey) == type
        || (!parent.isEmpty() && organizer.collectionTypeForKey(parent) == type);
}

} // namespace

bool KLDocumentDeleteAction::shouldDeleteEnabled()
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    const KLEngine &engine = KLEngine::sharedEngine();
    if (!organizer || engine.selectedDocuments().isEmpty())
        return false;
    const QString collection = engine.activeCollectionKey();
    return !isOfType(*organizer, collection, kTrashCollectionType)
        && !isOfType(*organizer, collection, kSmartCollectionType);
}

void KLDocumentDeleteAction::executeActionWithInfo(const QVariantMap &info, bool optionKeyPress)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (!organizer)
        return;
    const QString collection = info.value(kDocumentDeleteSourceCollectionKey).toString();
    const QStringList keys = info.value(kDocumentDeleteSourceListKey).toStringList();
    if (isOfType(*organizer, collection, kTrashCollectionType))
        return;
    // The option key changes what smart collections allow: with it the request goes to the
    // organizer, without it nothing happens there.
    if (optionKeyPress)
        organizer->optionDeleteDocumentForKeys(keys, collection);
    else if (!isOfType(*organizer, collection, kSmartCollectionType))
        organizer->deleteDocumentForKeys(keys, collection);
}
