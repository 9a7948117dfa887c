/*
 * Draws and reads back the test picture. Both directions derive positions from the same fractions
 * and bit order, so a change to the layout in one must be made in the other.
 */
#include "platform/camera/TestPattern.h"

#include <QPainter>

namespace platform {

QColor TestPattern::barColour(int index)
{
    static const QRgb bars[kBarCount] = { 0xffffff, 0xffff00, 0x00ffff, 0x00ff00, 0xff00ff, 0xff0000, 0x0000ff };
    return QColor::fromRgb(bars[index % kBarCount]);
}

QColor TestPattern::secondColour(qint64 second)
{
    // Hue moves 47 degrees a second and wraps at 360: second 7 gives 329, second 8 gives 16.
    return QColor::fromRgb(QColor::fromHsv(int((second * 47) % 360), 255, 200).rgb());
}

void TestPattern::draw(QImage &image, quint64 number, qint64 second)
{
    const int width = image.width();
    const int height = image.height();
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    const int barsEnd = int(height * kBarsEnd);
    for (int bar = 0; bar < kBarCount; ++bar) {
        // Neighbours compute their shared edge alike, so rounding leaves no gap: at width 640 the
        // first bars span 0 to 91 and 91 to 182.
        const int left = width * bar / kBarCount;
        const int right = width * (bar + 1) / kBarCount;
        painter.fillRect(left, 0, right - left, barsEnd, barColour(bar));
    }
    const int bandEnd = int(height * kBandEnd);
    painter.fillRect(0, barsEnd, width, bandEnd - barsEnd, secondColour(second));
    for (int bit = 0; bit < kNumberBits; ++bit) {
        const int left = width * bit / kNumberBits;
        const int right = width * (bit + 1) / kNumberBits;
        // Only the low 24 bits are drawn, so frame 16777216 shows as 0.
        const bool set = (number >> (kNumberBits - 1 - bit)) & 1;
        painter.fillRect(left, bandEnd, right - left, height - bandEnd, set ? Qt::white : Qt::black);
    }
}

std::optional<quint64> TestPattern::readNumber(const QImage &image)
{
    if (image.width() < kNumberBits * 2 || image.height() < 16)
        return std::nullopt;
    // Samples the middle of the strip, row 444 of 480, away from edges that scaling blurs.
    const int y = int(image.height() * (kBandEnd + 1.0) / 2.0);
    quint64 number = 0;
    for (int bit = 0; bit < kNumberBits; ++bit) {
        const int x = int(image.width() * (bit + 0.5) / kNumberBits);
        number = (number << 1) | (qGray(image.pixel(x, y)) > 128 ? 1 : 0);
    }
    return number;
}

} // namespace platform
