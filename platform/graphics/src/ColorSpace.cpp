/*
 * Reports sRGB as the display colour space, without asking the screen.
 */
#include "platform/graphics/ColorSpace.h"

namespace platform {

QColorSpace displayColorSpace()
{
    return QColorSpace(QColorSpace::SRgb);
}

} // namespace platform
