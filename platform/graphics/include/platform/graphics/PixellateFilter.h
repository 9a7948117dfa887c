#pragma once

#include "platform/graphics/ImageFilters.h"

#include <QPointF>

namespace platform::filters {

// Makes the image blocky: squares of side `cellSize` pixels, one of them
// centred on `centre` and the others lined up with it, each filled with the
// mean of the pixels whose centres fall inside it (cells cut by the image's
// edge average the part inside). A mean rather than one sampled pixel keeps
// a cell's colour steady from one video frame to the next and leaves nothing
// of the hidden detail. Sizes below 1 answer the image. The result has the
// image's size and offset; `centre` is in the image's coordinates, offset
// included.
QImage pixellate(const QImage &image, double cellSize, QPointF centre, const FilterOptions &options = {});

} // namespace platform::filters
