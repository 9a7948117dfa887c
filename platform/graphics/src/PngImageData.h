#pragma once

#include <QImage>

#include <cstddef>

namespace platform {

// The pixels of a non-interlaced 8-bit grey, RGB or RGBA PNG file read in
// one go: the image data chunks walked over the file's bytes with their
// CRCs checked, the zlib stream inflated whole by libdeflate, the row
// filters undone and the samples laid out in the picture's format.
// It takes only files it is sure of: image data followed by the end chunk
// alone, inflating to exactly the rows the header gives. For any other file,
// damaged or not, it reports nothing read, and libpng reads it instead.
class PngImageData
{
public:
    // `imageDataAt` is where the first image data chunk starts in `data`;
    // `channels` is 1, 3 or 4; `image` has the header's size and the format
    // those channels are laid out as (Grayscale8, RGB32, ARGB32).
    static bool read(const uchar *data, size_t size, size_t imageDataAt, int channels, QImage &image);

    // One row of the file's samples as the picture's pixels.
    static void layRow(const uchar *samples, int channels, int width, uchar *scanLine);
};

} // namespace platform
