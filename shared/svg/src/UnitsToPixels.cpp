/*
 * Converts a length with an optional unit to pixels at 96 to the inch, so "12pt" gives 16.
 */
#include "shared/svg/UnitsToPixels.h"

#include "SVGScanner.h"

#include <QString>

#include <limits>

double UnitsToPixels(QStringView length)
{
    SVGScanner scanner(length);
    double value = 0.0;
    // NaN tells text without a leading number from a real 0.
    if (!scanner.scanDouble(&value))
        return std::numeric_limits<double>::quiet_NaN();
    QString unit;
    scanner.scanLetters(&unit);
    unit = unit.toLower();
    // The centimetre and millimetre factors are those of single precision.
    if (unit == u"in")
        return value * 96.0;
    if (unit == u"cm")
        return value * 96.0 / double(2.54f);
    if (unit == u"mm")
        return value * 96.0 / double(25.4f);
    if (unit == u"pt")
        return value * 96.0 / 72.0;
    if (unit == u"pc")
        return value * 96.0 / 6.0;
    // No unit, "px" and units not listed, such as "em", leave the number unchanged.
    return value;
}
