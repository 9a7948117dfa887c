#pragma once

#include "platform/graphics/BezierPath.h"

#include <QImage>
#include <QRect>

// Traces a mask (a Format_Grayscale8 image, non-zero inside) to the outline
// of its pixels: one closed sub-path for the outside of every area and one
// for every hole, with vertices only where the outline turns. Filled with
// the even-odd rule, the path covers exactly the masked pixels. Corners lie
// on the pixel grid, y up from the mask's bottom-left corner.
class KLPathBuilder
{
public:
    explicit KLPathBuilder(const QImage &mask);
    // Only the part `area` of the mask can be non-zero.
    KLPathBuilder(const QImage &mask, const QRect &area);

    platform::BezierPath path() const;

private:
    QImage mMask;
    QRect mArea;
};
