#pragma once

#include "shared/capturedocuments/KLDocumentPropertyUpdateAction.h"

#include <QSizeF>

#include <memory>

class KLResizeDocumentCanvasController;

// Canvas size: grows or shrinks the canvas of the active image document
// about its centre; the picture and the annotations stay where they are.
// One undoable change of the canvas rectangle; posts
// "KLDocumentUpdateSizeNotification" (method 0, the zoom stays) with the
// command as sender. Disabled without an active image document and while
// the main window crops. Run, it asks for the size in the canvas-size sheet
// on the application's window; a cancelled sheet or the same size changes
// nothing and never completes.
class KLResizeCanvasAction : public KLDocumentPropertyUpdateAction
{
public:
    KLResizeCanvasAction();
    ~KLResizeCanvasAction() override;

    static bool shouldEnable();
    void executeActionWithCompletionHandler(const std::function<void()> &completion) override;
    // The sheet while it is shown.
    KLResizeDocumentCanvasController *resizeDocumentController() const { return mResizeDocumentController.get(); }
    // The new size in document points.
    void resizeCanvasToSize(const QSizeF &size);
    // The usage event of one canvas resize.
    static void resizeCanvasTriggerCount();

private:
    std::unique_ptr<KLResizeDocumentCanvasController> mResizeDocumentController;
};
