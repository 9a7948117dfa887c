/*
 * Converts colours to and from text in two forms. stringValue() writes red, green, blue and alpha
 * separated by spaces, and colorWithString() reads that back, refusing malformed text.
 * colorWithHexString() is lenient instead: it always yields an opaque colour from the hexadecimal
 * digits it can read.
 */
#include "shared/values/ColorStringConvertor.h"

#include "shared/values/NSColorFromHex.h"

#include "platform/foundation/StringValues.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

// The fewest digits that read back to the same double; QString::number drops
// the sign of a negative zero, which a document may hold, so it is kept here.
QString componentText(double value)
{
    if (value == 0.0 && std::signbit(value))
        return QStringLiteral("-0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> componentFromText(QStringView text)
{
    const std::optional<double> value = platform::decimalNumber(text);
    // Infinity and NaN are refused, so a parsed colour holds finite components only; their range
    // is not limited here.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

QString ColorStringConvertor::stringValue(const platform::Color &color)
{
    return componentText(color.red) + QLatin1Char(' ') + componentText(color.green) + QLatin1Char(' ')
        + componentText(color.blue) + QLatin1Char(' ') + componentText(color.alpha);
}

std::optional<platform::Color> ColorStringConvertor::colorWithString(const QString &text)
{
    // The alpha starts at 1, so a text of three numbers, such as "0.5 0 1", gives an opaque
    // colour.
    std::array<double, 4> components { 0.0, 0.0, 0.0, 1.0 };
    size_t count = 0;
    for (const QStringView part : QStringView(text).tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A fifth part fails before it could be written past the end of the array.
        if (count == components.size())
            return std::nullopt;
        const std::optional<double> component = componentFromText(part);
        if (!component)
            return std::nullopt;
        components[count++] = *component;
    }
    if (count != 3 && count != 4)
        return std::nullopt;
    return platform::Color { components[0], components[1], components[2], components[3] };
}

QColor ColorStringConvertor::colorWithHexString(const QString &text)
{
    QStringView digits(text);
    if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    quint32 value = 0;
    for (const QChar c : digits) {
        const int digit = hexDigit(c);
        // Reading stops at the first character that is not a digit: "#12G4" gives 0x12, and an
        // empty text gives 0, which is black.
        if (digit < 0)
            break;
        // Another shift would push out the top digit. After "12345678" the value is 0x12345678, so
        // a ninth digit saturates; leading zeros do not count towards this.
        if (value > 0x0FFFFFFFu) // too long for 32 bits: saturate, as the scan does
            return NSColorFromHex(0xFFFFFFFFu, 1.0);
        value = (value << 4) | quint32(digit);
    }
    return NSColorFromHex(value, 1.0);
}
