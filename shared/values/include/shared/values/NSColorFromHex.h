#pragma once

#include <QColor>

// The colour of a packed 24-bit RGB value: red is bits 16 to 23, green bits 8
// to 15, blue bits 0 to 7, and bits 24 to 31 are ignored. Each byte is divided
// by 256, not 255, so 0xFF gives 255/256: the interface's hexadecimal colour
// constants were tuned with that rule and keep their look only with it.
// The alpha is passed through.
QColor NSColorFromHex(quint32 rgbValue, double alpha);
