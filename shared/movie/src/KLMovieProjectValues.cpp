/*
 * Turns project values into attribute text and reads them back. The number readers build on one
 * another: number() takes a leading number, doubleValue() adds the rule for a missing attribute,
 * and floatValue() and integerValue() narrow its result. No state is held between calls, so they
 * may come in any order.
 */
#include "shared/movie/KLMovieProjectValues.h"

#include "platform/foundation/StringValues.h"

#include <cmath>
#include <limits>

QString KLMovieProjectValues::fixed(double value)
{
    return platform::fixedDecimalString(value);
}

// A rectangle at 10, 20 sized 30 by 40 becomes {{10, 20}, {30, 40}}, a form rectValue() can read.
QString KLMovieProjectValues::rect(const QRectF &rect)
{
    QString text;
    text.reserve(48);
    text += QLatin1StringView("{{");
    platform::appendShortestDecimalString(text, rect.x());
    text += QLatin1StringView(", ");
    platform::appendShortestDecimalString(text, rect.y());
    text += QLatin1StringView("}, {");
    platform::appendShortestDecimalString(text, rect.width());
    text += QLatin1StringView(", ");
    platform::appendShortestDecimalString(text, rect.height());
    text += QLatin1StringView("}}");
    return text;
}

std::optional<double> KLMovieProjectValues::number(const QString &text)
{
    return platform::leadingNumber(text);
}

// A missing attribute gives the fallback, but one that is present without a leading number gives
// 0.
double KLMovieProjectValues::doubleValue(const platform::XmlAttributes &attributes, const QString &name, double fallback)
{
    const std::optional<QString> text = attributes.value(name);
    if (!text)
        return fallback;
    return number(*text).value_or(0.0);
}

double KLMovieProjectValues::floatValue(const platform::XmlAttributes &attributes, const QString &name, double fallback)
{
    const double value = doubleValue(attributes, name, fallback);
    // Casting a double beyond the range of float is undefined, so such values become 0 first.
    if (std::abs(value) > double(std::numeric_limits<float>::max()))
        return 0.0;
    return double(float(value));
}

qint64 KLMovieProjectValues::integerValue(const platform::XmlAttributes &attributes, const QString &name, qint64 fallback)
{
    // The range test is negated so that NaN, which fails every comparison, also ends in the
    // fallback.
    const double value = doubleValue(attributes, name, double(fallback));
    // Beyond what an integer holds reads as the default, as text without a number does.
    if (!(std::abs(value) < 9.2e18))
        return fallback;
    // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2.
    return qint64(std::trunc(value));
}

bool KLMovieProjectValues::boolValue(const platform::XmlAttributes &attributes, const QString &name, bool fallback)
{
    const std::optional<QString> text = attributes.value(name);
    if (!text)
        return fallback;
    // The first letter decides for "Yes" or "true"; other text counts by its number, so "2" is
    // true while "no" and blank text are false.
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return false;
    const QChar first = trimmed.at(0);
    if (first == u'Y' || first == u'y' || first == u'T' || first == u't')
        return true;
    return number(trimmed).value_or(0.0) != 0.0;
}

QRectF KLMovieProjectValues::rectValue(const platform::XmlAttributes &attributes, const QString &name)
{
    const QString text = attributes.value(name).value_or(QString());
    // Numbers the text does not supply stay 0.
    double values[4] = { 0, 0, 0, 0 };
    int found = 0;
    // Each number where it first begins, whatever stands between them.
    for (QStringView rest(text); found < 4 && !rest.isEmpty(); rest = rest.sliced(1)) {
        const QStringView number = platform::numberPrefix(rest);
        if (number.isEmpty())
            continue;
        values[found++] = platform::decimalNumber(number).value_or(0.0);
        // Stops on the number's last character because the loop step drops one more: in "{{10,
        // 20}" the scan resumes at the comma after 10.
        rest = rest.sliced(number.data() - rest.data() + number.size() - 1);
    }
    for (double &value : values)
        if (!std::isfinite(value))
            value = 0.0;
    return QRectF(values[0], values[1], values[2], values[3]);
}
