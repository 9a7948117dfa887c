#pragma once

#include "shared/capturedocuments/KLDocumentPropertyUpdateAction.h"

#include <QRectF>

// Fit canvas: the canvas of the active image document becomes the box of its
// annotations, bottom to top, where a crop shape narrows the box to itself
// for everything below it. One undoable change; posts
// "KLDocumentUpdateSizeNotification" (method 0) with the command as sender.
// A document holding only its canvas is left alone.
class KLResizeCanvasToFitAction : public KLDocumentPropertyUpdateAction
{
public:
    static bool shouldEnable();
    void executeAction() override;
};
