#include "app/imageeditor/KLResizeCanvasAction.h"

#include "KLCanvasCommandSupport.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLImageDocument.h"

bool KLResizeCanvasAction::shouldEnable()
{
    if (!activeImageDocument())
        return false;
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
    return !layout || !layout->isInCropMode();
}

void KLResizeCanvasAction::resizeCanvasToSize(const QSizeF &size)
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    const auto canvas
        = document ? std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject()) : nullptr;
    const QRectF current = canvas ? canvas->getCanvasRect() : QRectF();
    const QPointF origin(current.x() - (size.width() - current.width()) / 2,
                         current.y() - (size.height() - current.height()) / 2);
    if (canvas)
        canvas->setCanvasRect(QRectF(origin, size));
    resizeCanvasTriggerCount();
    postCanvasSizeChange(this);
}

void KLResizeCanvasAction::resizeCanvasTriggerCount()
{
    KLAnalyticsSink::post(QStringLiteral("Resize Action"),
                          { { QStringLiteral("Resize-Canvas"), QStringLiteral("Resize-Canvas-Count") } });
}
