/*
 * Runs the sheet that scales the whole document, picture and annotations together. The image
 * controller has already changed the document when the callback arrives, so this action just runs
 * the caller's completion and counts the use.
 */
#include "app/imageeditor/KLResizeDocumentAction.h"

#include "KLCanvasCommandSupport.h"

#include "app/imageeditor/KLResizeDocumentImageController.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/capturedocuments/KLImageDocument.h"

KLResizeDocumentAction::KLResizeDocumentAction() = default;

KLResizeDocumentAction::~KLResizeDocumentAction() = default;

bool KLResizeDocumentAction::shouldEnable()
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!document || isMainWindowCropping())
        return false;
    const std::shared_ptr<KLImageObject> picture = document->getbaseImage();
    // A locked picture disables the command, while a document without a base picture keeps it
    // enabled.
    return !picture || !picture->isLocked();
}

void KLResizeDocumentAction::executeActionWithCompletionHandler(const std::function<void()> &completion)
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!document)
        return;
    mResizeDocumentController = std::make_unique<KLResizeDocumentImageController>(document);
    // The size is ignored because the controller has applied it. The lambda does not capture this,
    // so resizeImageTriggerCount() has to stay static.
    mResizeDocumentController->displayResizeDocumentSheetForWindow(applicationWindow(), [completion](const QSizeF &) {
        if (completion)
            completion();
        resizeImageTriggerCount();
    });
}

void KLResizeDocumentAction::resizeImageTriggerCount()
{
    KLAnalyticsSink::post(QStringLiteral("Resize Action"),
                          { { QStringLiteral("Resize-Image"), QStringLiteral("Resize-Image-Count") } });
}
