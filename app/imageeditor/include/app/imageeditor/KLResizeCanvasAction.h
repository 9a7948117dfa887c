#pragma once

#include "shared/capturedocuments/KLDocumentPropertyUpdateAction.h"

#include <QSizeF>

// Canvas size: grows or shrinks the canvas of the active image document
// about its centre; the picture and the annotations stay where they are.
// One undoable change of the canvas rectangle; posts
// "KLDocumentUpdateSizeNotification" (method 0, the zoom stays) with the
// command as sender. Disabled without an active image document and while
// the main window crops.
class KLResizeCanvasAction : public KLDocumentPropertyUpdateAction
{
public:
    static bool shouldEnable();
    // The new size in document points.
    void resizeCanvasToSize(const QSizeF &size);
    // The usage event of one canvas resize.
    static void resizeCanvasTriggerCount();
};
