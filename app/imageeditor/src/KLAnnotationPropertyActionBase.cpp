/*
 * Gives the property actions their selection and a way to post notifications. Without a selection
 * datasource the selection is empty.
 */
#include "app/imageeditor/KLAnnotationPropertyActionBase.h"

#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

#include "platform/foundation/NotificationCenter.h"

KLAnnotationObjects KLAnnotationPropertyActionBase::selectedAnnotations() const
{
    return mSelectionDatasource ? mSelectionDatasource->selectedAnnotations() : KLAnnotationObjects();
}

void KLAnnotationPropertyActionBase::post(const QString &name, bool withSender) const
{
    // Observers get a null sender unless the caller asked to be named.
    platform::NotificationCenter::defaultCenter().post(name, withSender ? this : nullptr);
}
