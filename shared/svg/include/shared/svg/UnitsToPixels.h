#pragma once

#include <QStringView>

// The pixels of a length such as "2in", "10mm" or "12pt" at 96 pixels per
// inch: units in, cm, mm, pt and pc (in any case) convert, any other unit
// ("px", "em", "%") or none leaves the number as it is. NaN when the text
// has no leading number.
double UnitsToPixels(QStringView length);
