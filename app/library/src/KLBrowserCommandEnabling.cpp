/*
 * Decides whether a browser command may run, from a record of facts that the caller has gathered;
 * no state is kept here. isEnabled() refuses everything while a modal window or sheet is up, then
 * applies one rule per command and hands paste and duplicate to functions of their own. Paste
 * reduces the media types on the pasteboard to one value and weighs it against the collection that
 * would receive the documents.
 */
#include "app/library/KLBrowserCommandEnabling.h"

#include "shared/database/KLDatabaseKeys.h"

namespace {

constexpr qint32 kMixedMedia = 2;

} // namespace

qint32 KLBrowserCommandEnabling::mediaTypeOfRecords(const QList<qint32> &mediaTypes)
{
    // An empty list has no first() to compare with, so it counts as mixed: {} gives 2, {1, 1}
    // gives 1 and {0, 1} gives 2.
    if (mediaTypes.isEmpty())
        return kMixedMedia;
    for (const qint32 type : mediaTypes) {
        if (type != mediaTypes.first())
            return kMixedMedia;
    }
    return mediaTypes.first();
}

bool KLBrowserCommandEnabling::shouldEnablePaste(const KLBrowserCommandFacts &facts)
{
    if (facts.pasteboardMediaTypes.isEmpty())
        return false;
    if (facts.collectionType == kUserCollectionType)
        return true;
    QString comparedKey;
    if (facts.collectionType == kLibraryCollectionType) {
        comparedKey = facts.collectionKey;
    } else if (facts.collectionType == kSearchCollectionType) {
        // A search receives documents on behalf of the collection it searches, so the parent
        // decides; a smart collection or the trash as parent takes none.
        if (facts.parentCollectionType == kSmartCollectionType || facts.parentCollectionType == kTrashCollectionType)
            return false;
        comparedKey = facts.parentCollectionKey;
    } else {
        return false;
    }
    const qint32 media = mediaTypeOfRecords(facts.pasteboardMediaTypes);
    if (media == kMixedMedia)
        return true;
    // The default image collection takes type 0 and any other library collection type 1: a
    // pasteboard of {0, 0} is accepted by the first and refused by the second.
    return comparedKey == facts.defaultImageCollectionKey ? media == 0 : media == 1;
}

bool KLBrowserCommandEnabling::shouldEnableDuplicate(const KLBrowserCommandFacts &facts)
{
    return facts.collectionType != kTrashCollectionType && facts.parentCollectionType != kTrashCollectionType
        && facts.documentCount > 0;
}

bool KLBrowserCommandEnabling::isEnabled(KLBrowserCommand command, const KLBrowserCommandFacts &facts)
{
    if (facts.modalOrSheet)
        return false;
    // A search has a type of its own, so a search in the trash is recognised by its parent's type.
    const auto isOrUnder = [&facts](qint64 type) {
        return facts.collectionType == type || facts.parentCollectionType == type;
    };
    switch (command) {
    case KLBrowserCommand::Cut:
        return facts.selectedCount > 0 && !facts.clipboardTaskRuns && !isOrUnder(kTrashCollectionType)
            && !isOrUnder(kSmartCollectionType);
    case KLBrowserCommand::Copy:
        return facts.selectedCount > 0 && !facts.clipboardTaskRuns && !isOrUnder(kTrashCollectionType);
    case KLBrowserCommand::Paste:
        return shouldEnablePaste(facts);
    case KLBrowserCommand::Delete:
        return facts.canDelete;
    case KLBrowserCommand::Duplicate:
        return shouldEnableDuplicate(facts);
    case KLBrowserCommand::SelectAll:
    case KLBrowserCommand::InvertSelection:
        // This is also false for an empty collection, where both counts are 0.
        return facts.documentCount != facts.selectedCount;
    case KLBrowserCommand::Undo:
        return facts.canUndo;
    case KLBrowserCommand::Redo:
        return !facts.activeDocumentIsMovie && facts.canRedo;
    case KLBrowserCommand::EmptyTrash:
    case KLBrowserCommand::TrashRestore:
    case KLBrowserCommand::TrashDelete:
        return facts.trashHasDocuments;
    case KLBrowserCommand::Other:
        return true;
    }
    return true;
}
