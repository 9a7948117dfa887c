/*
 * Decides whether documents dragged from one collection may land on another, and then carries out
 * the move, restore or add. The drop list holds the source collection's key first and the document
 * keys after it. The rule itself works on collection types alone; the key-based checks look the
 * types up and pass them to it. The drop repeats the check before it changes anything.
 */
#include "app/library/KLCollectionDrop.h"

#include "app/library/KLLibraryOrganizerAdapter.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"

bool KLCollectionDrop::canDropOnto(qint64 targetType, qint64 sourceKind)
{
    // Trash may go to a user or library collection, other sources to a user collection or the
    // trash. A library collection therefore takes documents only from the trash.
    if (sourceKind == kTrashCollectionType)
        return targetType == kUserCollectionType || targetType == kLibraryCollectionType;
    if (sourceKind == kLibraryCollectionType || sourceKind == kSmartCollectionType || sourceKind == kUserCollectionType)
        return targetType == kUserCollectionType || targetType == kTrashCollectionType;
    return false;
}

qint64 KLCollectionDrop::sourceKind(const QString &sourceCollectionKey) const
{
    // A collection with a parent counts as its parent's type; only one without a parent is judged
    // by its own.
    const QString parent = mOrganizer.parentCollectionKeyForCollectionKey(sourceCollectionKey);
    return mOrganizer.collectionTypeForKey(parent.isEmpty() ? sourceCollectionKey : parent);
}

bool KLCollectionDrop::canDrop(const QStringList &sourceAndDocuments, const QString &targetCollectionKey) const
{
    // Fewer than two entries means a source without documents, and a collection cannot be dropped
    // on itself.
    if (sourceAndDocuments.size() < 2 || sourceAndDocuments.first() == targetCollectionKey)
        return false;
    return canDropOnto(mOrganizer.collectionTypeForKey(targetCollectionKey), sourceKind(sourceAndDocuments.first()));
}

bool KLCollectionDrop::canDropIntoNewCollection(const QStringList &sourceAndDocuments) const
{
    return sourceAndDocuments.size() >= 2 && canDropOnto(kUserCollectionType, sourceKind(sourceAndDocuments.first()));
}

bool KLCollectionDrop::drop(const QStringList &sourceAndDocuments, const QString &targetCollectionKey)
{
    if (!canDrop(sourceAndDocuments, targetCollectionKey))
        return false;
    const QString source = sourceAndDocuments.first();
    QStringList documents = sourceAndDocuments.mid(1);
    const qint64 targetType = mOrganizer.collectionTypeForKey(targetCollectionKey);
    KLLibraryOrganizerAdapter adapter(mOrganizer);
    if (targetType == kTrashCollectionType) {
        adapter.moveDocumentsToTrash(documents, source);
        return true;
    }
    // Trashed documents are restored first. For a library target that is the whole job; for a user
    // collection the restored documents are then added below.
    if (sourceKind(source) == kTrashCollectionType) {
        if (targetType == kLibraryCollectionType) {
            // A library collection takes back only the documents of its kind.
            const qint32 media = targetCollectionKey == mOrganizer.collectionsManager().defaultVideoCollectionKey() ? 1 : 0;
            QStringList kept;
            for (const KLOrganizerHandler::Document &document : mOrganizer.documentsForKeys(documents)) {
                if (document->documentMediaType() == media)
                    kept.append(document->documentKey());
            }
            documents = kept;
        }
        // Only the media filter can empty the list, since canDrop requires a document. Two videos
        // dropped on the image collection end here, still in the trash.
        if (documents.isEmpty())
            return false;
        mOrganizer.restoreSelectedDocumentsWithKeys(documents);
        if (targetType == kLibraryCollectionType)
            return true;
    }
    return adapter.addDocumentsToCollection(documents, targetCollectionKey);
}
