/*
 * Paints a picture that carries a number and reads it back from a picture of the window, even one
 * showing only part of it. paint() lays down four coloured quadrants, a band across the middle,
 * the number as black and white blocks in it, and a flash. read() samples single points at places
 * computed by the same helpers, so both sides agree as long as they are given the same window
 * size.
 */
#include "testsupport/TestPattern.h"

#include <QPainter>

namespace testpattern {

namespace {

QRect bandRect(const QSize &window)
{
    return QRect(0, window.height() / 2 - kBandHeight / 2, window.width(), kBandHeight);
}

// The block of bit `bit` (0 the highest), in the middle of the band.
QRect blockRect(const QSize &window, int bit)
{
    const int left = window.width() / 2 - kNumberBits * kBlockSize / 2;
    return QRect(left + bit * kBlockSize, window.height() / 2 - kBlockSize / 2, kBlockSize, kBlockSize);
}

QPoint quadrantPoint(const QSize &window, int quadrant)
{
    // The middle of a quadrant, numbered row by row: in an 800x600 window, 0 is at (200, 150) and
    // 3 at (600, 450).
    return QPoint(window.width() * (1 + 2 * (quadrant % 2)) / 4, window.height() * (1 + 2 * (quadrant / 2)) / 4);
}

} // namespace

bool flashes(std::chrono::nanoseconds steady)
{
    return steady % std::chrono::seconds(1) < kFlashLength;
}

void paint(QImage &picture, quint32 number, bool flash)
{
    const QSize size = picture.size();
    QPainter painter(&picture);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    painter.fillRect(QRect(0, 0, halfWidth, halfHeight), QColor(kQuadrants[0]));
    // The right and lower parts take what the halving leaves over: a width of 801 is split into
    // 400 and 401, without an unpainted column.
    painter.fillRect(QRect(halfWidth, 0, size.width() - halfWidth, halfHeight), QColor(kQuadrants[1]));
    painter.fillRect(QRect(0, halfHeight, halfWidth, size.height() - halfHeight), QColor(kQuadrants[2]));
    painter.fillRect(QRect(halfWidth, halfHeight, size.width() - halfWidth, size.height() - halfHeight), QColor(kQuadrants[3]));
    // Order matters from here on: the band covers the quadrants, the blocks cover the band, and
    // the flash lies on top.
    painter.fillRect(bandRect(size), QColor(kBandColours[number % kBandColours.size()]));
    for (int bit = 0; bit < kNumberBits; ++bit) {
        const bool one = (number >> (kNumberBits - 1 - bit)) & 1;
        painter.fillRect(blockRect(size, bit), one ? Qt::white : Qt::black);
    }
    if (flash)
        painter.fillRect(kFlash, Qt::white);
}

Reading read(const QImage &shown, const QSize &window, const QPoint &origin)
{
    const auto pixel = [&](const QPoint &inWindow) -> std::optional<QColor> {
        // origin is where the picture's top left lies in the window: with an origin of (100, 50),
        // the window's point (400, 300) is read at (300, 250).
        const QPoint at = inWindow - origin;
        if (!shown.rect().contains(at))
            return std::nullopt;
        return QColor(shown.pixel(at));
    };
    Reading reading;
    quint32 number = 0;
    bool clear = true;
    for (int bit = 0; bit < kNumberBits && clear; ++bit) {
        const std::optional<QColor> block = pixel(blockRect(window, bit).center());
        const int lightness = block ? block->lightness() : 128;
        // Lightness from 64 to 190 is neither black nor white, and a block outside the picture
        // counts as 128. One such block ends the loop and leaves the number unset rather than
        // guessed.
        clear = lightness > 190 || lightness < 64;
        number = number << 1 | quint32(lightness > 190);
    }
    if (clear)
        reading.number = number;
    const std::optional<QColor> flash = pixel(kFlash.center());
    reading.flash = flash && flash->lightness() > 220;
    // A point outside the picture gives an invalid QColor, whose rgb() is black.
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        reading.quadrants[size_t(quadrant)] = pixel(quadrantPoint(window, quadrant)).value_or(QColor()).rgb();
    reading.band = pixel(QPoint(window.width() / 8, window.height() / 2)).value_or(QColor()).rgb();
    return reading;
}

} // namespace testpattern
