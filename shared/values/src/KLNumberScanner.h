#pragma once

#include <QString>
#include <QStringView>

// Number scanning as the text fields' formatters need it: leading and trailing
// white space is skipped, a number is an optional sign and decimal digits,
// with a fraction after the given decimal separator and an exponent when it is
// a float. Only ASCII digits count.
class KLNumberScanner
{
public:
    KLNumberScanner() = delete;

    // True when the whole text, white space aside, is one integer.
    static bool scansWholeInteger(QStringView text);
    // True when the whole text, white space aside, is one float.
    static bool scansWholeFloat(QStringView text, QStringView decimalSeparator);
    // The leading integer of the text (0 when there is none), saturated at the
    // limits of 64 bits; what follows the digits is ignored.
    static qint64 integerValue(QStringView text);
};
