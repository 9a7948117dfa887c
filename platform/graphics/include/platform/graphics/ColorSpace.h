#pragma once

#include <QColorSpace>

namespace platform {

// The colour space of the screens and of the drawing layer's pixels: sRGB.
// Qt draws colours and untagged images as sRGB, and the screens give no
// profile of their own through it, so every screen counts as sRGB.
QColorSpace displayColorSpace();

} // namespace platform
