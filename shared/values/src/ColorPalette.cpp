/*
 * Fixed interface colours, built anew on each call; greys go through grey(), which divides a level
 * of 0 to 255 by 255, so grey(45) has components of about 0.176.
 */
#include "shared/values/ColorPalette.h"

namespace {

QColor grey(int level, qreal alpha = 1.0)
{
    return QColor::fromRgbF(level / 255.0, level / 255.0, level / 255.0, alpha);
}

} // namespace

QColor toolbarColor() { return grey(45); }
QColor contentAreaColor() { return grey(30); }
QColor switchBarColor() { return grey(52); }
QColor equaliserColor() { return QColor::fromRgbF(0.11, 0.70, 1.0); }
QColor presetListColor() { return grey(40); }
QColor volumeSliderColor() { return QColor::fromRgbF(0.11, 0.70, 1.0); }
QColor waveSliderColor() { return QColor::fromRgbF(0.35, 0.80, 0.45); }
QColor buttonColor() { return grey(64); }
// Black at half opacity, so what lies beneath shows through darkened.
QColor overlayColor() { return grey(0, 0.5); }
QColor alertButtonColor() { return QColor::fromRgbF(0.11, 0.56, 1.0); }
