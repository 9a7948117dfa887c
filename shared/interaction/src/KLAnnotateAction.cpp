/*
 * Runs an action by its id. Any id but the select one goes to the shared engine as a decimal
 * string; the select id puts a selection handler on the event stack, empties the selection and
 * posts a notification.
 */
#include "shared/interaction/KLAnnotateAction.h"

#include "shared/interaction/KLAnnotationAllSelectModeDatasource.h"
#include "shared/interaction/KLAnnotationAllSelectModeDelegate.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLEventManager.h"

#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/NotificationCenter.h"

void KLAnnotateAction::execute(quint64 actionId)
{
    if (actionId != kSelectActionId) {
        KLEngine::sharedEngine().executeAction(QString::number(actionId));
        return;
    }
    const auto source = mDatasource.lock();
    if (!source)
        return;
    auto handler = KLBaseEventHandler::eventHandlerWithDatasource<KLAnnotationSelectionHandler>(source, mDelegate.lock());
    if (const auto selection = source->annotationsSelectionContainer())
        selection->removeAllSelections();
    // Popping before pushing replaces the current handler instead of stacking the new one over it.
    if (KLEventManager *stack = source->eventManager()) {
        stack->popEventHandler();
        stack->pushEventHandler(handler);
    }
    // Also posted when the datasource has no event manager.
    platform::NotificationCenter::defaultCenter().post(kActivateSelectToolNotification, this);
}
