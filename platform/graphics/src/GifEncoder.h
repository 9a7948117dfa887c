#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Writes GIF files through giflib: the image reduced to 256 colours by Qt's
// conversion to indexed pixels (exact for an image of no more colours,
// dithered otherwise), pixels less than half opaque given one transparent
// index (a GIF89a graphic control extension names it).
class GifEncoder
{
public:
    // GIF sizes are 16-bit.
    static constexpr int kMaximumSide = 65535;

    // The file's bytes; an empty array with the reason in `failure`.
    static QByteArray encode(const QImage &image, QString *failure);
};

} // namespace platform
