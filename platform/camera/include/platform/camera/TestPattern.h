#pragma once

#include <QColor>
#include <QImage>

#include <optional>

namespace platform {

// The picture of a test camera: colour bars over the upper part, a band whose
// colour changes every second, and along the bottom the frame's number as a
// strip of black (0) and white (1) blocks, the highest bit first, so that
// whoever sees a frame (a preview, a photo, a movie decoded again) reads back
// which one it was. Every part is placed in fractions of the picture, so the
// number reads back from a scaled picture as well.
class TestPattern
{
public:
    static constexpr int kNumberBits = 24;
    static constexpr int kBarCount = 7;

    // Draws frame `number`, taken `second` whole seconds after its stream began.
    static void draw(QImage &image, quint64 number, qint64 second);
    // The frame number a picture of the pattern shows; none when the picture is too small.
    static std::optional<quint64> readNumber(const QImage &image);

    // The colour of bar `index` (white, yellow, cyan, green, magenta, red, blue).
    static QColor barColour(int index);
    // The band's colour in second `second`.
    static QColor secondColour(qint64 second);
    // Where the bars end and the band ends, as fractions of the height from the top.
    static constexpr double kBarsEnd = 0.6;
    static constexpr double kBandEnd = 0.85;
};

} // namespace platform
