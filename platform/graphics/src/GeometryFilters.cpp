/*
 * Cuts and transforms images that carry their position in a common plane as their offset, and
 * gives each result an offset in that same plane. The transform works backwards: it sizes the
 * result from the mapped bounds, then finds the source point of every result pixel through the
 * inverse and samples there. Rows are shared out over threads, which read one source and write
 * separate rows. Unusable input gives a null image.
 */
#include "platform/graphics/GeometryFilters.h"

#include "FilterSupport.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcGeometryFilters, "pixmosa.platform.imagefilters")

namespace platform::filters {

namespace {

constexpr double kLargestSide = 65536.0;

// A view of pixels it does not own; the image behind `bits` must outlive it. Points outside count
// as transparent.
struct Sampler
{
    const uchar *bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;

    quint32 pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return reinterpret_cast<const quint32 *>(bits + y * stride)[x];
    }

    quint32 nearest(double u, double v) const
    {
        const double x = std::floor(u);
        const double y = std::floor(v);
        // The range is tested before the conversion to int, which is undefined for values int
        // cannot hold.
        if (x < 0.0 || y < 0.0 || x >= width || y >= height)
            return 0;
        return pixel(int(x), int(y));
    }

    // Bilinear around (u, v) in pixel units, where pixel centres lie at
    // half-integers.
    quint32 linear(double u, double v) const
    {
        const double x = u - 0.5;
        const double y = v - 0.5;
        const double left = std::floor(x);
        const double top = std::floor(y);
        // A position of -1 is still allowed, as column or row 0 then blends with the transparent
        // outside and gives soft edges.
        if (left < -1.0 || top < -1.0 || left >= width || top >= height)
            return 0;
        const int ix = int(left);
        const int iy = int(top);
        // Weights run from 0 to 256: u = 2.75 gives x = 2.25, so pixel 3 gets 64/256 and pixel 2
        // the rest.
        const auto wx = quint32(std::lround((x - left) * 256.0));
        const auto wy = quint32(std::lround((y - top) * 256.0));
        const quint32 upper = detail::mixPixels(pixel(ix, iy), pixel(ix + 1, iy), wx);
        const quint32 lower = detail::mixPixels(pixel(ix, iy + 1), pixel(ix + 1, iy + 1), wx);
        return detail::mixPixels(upper, lower, wy);
    }
};

} // namespace

QImage crop(const QImage &image, const QRect &rect)
{
    const QRect part = rect & QRect(image.offset(), image.size());
    if (image.isNull() || part.isEmpty())
        return {};
    // `part` is in plane coordinates while copy() counts from the image's corner: with offset (10,
    // 10), a part at (12, 15) is copied from (2, 5).
    QImage result = toFilterFormat(image.copy(part.translated(-image.offset())));
    result.setOffset(part.topLeft());
    return result;
}

QImage affineTransform(
    const QImage &image, const QTransform &transform, Interpolation interpolation, const FilterOptions &options)
{
    if (image.isNull())
        return {};
    bool invertible = false;
    const QTransform inverse = transform.inverted(&invertible);
    if (!invertible || !transform.isAffine()) {
        qCWarning(lcGeometryFilters) << "affineTransform: cannot use" << transform;
        return {};
    }
    const QRectF box = transform.mapRect(QRectF(image.offset(), image.size()));
    const double left = std::floor(box.left());
    const double top = std::floor(box.top());
    const double width = std::ceil(box.right()) - left;
    const double height = std::ceil(box.bottom()) - top;
    // The negated test also refuses a NaN size.
    if (!(width <= kLargestSide && height <= kLargestSide)) {
        qCWarning(lcGeometryFilters) << "affineTransform: result too large:" << box;
        return {};
    }
    QImage result = detail::newFilterImage(QSize(int(width), int(height)), QPoint(int(left), int(top)));
    if (result.isNull())
        return {};
    const QImage source = detail::readablePixels(image);
    const Sampler sampler { source.constBits(), source.bytesPerLine(), source.width(), source.height() };
    // Taken once before the threads start, as the non-const bits() may detach the image.
    uchar *const resultBits = result.bits();
    const qsizetype resultStride = result.bytesPerLine();
    // Sample points in the source's pixel units: the inverse, then the
    // source's offset removed.
    const QTransform toSource = inverse * QTransform::fromTranslate(-image.offset().x(), -image.offset().y());

    detail::parallelFor(result.height(), detail::itemsPerTask(result.width()), options, [&](int begin, int end) {
        for (int row = begin; row < end; ++row) {
            auto *pixels = reinterpret_cast<quint32 *>(resultBits + row * resultStride);
            const QPointF start = toSource.map(QPointF(left + 0.5, top + row + 0.5));
            for (int column = 0; column < result.width(); ++column) {
                // An affine map moves by a constant step per column, so only the row's start, a
                // pixel centre, needs the full mapping.
                const double u = start.x() + column * toSource.m11();
                const double v = start.y() + column * toSource.m12();
                pixels[column] = interpolation == Interpolation::Nearest ? sampler.nearest(u, v) : sampler.linear(u, v);
            }
        }
    });
    return result;
}

} // namespace platform::filters
