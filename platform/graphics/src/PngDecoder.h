#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace platform {

// Reads the PNG files most pictures are, 8-bit grey, RGB and RGBA without a
// palette, transparency chunk or gamma of their own, straight into the rows
// of the image, which takes the layout Qt's reader gives them
// (Format_Grayscale8, Format_RGB32, Format_ARGB32) with their resolution,
// offset, text and colour space. libpng reads the chunks around the pixels;
// the pixels of a plain non-interlaced file are inflated at once
// (PngImageData), those of any other through libpng row by row. The zlib
// stream's Adler-32 sum is not checked: every chunk's CRC, which covers the
// same bytes, still is. Everything else is left to Qt's reader.
class PngDecoder
{
public:
    struct Header
    {
        QSize size;
        // False for the files this decoder leaves to Qt's reader.
        bool decodable = false;
    };

    static bool isPng(const QByteArray &data);
    // An invalid size when the header cannot be read.
    static Header readHeader(const QByteArray &data);
    // The picture, or nothing with `failure` set when the data is damaged.
    static std::optional<QImage> decode(const QByteArray &data, QString *failure);
};

} // namespace platform
