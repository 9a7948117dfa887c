#pragma once

#include "shared/capturedocuments/KLDocumentPropertyUpdateAction.h"

#include <memory>

class KLResizeDocumentImageController;

// Resize image: shows the image-size sheet for the active image document on
// the application's window; once the document took the new size the
// completion runs, then the usage event "Resize Action". Disabled without
// an active image document, while the main window crops and while the
// document's picture is locked.
class KLResizeDocumentAction : public KLDocumentPropertyUpdateAction
{
public:
    KLResizeDocumentAction();
    ~KLResizeDocumentAction() override;

    static bool shouldEnable();
    void executeActionWithCompletionHandler(const std::function<void()> &completion) override;
    // The sheet while it is shown.
    KLResizeDocumentImageController *resizeDocumentController() const { return mResizeDocumentController.get(); }
    static void resizeImageTriggerCount();

private:
    std::unique_ptr<KLResizeDocumentImageController> mResizeDocumentController;
};
