/*
 * Turns loosely typed property list values into the exact types the summary fields need. The
 * functions check the kind of a value before converting it, because QVariant's own conversions
 * accept far more, such as a number where a string is expected. Collections are filtered element
 * by element, so one unusable entry does not cost the others.
 */
#include "shared/documents/KLInfoValue.h"

#include "platform/foundation/PropertyList.h"

#include <cmath>

using Kind = platform::PropertyList::Kind;

qint64 KLInfoValue::integerValue(const QVariant &value, qint64 absent)
{
    switch (platform::PropertyList::kindOf(value)) {
    case Kind::Integer:
        return platform::PropertyList::signedInteger(value).value_or(absent);
    case Kind::Boolean:
        return value.toBool() ? 1 : 0;
    case Kind::Real: {
        // Reals beyond 64 bits (and infinities, NaN) have no integer value.
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // Cutting comes before the range test: 2.9 gives 2, -2.9 gives -2. The upper bound is
        // exclusive because 2^63 is one more than the largest qint64, while -2^63 is exactly the
        // smallest. NaN fails the comparisons and gives absent.
        const double real = std::trunc(value.toDouble());
        return real >= -kTwoTo63 && real < kTwoTo63 ? static_cast<qint64>(real) : absent;
    }
    case Kind::String: {
        bool ok = false;
        // Reads base 10 and ignores surrounding spaces: " 42 " gives 42, while "4.5" and "" give
        // absent.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? number : absent;
    }
    default:
        return absent;
    }
}

QString KLInfoValue::stringValue(const QVariant &value)
{
    return platform::PropertyList::kindOf(value) == Kind::String ? value.toString() : QString();
}

QStringList KLInfoValue::stringListValue(const QVariant &value)
{
    QStringList strings;
    if (platform::PropertyList::kindOf(value) != Kind::Array)
        return strings;
    for (const QVariant &element : value.toList()) {
        if (platform::PropertyList::kindOf(element) == Kind::String)
            strings.append(element.toString());
    }
    return strings;
}

QVariantList KLInfoValue::integerListValue(const QVariant &value)
{
    QVariantList numbers;
    if (platform::PropertyList::kindOf(value) != Kind::Array)
        return numbers;
    for (const QVariant &element : value.toList()) {
        if (const auto number = platform::PropertyList::signedInteger(element))
            numbers.append(*number);
    }
    return numbers;
}

QVariantMap KLInfoValue::stringMapValue(const QVariant &value)
{
    QVariantMap strings;
    if (platform::PropertyList::kindOf(value) != Kind::Dictionary)
        return strings;
    const QVariantMap entries = value.toMap();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (platform::PropertyList::kindOf(entry.value()) == Kind::String)
            strings.insert(entry.key(), entry.value());
    }
    return strings;
}
