#include "shared/interaction/KLCanvasSelectAction.h"

#include "shared/annotations/KLCanvasObject.h"

#include "platform/foundation/NotificationCenter.h"

void KLCanvasSelectAction::execute(const KLAnnotationObject &canvas)
{
    if (!canvas)
        return;
    platform::NotificationCenter::defaultCenter().post(kActivateSelectToolActionNotification, this);
    executeSelection({ canvas });
}

bool KLCanvasSelectAction::isSelectable(const KLAnnotationObject &annotation) const
{
    return bool(std::dynamic_pointer_cast<KLCanvasObject>(annotation));
}
