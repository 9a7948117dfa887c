/*
 * Paints the document's canvas into the requested image rect, in its editor-drawing mode.
 */
#include "app/imageeditor/KLEditCanvasLayer.h"

#include "shared/capturedocuments/KLImageDocument.h"

void KLEditCanvasLayer::drawLayer(const KLImageDocument &document, const QRectF &imageRect)
{
    document.drawCanvasInRect(imageRect, KLImageDocument::kEditorDrawing);
}
