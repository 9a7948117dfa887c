#include "app/imageeditor/KLEditAnnotationsLayer.h"

#include "shared/capturedocuments/KLImageDocument.h"

void KLEditAnnotationsLayer::drawLayer(const KLImageDocument &document, const QRectF &imageRect)
{
    document.drawAnnotationsInRect(imageRect, KLImageDocument::kEditorDrawing);
}
