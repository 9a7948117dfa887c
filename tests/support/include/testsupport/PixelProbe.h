#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSet>

#include <cstdlib>

// Reading pixels of rendered images at model coordinates.
namespace pixelprobe {

// The pixel covering the unit square at (x, y) of a context's default space:
// counted from the bottom row when unflipped, from the top row when flipped.
inline QColor at(const QImage &image, int x, int y, bool flipped = false)
{
    return image.pixelColor(x, flipped ? y : image.height() - 1 - y);
}

inline int alphaAt(const QImage &image, int x, int y, bool flipped = false)
{
    return at(image, x, y, flipped).alpha();
}

// The smallest rect of image pixels (rows from the top) holding every pixel
// whose alpha exceeds `threshold`; a null rect when there is none.
inline QRect inkBounds(const QImage &image, int threshold = 0)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > threshold)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// How many different colours (with alpha) the image's pixels have.
inline int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// The number of pixels in image row `row` whose alpha exceeds `threshold`.
inline int inkInRow(const QImage &image, int row, int threshold = 0)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += image.pixelColor(x, row).alpha() > threshold ? 1 : 0;
    return count;
}

// The same for image column `column`.
inline int inkInColumn(const QImage &image, int column, int threshold = 0)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += image.pixelColor(column, y).alpha() > threshold ? 1 : 0;
    return count;
}

// Colours equal within a tolerance per component.
inline bool near(const QColor &actual, const QColor &expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance
        && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

} // namespace pixelprobe
