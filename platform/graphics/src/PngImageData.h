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
    // The picture of the file's `size` in `format`, the layout of its
    // `channels` (1, 3 or 4: Grayscale8, RGB32, ARGB32), its pixels read from
    // `data`, where the first image data chunk starts at `imageDataAt`; a
    // null image when it is not sure of the file. The rows are inflated into
    // the end of the picture's own memory and laid out from its start, so
    // that a picture takes no memory but its own.
    static QImage read(const uchar *data, size_t size, size_t imageDataAt, int channels, QSize pictureSize,
                       QImage::Format format);

    // One row of the file's samples as the picture's pixels.
    static void layRow(const uchar *samples, int channels, int width, uchar *scanLine);
};

} // namespace platform
