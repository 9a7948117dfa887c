#pragma once

#include <QImage>

// Image filters: fast CPU functions over QImage, in the families
// BlurFilters.h, PixellateFilter.h, GeometryFilters.h, CompositeFilters.h and
// ColorFilters.h. What every filter has in common:
//
// Pixels. Filters read any format and convert it on entry; Format_RGB32 and
// Format_ARGB32_Premultiplied are read in place. Results are always
// Format_ARGB32_Premultiplied (kFilterFormat). Filtering happens on
// premultiplied values, so fully transparent pixels carry no colour into their
// neighbours. A null input gives a null result.
//
// Placement. An image's QImage::offset() is where its top-left pixel lies, so
// pixel (i, j) sits at offset() + (i, j). Filters honour it and give their
// results the right offset: a crop keeps the position of the cut-out part, a
// blur that grows the image moves its origin up and to the left, an affine
// transform answers the bounding box of the transformed image. Rectangles,
// centres and transforms passed to filters are in these coordinates: pixel
// units, x to the right, y DOWN (QImage's convention). Callers that work in
// y-up coordinates flip before calling.
//
// Threads. Large images are split into row or column bands that run on
// QThreadPool::globalInstance(), the calling thread taking a share. A call
// never waits on the pool alone, so filters may be called from pool threads.
// Filters keep no state between calls and may run concurrently.
namespace platform::filters {

inline constexpr QImage::Format kFilterFormat = QImage::Format_ARGB32_Premultiplied;

struct FilterOptions
{
    // The most threads one call uses, the calling thread included; 0 uses
    // every core (QThread::idealThreadCount()).
    int maxThreads = 0;
};

// `image` in kFilterFormat, shared without a copy when it already is; its
// offset is kept.
QImage toFilterFormat(const QImage &image);

} // namespace platform::filters
