#include "platform/foundation/StringValues.h"

#include "Digits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

qsizetype skipSign(QStringView text, qsizetype i)
{
    return i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-') ? i + 1 : i;
}

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    return i;
}

// The part of the text that forms a decimal number, or an empty view.
QStringView numberPrefix(QStringView text)
{
    const qsizetype start = skipBlanks(text);
    qsizetype i = skipSign(text, start);
    const qsizetype integerStart = i;
    i = skipDigits(text, i);
    bool hasDigits = i > integerStart;
    if (i < text.size() && text.at(i) == u'.') {
        const qsizetype fractionEnd = skipDigits(text, i + 1);
        hasDigits = hasDigits || fractionEnd > i + 1;
        i = fractionEnd;
    }
    if (!hasDigits)
        return {};
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        const qsizetype exponentDigits = skipSign(text, i + 1);
        const qsizetype exponentEnd = skipDigits(text, exponentDigits);
        if (exponentEnd > exponentDigits)
            i = exponentEnd;
    }
    return text.mid(start, i - start);
}

} // namespace

std::optional<double> decimalNumber(QStringView text)
{
    text = text.trimmed();
    // The common case, a short plain number, is read with from_chars; the
    // rest (other characters, very long texts, values beyond the range)
    // goes through Qt so that the answer is always toDouble's.
    constexpr qsizetype kShort = 64;
    if (!text.isEmpty() && text.size() <= kShort) {
        char buffer[kShort] = {};
        qsizetype length = 0;
        bool plain = true;
        for (QChar c : text) {
            if (c.unicode() > 0x7f) {
                plain = false;
                break;
            }
            buffer[length++] = char(c.unicode());
        }
        const char *begin = buffer;
        if (plain && *begin == '+' && length > 1 && buffer[1] != '-')
            ++begin;
        double value = 0.0;
        const std::from_chars_result read = plain ? std::from_chars(begin, buffer + length, value)
                                                  : std::from_chars_result { buffer, std::errc::invalid_argument };
        if (read.ec == std::errc() && read.ptr == buffer + length && std::isfinite(value))
            return value;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double doubleValue(const QString &text)
{
    const QStringView prefix = numberPrefix(text);
    if (prefix.isEmpty())
        return 0.0;
    const std::optional<double> value = decimalNumber(prefix);
    return value && std::isfinite(*value) ? *value : 0.0;
}

float floatValue(const QString &text)
{
    const double value = doubleValue(text);
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return 0.0f;
    return float(value);
}

qint64 integerValue(const QString &text)
{
    const QStringView view(text);
    const qsizetype start = skipBlanks(view);
    const qsizetype digits = skipSign(view, start);
    const bool negative = digits > start && view.at(start) == u'-';
    qint64 value = 0;
    for (qsizetype i = digits; i < view.size() && isDigit(view.at(i)); ++i) {
        const int digit = view.at(i).unicode() - u'0';
        if (negative) {
            if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
                return std::numeric_limits<qint64>::min();
            value = value * 10 - digit;
        } else {
            if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
                return std::numeric_limits<qint64>::max();
            value = value * 10 + digit;
        }
    }
    return value;
}

bool boolValue(const QString &text)
{
    const QStringView view(text);
    qsizetype i = skipSign(view, skipBlanks(view));
    while (i < view.size() && view.at(i) == u'0')
        ++i;
    if (i >= view.size())
        return false;
    const QChar c = view.at(i);
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

QString stringFromFloat(float value)
{
    return QString::number(double(value), 'g', 7);
}

} // namespace platform
