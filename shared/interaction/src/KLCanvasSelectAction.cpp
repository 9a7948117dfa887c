#include "shared/interaction/KLCanvasSelectAction.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/NotificationCenter.h"

bool KLCanvasSelectAction::shouldEnable()
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    if (!document || document->documentMediaType() != kImageMediaType)
        return false;
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
    return !layout || !layout->isInCropMode();
}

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
