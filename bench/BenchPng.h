#pragma once

#include <QByteArray>
#include <QImage>

namespace bench {

// libpng at zlib level 3 with its default filters, RGB from 32-bit pixels,
// with the resolution: the peer of the suite's PNG writer.
QByteArray libpngEncode(const QImage &image);

} // namespace bench
