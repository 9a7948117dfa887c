/*
 * Enables the command unless the last selected annotation is already at the top; an empty
 * selection disables it.
 */
#include "app/imageeditor/KLFrontLayer.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"

bool KLFrontLayer::shouldEnable() const
{
    const KLAnnotationObjects selection = selectedAnnotations();
    if (!isAllAnnotationSupportsLayer() || !datasource() || selection.isEmpty())
        return false;
    return !datasource()->isAnnotationAtTop(selection.last());
}
