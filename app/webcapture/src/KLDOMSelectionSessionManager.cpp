/*
 * Clears the session's selection by executing a select action with an empty selection.
 */
#include "app/webcapture/KLDOMSelectionSessionManager.h"

#include "shared/interaction/KLAnnotateSelectAction.h"

void KLDOMSelectionSessionManager::executeDeselection()
{
    KLAnnotateSelectAction(shared_from_this(), shared_from_this()).executeSelection({});
}
