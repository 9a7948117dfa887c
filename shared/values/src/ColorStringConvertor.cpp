#include "shared/values/ColorStringConvertor.h"

#include "shared/values/NSColorFromHex.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Six significant digits tell every 16-bit component of a QColor apart, so the
// text reads back to the same colour.
constexpr int kSignificantDigits = 6;

QString componentText(float value)
{
    return QString::number(double(value), 'g', kSignificantDigits);
}

std::optional<float> componentFromText(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return float(std::clamp(value, 0.0, 1.0));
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

QString ColorStringConvertor::stringValue(const QColor &color)
{
    if (!color.isValid())
        return QString();
    const QColor rgb = color.toRgb();
    return componentText(rgb.redF()) + QLatin1Char(' ') + componentText(rgb.greenF())
        + QLatin1Char(' ') + componentText(rgb.blueF()) + QLatin1Char(' ')
        + componentText(rgb.alphaF());
}

QColor ColorStringConvertor::colorWithString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3 && parts.size() != 4)
        return QColor();
    std::array<float, 4> components{0.0f, 0.0f, 0.0f, 1.0f};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<float> component = componentFromText(parts.at(i));
        if (!component)
            return QColor();
        components[size_t(i)] = *component;
    }
    return QColor::fromRgbF(components[0], components[1], components[2], components[3]);
}

QColor ColorStringConvertor::colorWithHexString(const QString &text)
{
    QStringView digits(text);
    if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    quint32 value = 0;
    for (const QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        if (value > 0x0FFFFFFFu) // too long for 32 bits: saturate, as the scan does
            return NSColorFromHex(0xFFFFFFFFu, 1.0);
        value = (value << 4) | quint32(digit);
    }
    return NSColorFromHex(value, 1.0);
}
