/*
 * Encodes a picture to PNG in memory, libpng passing its output piece by piece to appendToArray().
 */
#include "BenchPng.h"

#include <png.h>

#include <vector>

namespace bench {

namespace {

void appendToArray(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace

QByteArray libpngEncode(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    std::vector<png_bytep> rows(size_t(pixels.height()));
    // The rows point into the pixels without a copy, so that image has to live until the writing
    // is done.
    for (int y = 0; y < pixels.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error jumps back here, and the caller gets an empty array instead of half a file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToArray, nullptr);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, png_uint_32(pixels.width()), png_uint_32(pixels.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // 2835 pixels per metre is 72 per inch.
    png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // On a little-endian machine the 32-bit pixels lie in memory as blue, green, red and an unused
    // byte; these two calls swap the order and drop the fourth byte.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace bench
