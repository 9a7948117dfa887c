#include "platform/graphics/Pattern.h"

#include <QPainter>

#include <cmath>

namespace platform {

Pattern::Pattern(const QImage &tile, const QImage &mirroredTile, qreal unitsPerPixel)
    : mTile(tile), mMirroredTile(mirroredTile), mUnitsPerPixel(unitsPerPixel)
{
}

Pattern Pattern::withImage(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage tile = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return Pattern(tile, tile.mirrored(false, true), 1.0);
}

Pattern Pattern::checkerboard(const QColor &first, const QColor &second, qreal cellSize)
{
    // The tile is two cells square, drawn at whole pixels and scaled to the
    // exact cell size by the brush. Its first row is the row at the origin in
    // either orientation, so it is never mirrored.
    const int cellPixels = std::max(1, int(std::lround(cellSize)));
    QImage tile(2 * cellPixels, 2 * cellPixels, QImage::Format_ARGB32_Premultiplied);
    tile.fill(second);
    QPainter painter(&tile);
    painter.fillRect(0, 0, cellPixels, cellPixels, first);
    painter.fillRect(cellPixels, cellPixels, cellPixels, cellPixels, first);
    painter.end();
    return Pattern(tile, tile, std::max(cellSize, 1.0) / cellPixels);
}

QSizeF Pattern::tileSize() const
{
    return QSizeF(mTile.size()) * mUnitsPerPixel;
}

QBrush Pattern::brush(bool flipped) const
{
    if (isNull())
        return {};
    // In a y-up space the first row of the tile lies at the bottom, so the
    // mirrored tile shows the picture upright.
    QBrush brush(flipped ? mTile : mMirroredTile);
    brush.setTransform(QTransform::fromScale(mUnitsPerPixel, mUnitsPerPixel));
    return brush;
}

} // namespace platform
