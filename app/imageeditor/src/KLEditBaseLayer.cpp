#include "app/imageeditor/KLEditBaseLayer.h"

#include "shared/capturedocuments/KLImageDocument.h"

void KLEditBaseLayer::setLayerDrawingOptimizationEnabled(bool enabled)
{
    mOptimizationEnabled = enabled;
}

void KLEditBaseLayer::cleanUp()
{
    KLEditViewCALayer::cleanUp();
    mOptimizationEnabled = false;
}

void KLEditBaseLayer::drawLayer(const KLImageDocument &document, const QRectF &imageRect)
{
    document.drawBaseImageInRect(imageRect, KLImageDocument::kEditorDrawing);
}
