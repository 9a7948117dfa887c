/*
 * Allows the command while the first selected annotation is not yet at the bottom.
 */
#include "app/imageeditor/KLBackLayer.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"

bool KLBackLayer::shouldEnable() const
{
    const KLAnnotationObjects selection = selectedAnnotations();
    if (!isAllAnnotationSupportsLayer() || !datasource() || selection.isEmpty())
        return false;
    // first() needs a list with an entry, which the test above ensures.
    return !datasource()->isAnnotationAtBottom(selection.first());
}
