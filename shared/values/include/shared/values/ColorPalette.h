#pragma once

#include <QColor>

// The fixed colours of the product's dark surfaces, by the surface they paint.
QColor toolbarColor();
QColor contentAreaColor();
QColor switchBarColor();
QColor equaliserColor();
QColor presetListColor();
QColor volumeSliderColor();
QColor waveSliderColor();
QColor buttonColor();
QColor overlayColor();
QColor alertButtonColor();
