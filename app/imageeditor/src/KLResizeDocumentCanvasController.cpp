/*
 * Supplies the explanatory text for the canvas variant of the resize sheet.
 */
#include "app/imageeditor/KLResizeDocumentCanvasController.h"

#include "KLCanvasCommandSupport.h"

QString KLResizeDocumentCanvasController::descriptionText() const
{
    return imageEditorString(QStringLiteral("KLCanvasResize_Description"));
}
