/*
 * Has the document's mask engine draw the spotlight's colour overlay within the given rectangle.
 */
#include "app/imageeditor/KLColorOverlayLayer.h"

#include "shared/capturedocuments/KLImageDocument.h"

void KLColorOverlayLayer::drawLayer(const KLImageDocument &document, const QRectF &imageRect)
{
    document.maskEngine().drawSpotlightColorOverlayInRect(imageRect);
}
