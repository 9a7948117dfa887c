/*
 * Passes mouse moves to the base handler and then tells the delegate that no annotation was hit,
 * whatever lies under the pointer.
 */
#include "shared/interaction/KLSystemObjectAnnotationSelectionHandler.h"

#include "shared/interaction/KLAnnotationSelectModeDelegate.h"
#include "shared/interaction/KLPartCode.h"

void KLSystemObjectAnnotationSelectionHandler::mouseMoved(const platform::Event &event)
{
    KLAnnotationSelectionHandler::mouseMoved(event);
    if (const auto target = selectActionModeDelegate())
        target->didHitAnnotation(false, event, KLPartCode::kNothing, nullptr);
}
