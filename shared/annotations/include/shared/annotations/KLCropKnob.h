#pragma once

#include "shared/annotations/KLKnob.h"

// The knob of the canvas and of the video crop object: drawn like any knob,
// but hit over three knob sizes each way, one towards smaller x and y and
// two towards larger, so that a knob at the canvas edge is easy to catch.
class KLCropKnob : public KLKnob
{
public:
    using KLKnob::KLKnob;

    static std::unique_ptr<KLCropKnob> cropKnobWithImage(const QString &imageName, const QSizeF &size);

    QRectF controlKnobRectAtPoint(const QPointF &point, int type) const override;
};
