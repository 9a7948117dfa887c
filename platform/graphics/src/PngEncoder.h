#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Writes PNG files on every core. Each row gets the filter whose output has
// the smallest sum of absolute (signed) bytes, and bands of rows are filtered
// and deflated at the same time, each primed with the 32 KiB of filtered rows
// before it and ended with a sync flush, so that joined they form one zlib
// stream that any decoder reads as if it were deflated in one piece.
//
// Takes Format_Grayscale8 images (written as grey), Format_RGB32 (as RGB) and
// Format_ARGB32 (as RGBA, or as RGB when its alpha is to be ignored, which
// Format_ARGB32_Premultiplied may then be too), and writes their colour space
// (iCCP), offset (oFFs), resolution (pHYs) and text (tEXt, zTXt or iTXt).
class PngEncoder
{
public:
    // zlib's level: screenshots are mostly flat areas, which the fast levels
    // 1 to 3 pack equally well; level 6, the default, is a quarter slower for
    // 3 % less, level 9 five times slower for about the same.
    static constexpr int kCompressionLevel = 3;

    enum class Alpha { Kept,
                       Ignored };

    // An empty array when memory runs out.
    static QByteArray encode(const QImage &image, Alpha alpha);
};

} // namespace platform
