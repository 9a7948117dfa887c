#pragma once

#include <QImage>
#include <QSize>

namespace platform {

// Shrinks a picture by averaging the pixels each new pixel covers, parts of
// pixels by the share they cover: one pass over the source, fast enough for a
// thumbnail of a whole screenshot.
class ImageReduction
{
public:
    // The picture at `size`, in Format_ARGB32_Premultiplied; a null image
    // when `size` is larger than the picture on either side, empty, taller
    // than 65,535 pixels, or the
    // picture is neither Format_RGB32, Format_ARGB32 nor
    // Format_ARGB32_Premultiplied.
    static QImage reduced(const QImage &image, const QSize &size);
};

} // namespace platform
