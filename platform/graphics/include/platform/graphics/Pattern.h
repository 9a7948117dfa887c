#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QSizeF>

namespace platform {

// A fill that repeats a tile across the plane, for GraphicsContext's fill
// pattern. Tiles are laid out in the context's default space from its origin
// (so the current transform neither moves nor scales them) and are upright in
// flipped and unflipped contexts alike.
class Pattern
{
public:
    // No tile: fills with a null pattern paint nothing.
    Pattern() = default;

    // Tiles of the image, one default-space unit per image pixel.
    static Pattern withImage(const QImage &image);
    // Square cells of `cellSize` units (at least one pixel), alternating the
    // two colours; the cell at the origin has the first colour.
    static Pattern checkerboard(const QColor &first, const QColor &second, qreal cellSize);

    bool isNull() const { return mTile.isNull(); }
    // How far the pattern repeats horizontally and vertically.
    QSizeF tileSize() const;

    // A brush whose pattern space is the default space of a context with the
    // given orientation; the caller maps it onto the device.
    QBrush brush(bool flipped) const;

private:
    Pattern(const QImage &tile, const QImage &mirroredTile, qreal unitsPerPixel);

    QImage mTile;         // for flipped spaces: the first row is at the top
    QImage mMirroredTile; // for y-up spaces: the first row is at the bottom
    qreal mUnitsPerPixel = 1.0;
};

} // namespace platform
