#pragma once

#include <QImage>
#include <QRectF>

// Pictures handed to annotations as they lie on the canvas (a base image
// drawn with its transform, a movie frame): one pixel per canvas unit, the
// bottom-left corner at the canvas point offset(). Filters address their
// pixels y down from the top with the offset added (ImageFilters.h).
namespace KLCanvasPicture {

// The canvas rectangle the picture covers.
QRectF extent(const QImage &picture);
// A canvas rectangle (y up) as the same place in the picture's filter
// coordinates (y down), and back: the mapping is its own inverse.
QRectF flipped(const QRectF &rect, const QImage &picture);

} // namespace KLCanvasPicture
