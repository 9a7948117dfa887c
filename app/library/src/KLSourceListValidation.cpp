/*
 * Names the actions of the source list and decides from a snapshot of facts whether a given one is
 * enabled.
 */
#include "app/library/KLSourceListValidation.h"

#include "shared/database/KLDatabaseKeys.h"

const QStringList &KLSourceListValidation::actions()
{
    static const QStringList actions { QStringLiteral("createCollection:"), QStringLiteral("renameCollection:"),
                                       QStringLiteral("duplicateCollection:"), QStringLiteral("editSmartCollection:"),
                                       QStringLiteral("deleteCollection:"), QStringLiteral("emptyTrash:"),
                                       QStringLiteral("restoreToOriginal:") };
    return actions;
}

bool KLSourceListValidation::isEnabled(const QString &action, const KLSourceListFacts &facts)
{
    if (!facts.enabled)
        return false;
    // The type counts only when the selection is a collection.
    const bool userOrSmart = facts.selectedIsCollection
        && (facts.selectedType == kUserCollectionType || facts.selectedType == kSmartCollectionType);
    // Both actions are off while the selected name is being edited.
    if (action == QStringLiteral("deleteCollection:") || action == QStringLiteral("renameCollection:"))
        return userOrSmart && !facts.editingSelected;
    if (action == QStringLiteral("editSmartCollection:") || action == QStringLiteral("duplicateCollection:"))
        return facts.selectedIsCollection && facts.selectedType == kSmartCollectionType;
    // These two depend on the contents of the trash, not on the selection.
    if (action == QStringLiteral("emptyTrash:") || action == QStringLiteral("restoreToOriginal:"))
        return facts.trashHoldsDocuments;
    // Creating needs no selection; an action not handled above is disabled.
    return action == QStringLiteral("createCollection:");
}
