/*
 * Adapts the general capture shape to web selections: it reads the flipped flag from the property
 * map, draws the close state over the shape and draws the knobs on request.
 */
#include "app/webcapture/KLWebCaptureShapeObject.h"

#include "app/webcapture/KLWebCapturePropertyHandler.h"

#include "shared/interaction/KLPartCode.h"

KLWebCaptureShapeObject::KLWebCaptureShapeObject()
{
    setDrawKnobOutside(true);
}

QString KLWebCaptureShapeObject::className() const
{
    return QStringLiteral("KLWebCaptureShapeObject");
}

void KLWebCaptureShapeObject::addBasicProperties(const QVariantMap &properties)
{
    KLCaptureShapeObject::addBasicProperties(properties);
    // Without the key the shape is not flipped; KLWebCapturePropertyHandler sets it to true.
    setIsFlipped(properties.value(KLWebCapturePropertyHandler::kIsFlippedKey, false).toBool());
}

void KLWebCaptureShapeObject::drawInRect(const QRectF &rect)
{
    KLCaptureShapeObject::drawInRect(rect);
    drawCloseState();
}

void KLWebCaptureShapeObject::drawSelectedState()
{
    if (!selectionState())
        return;
    // Each knob code is a separate bit, from 1 to 128, giving eight knobs.
    for (const qint64 knob : { 1, 2, 4, 8, 16, 32, 64, 128 })
        drawKnob(knob);
}
