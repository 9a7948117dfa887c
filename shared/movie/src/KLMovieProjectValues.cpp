#include "shared/movie/KLMovieProjectValues.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

QString shortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

const QRegularExpression &decimalPrefix()
{
    static const QRegularExpression pattern(QStringLiteral("[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?"));
    return pattern;
}

} // namespace

QString KLMovieProjectValues::fixed(double value)
{
    // "%f" of C: six digits after the point; NaN and the infinities as "nan", "inf".
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::asprintf("%f", value);
}

QString KLMovieProjectValues::rect(const QRectF &rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(shortestNumber(rect.x()), shortestNumber(rect.y()), shortestNumber(rect.width()), shortestNumber(rect.height()));
}

std::optional<double> KLMovieProjectValues::number(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    const QRegularExpressionMatch match = decimalPrefix().match(text, start, QRegularExpression::NormalMatch,
                                                                QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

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
    if (std::abs(value) > double(std::numeric_limits<float>::max()))
        return 0.0;
    return double(float(value));
}

qint64 KLMovieProjectValues::integerValue(const platform::XmlAttributes &attributes, const QString &name, qint64 fallback)
{
    const double value = doubleValue(attributes, name, double(fallback));
    // Beyond what an integer holds reads as the default, as text without a number does.
    if (!(std::abs(value) < 9.2e18))
        return fallback;
    return qint64(std::trunc(value));
}

bool KLMovieProjectValues::boolValue(const platform::XmlAttributes &attributes, const QString &name, bool fallback)
{
    const std::optional<QString> text = attributes.value(name);
    if (!text)
        return fallback;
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
    double values[4] = { 0, 0, 0, 0 };
    int found = 0;
    qsizetype at = 0;
    while (found < 4 && at < text.size()) {
        const QRegularExpressionMatch match = decimalPrefix().match(text, at);
        if (!match.hasMatch())
            break;
        values[found++] = match.captured().toDouble();
        at = match.capturedEnd();
    }
    for (double &value : values)
        if (!std::isfinite(value))
            value = 0.0;
    return QRectF(values[0], values[1], values[2], values[3]);
}
