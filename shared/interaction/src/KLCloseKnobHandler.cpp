#include "shared/interaction/KLCloseKnobHandler.h"

#include "shared/interaction/KLAnnotationAllSelectModeDatasource.h"
#include "shared/interaction/KLAnnotationRemoveAction.h"

void KLCloseKnobHandler::executeRemoveAnnotationAction(const KLAnnotationObject &annotation)
{
    const auto source = datasourceAs<KLAnnotationAllSelectModeDatasource>();
    if (const std::shared_ptr<KLAnnotationRemoveAction> remover = source ? source->annotationDeleteActionHandler() : nullptr)
        remover->executeRemoveAnnotationAction(annotation);
}
