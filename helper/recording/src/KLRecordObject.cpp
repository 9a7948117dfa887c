/*
 * Sets up a shape that cannot be rotated and finds the knob under a point by testing eight one-bit
 * codes, 1 to 128, lowest first; a miss gives the centre code.
 */
#include "helper/recording/KLRecordObject.h"

KLRecordObject::KLRecordObject()
{
    setDrawKnobOutside(false);
    setRotatebleWithKnobs(kNoRotation);
}

QString KLRecordObject::className() const
{
    return QStringLiteral("KLRecordObject");
}

qint64 KLRecordObject::knobAtPoint(const QPointF &point) const
{
    if (const KLKnob *knob = selectionKnob()) {
        for (qint64 code = 1; code <= 128; code <<= 1) {
            if (knob->hitTestPoint(point, knobPoint(code), 0, 0.0))
                return code;
        }
    }
    return kCentrePartCode;
}
