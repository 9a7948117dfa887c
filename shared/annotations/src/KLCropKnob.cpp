/*
 * A knob for cropping with an enlarged control rectangle.
 */
#include "shared/annotations/KLCropKnob.h"

std::unique_ptr<KLCropKnob> KLCropKnob::cropKnobWithImage(const QString &imageName, const QSizeF &size)
{
    auto knob = std::make_unique<KLCropKnob>(size);
    knob->setImage(imageNamed(imageName));
    return knob;
}

QRectF KLCropKnob::controlKnobRectAtPoint(const QPointF &point, int) const
{
    const QSizeF s = knobSize();
    // Extends the knob's size by itself on each side: 12 wide at x 100 covers 88 to 124.
    return { point.x() - s.width(), point.y() - s.height(), 3.0 * s.width(), 3.0 * s.height() };
}
