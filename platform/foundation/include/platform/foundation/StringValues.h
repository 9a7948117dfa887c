#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The numbers that stored texts stand for, read the way documents of the
// system read their attributes: blanks at the start are skipped, then the
// longest prefix that forms a number is taken and the rest ignored ("2.5pt"
// reads as 2.5, "12 apples" as 12). A text with no such prefix reads as 0.
// Numbers are always in the C locale (a "." decimal point, no grouping).
namespace platform {

// The leading number of the text: blanks skipped, then the longest prefix
// that forms a decimal number with an optional sign, fraction and exponent;
// an empty view when there is none.
QStringView numberPrefix(QStringView text);
// The leading number's value; nothing when the text has no leading number
// or its value lies beyond the range of a double.
std::optional<double> leadingNumber(QStringView text);
// The leading number's value, or 0 when leadingNumber() gives nothing ("nan"
// and "inf" read as 0 too).
double doubleValue(const QString &text);
// The same value in single precision; beyond the range of a float, 0.
float floatValue(const QString &text);
// The integer prefix: an optional sign and digits ("2.5" reads as 2); a value
// beyond the range saturates at the nearest limit.
qint64 integerValue(const QString &text);
// True when the text starts (after blanks, a sign and leading zeros) with
// "Y", "y", "T", "t" or a digit 1 to 9 ("1", "YES", "true").
bool boolValue(const QString &text);

// A whole text read as one decimal number, blanks around it allowed, exactly
// as QString::toDouble() reads it in the C locale (correctly rounded); nothing
// when the text is no number. Much faster than toDouble() for the short
// numbers documents are full of.
std::optional<double> decimalNumber(QStringView text);
// The same for the whole text when it is a plain decimal of at most 15
// digits with an optional sign and no exponent, the numbers documents are
// full of; nothing for any other text (blanks included). Quicker still.
std::optional<double> shortPlainDecimal(QStringView text);

// A single-precision number as documents store it: the decimal text of the
// float with at most 7 significant digits, no decimal point when it is whole
// ("12.5", "0.3333333", "40", "1e+10").
QString stringFromFloat(float value);

// A double as QString::asprintf("%f") writes it: six digits after the point,
// halfway cases rounded away from zero, "0.000000" for both zeros, "nan",
// "inf" and "-inf". Several times faster.
QString fixedDecimalString(double value);
// A double as QString::number(value, 'g', QLocale::FloatingPointShortest)
// writes it: the fewest digits that read back as the same double, in decimal
// or exponent form, whichever is shorter ("0.1", "1200", "1e+20", "1e-05",
// "1.7976931348623157e+308"); "0" for both zeros. Several times faster.
QString shortestDecimalString(double value);
// Appends that text to `out`.
void appendShortestDecimalString(QString &out, double value);

} // namespace platform
