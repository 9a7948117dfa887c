/*
 * Converts loosely typed values from property maps and XML attributes into numbers, flags, colours
 * and geometry, and some of them back into variants or text. Text goes to the platform's parsers,
 * other types through QVariant, and a value that does not convert to a number ends as 0 instead of
 * an error.
 */
#include "shared/annotations/KLPropertyValues.h"

#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"

#include <cmath>
#include <limits>

namespace KLPropertyValues {

namespace {

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

} // namespace

double number(const QVariant &value)
{
    if (isText(value))
        return platform::doubleValue(value.toString());
    bool ok = false;
    const double result = value.toDouble(&ok);
    return ok && std::isfinite(result) ? result : 0.0;
}

float floatNumber(const QVariant &value)
{
    if (isText(value))
        return platform::floatValue(value.toString());
    const double result = number(value);
    // A double beyond the float range, such as 1e39, becomes 0 here and not infinity.
    return std::fabs(result) > double(std::numeric_limits<float>::max()) ? 0.0f : float(result);
}

qint64 integerNumber(const QVariant &value)
{
    if (isText(value))
        return platform::integerValue(value.toString());
    // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2. Values from 9.2e18 on are set
    // to the limit first, because casting a double outside the qint64 range is undefined.
    const double result = std::trunc(number(value));
    if (result >= 9.2e18 || result <= -9.2e18)
        return result > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return qint64(result);
}

bool boolean(const QVariant &value)
{
    if (isText(value))
        return platform::boolValue(value.toString());
    // Any non-zero number counts as true, 0.5 too; an invalid variant or NaN has become 0 and is
    // false.
    return number(value) != 0.0;
}

std::optional<platform::Color> colour(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<platform::Color>())
        return value.value<platform::Color>();
    if (isText(value))
        return ColorStringConvertor::colorWithString(value.toString());
    return std::nullopt;
}

QPointF point(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QPointF>())
        return value.toPointF();
    return platform::geom::pointFromString(value.toString());
}

QSizeF size(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QSizeF>())
        return value.toSizeF();
    return platform::geom::sizeFromString(value.toString());
}

QVariant colourVariant(const std::optional<platform::Color> &colour)
{
    // No colour becomes an invalid variant, which colour() reads back as no colour.
    return colour ? QVariant::fromValue(*colour) : QVariant();
}

QString text(const platform::XmlAttributes &attributes, const QString &name)
{
    return attributes.value(name).value_or(QString());
}

std::optional<platform::Color> colourAttribute(const platform::XmlAttributes &attributes, const QString &name)
{
    return ColorStringConvertor::colorWithString(text(attributes, name));
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString colourText(const std::optional<platform::Color> &colour)
{
    return colour ? ColorStringConvertor::stringValue(*colour) : QString();
}

} // namespace KLPropertyValues
