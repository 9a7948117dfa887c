/*
 * Splits a 0xRRGGBB number into its three colour channels and adds a separately given alpha.
 */
#include "shared/values/NSColorFromHex.h"

namespace {

double byteAt(quint32 value, int shift)
{
    return double((value >> shift) & 0xFFu) / 256.0;
}

} // namespace

QColor NSColorFromHex(quint32 rgbValue, double alpha)
{
    return QColor::fromRgbF(byteAt(rgbValue, 16), byteAt(rgbValue, 8), byteAt(rgbValue, 0), alpha);
}
