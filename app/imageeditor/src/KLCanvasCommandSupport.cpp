#include "KLCanvasCommandSupport.h"

#include "app/imageeditor/KLImageEditorViewController.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/NotificationCenter.h"

std::shared_ptr<KLImageDocument> activeImageDocument()
{
    const std::shared_ptr<KLDocument> active = KLEngine::sharedEngine().activeDocument();
    if (!active || active->documentMediaType() != 0)
        return nullptr;
    return std::dynamic_pointer_cast<KLImageDocument>(active);
}

void postCanvasSizeChange(const void *sender)
{
    platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateSizeNotification, sender,
                                                       { { kKLDocumentUpdateSizeMethodKey, 0u } });
}
