/*
 * Changes the size of the active document's canvas without scaling what lies on it. The command
 * opens a canvas sheet over the application window, and the size chosen there comes back through a
 * callback that sets the new canvas rect, counts the use and announces the change. The caller's
 * completion runs last, so it finds the new canvas in place.
 */
#include "app/imageeditor/KLResizeCanvasAction.h"

#include "KLCanvasCommandSupport.h"

#include "app/imageeditor/KLResizeDocumentCanvasController.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/capturedocuments/KLImageDocument.h"

KLResizeCanvasAction::KLResizeCanvasAction() = default;

KLResizeCanvasAction::~KLResizeCanvasAction() = default;

bool KLResizeCanvasAction::shouldEnable()
{
    return activeImageDocument() && !isMainWindowCropping();
}

void KLResizeCanvasAction::executeActionWithCompletionHandler(const std::function<void()> &completion)
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!document)
        return;
    // The sheet controller is a member because it must outlive this call: the callback arrives
    // later and captures this, so the action has to live as long as the sheet.
    mResizeDocumentController = std::make_unique<KLResizeDocumentCanvasController>(document);
    mResizeDocumentController->displayResizeDocumentSheetForWindow(applicationWindow(),
                                                                   [this, completion](const QSizeF &size) {
                                                                       resizeCanvasToSize(size);
                                                                       if (completion)
                                                                           completion();
                                                                   });
}

void KLResizeCanvasAction::resizeCanvasToSize(const QSizeF &size)
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    const auto canvas
        = document ? std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject()) : nullptr;
    const QRectF current = canvas ? canvas->getCanvasRect() : QRectF();
    // Half of the growth goes to either side, which keeps the centre fixed. A 400 by 300 canvas at
    // (0, 0) resized to 600 by 300 gets the origin (-100, 0).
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
