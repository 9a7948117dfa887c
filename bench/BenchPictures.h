#pragma once

#include <QImage>
#include <QSize>

namespace bench {

// A screenshot-like picture: a desktop gradient under two windows with title
// bars and lines of text-like marks, laid out for 1920 × 1200 and drawn at
// the scale (1.5 for a 2880 × 1800 screen).
QImage desktopPicture(QSize size, qreal scale, QImage::Format format);

} // namespace bench
