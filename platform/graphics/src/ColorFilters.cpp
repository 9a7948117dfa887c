/*
 * Fills images with one colour and applies colour matrices to images. colorMatrix() makes the
 * source readable, allocates a result with the same size and offset, and shares the rows out
 * through parallelFor(). Each pixel is unpremultiplied, transformed and premultiplied again with
 * its new alpha. tint() builds a matrix for this that turns luminance into shades of one colour.
 */
#include "platform/graphics/ColorFilters.h"

#include "FilterSupport.h"

#include <algorithm>

namespace platform::filters {

namespace {

float dot(const std::array<float, 4> &row, const std::array<float, 4> &components)
{
    return row[0] * components[0] + row[1] * components[1] + row[2] * components[2] + row[3] * components[3];
}

quint32 applyMatrix(quint32 pixel, const ColorMatrix &matrix)
{
    const quint32 alpha = pixel >> 24;
    // Alpha 0 would divide by zero, so the colour is taken as black; a bias in the matrix can
    // still make such a pixel visible. Otherwise red 64 under alpha 128 becomes 0.5.
    const float unpremultiply = alpha > 0 ? 1.0f / float(alpha) : 0.0f;
    const std::array<float, 4> in { float((pixel >> 16) & 0xff) * unpremultiply,
                                    float((pixel >> 8) & 0xff) * unpremultiply, float(pixel & 0xff) * unpremultiply, float(alpha) / 255.0f };
    // Clamping happens before premultiplying, so no colour channel can end up above the alpha.
    const auto component
        = [&](const std::array<float, 4> &row, float bias) { return std::clamp(dot(row, in) + bias, 0.0f, 1.0f); };
    const float a = component(matrix.alpha, matrix.bias[3]);
    // Uses the new alpha, which must therefore be computed first. Adding 0.5 rounds to nearest:
    // 0.5 at alpha 128/255 gives 64.5, stored as 64.
    const auto premultiplied = [a](float value) { return quint32(value * a * 255.0f + 0.5f); };
    return detail::packArgb(quint32(a * 255.0f + 0.5f), premultiplied(component(matrix.red, matrix.bias[0])),
                            premultiplied(component(matrix.green, matrix.bias[1])), premultiplied(component(matrix.blue, matrix.bias[2])));
}

} // namespace

QImage constantColor(QSize size, const QColor &color)
{
    QImage image(size, kFilterFormat);
    image.fill(color);
    return image;
}

ColorMatrix ColorMatrix::tint(const QColor &tint)
{
    // Rec. 709 weights. They add up to 1, so opaque white maps to the tint itself and darker
    // pixels to proportionally darker shades.
    const std::array<float, 4> luminance { 0.2126f, 0.7152f, 0.0722f, 0.0f };
    const auto scaled = [&](double factor) {
        return std::array<float, 4> { luminance[0] * float(factor), luminance[1] * float(factor),
                                      luminance[2] * float(factor), 0.0f };
    };
    ColorMatrix matrix;
    matrix.red = scaled(tint.redF());
    matrix.green = scaled(tint.greenF());
    matrix.blue = scaled(tint.blueF());
    return matrix;
}

QImage colorMatrix(const QImage &image, const ColorMatrix &matrix, const FilterOptions &options)
{
    if (image.isNull())
        return {};
    const QImage source = detail::readablePixels(image);
    QImage result = detail::newFilterImage(image.size(), image.offset());
    if (result.isNull())
        return {};
    // bits() may detach the image, so it is called once here, and the tasks write through the raw
    // pointer to the rows they were given.
    uchar *const resultBits = result.bits();
    const qsizetype resultStride = result.bytesPerLine();
    detail::parallelFor(image.height(), detail::itemsPerTask(image.width()), options, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const auto *in = reinterpret_cast<const quint32 *>(source.constScanLine(y));
            auto *out = reinterpret_cast<quint32 *>(resultBits + y * resultStride);
            for (int x = 0; x < image.width(); ++x)
                out[x] = applyMatrix(in[x], matrix);
        }
    });
    return result;
}

} // namespace platform::filters
