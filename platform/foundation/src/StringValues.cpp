/*
 * Converts text to numbers and numbers to text, independently of the user's locale. decimalNumber
 * needs the whole text to be a number, whereas leadingNumber first cuts out the part numberPrefix
 * accepts; doubleValue and floatValue build on it and turn failure into 0. integerValue and
 * boolValue scan the characters themselves. In the other direction, fixedDecimalString writes six
 * decimals, and appendShortestDecimalString takes a value apart into ShortestDigits and picks the
 * decimal or exponent form. The functions share no state.
 */
#include "platform/foundation/StringValues.h"

#include "Digits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// Passes one sign at most, so in "+-5" the "-" remains and no digits follow.
qsizetype skipSign(QStringView text, qsizetype i)
{
    return i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-') ? i + 1 : i;
}

// Returns i unchanged when there is no digit, which is how numberPrefix tells an empty run.
qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    return i;
}

// The digits of a double's shortest exact form and the place of its decimal
// point: 1.25 gives "125" and 1, 0.001 gives "1" and -2.
struct ShortestDigits
{
    // Not terminated; count gives the length. A double needs at most 17 digits to be read back
    // exactly, so the array has room to spare.
    char digits[24] = {};
    int count = 0;
    int pointAt = 0;
    bool negative = false;
};

// Takes the digits from the scientific form of a finite value: 1250 is written "1.25e+03", which
// gives "125" and a point at 4. Infinity and NaN have no such form and must be dealt with before
// the call.
ShortestDigits shortestDigitsOf(double value)
{
    char text[32];
    // Without a precision to_chars writes the fewest digits that read back as the same double. The
    // longest such text, with sign and three-digit exponent, has 24 characters.
    const char *const end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    ShortestDigits shortest;
    const char *at = text;
    shortest.negative = *at == '-';
    if (shortest.negative)
        ++at;
    for (; at < end && *at != 'e'; ++at)
        if (*at != '.')
            shortest.digits[shortest.count++] = *at;
    int exponent = 0;
    // from_chars accepts a "-" but no "+", so a plus is stepped over first.
    std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), end, exponent);
    shortest.pointAt = exponent + 1;
    return shortest;
}

// Whether Qt's shortest form writes these digits in decimal rather than in
// exponent form: the decimal form is taken unless the other is shorter.
bool writesDecimal(const ShortestDigits &shortest)
{
    const int count = shortest.count;
    const int pointAt = shortest.pointAt;
    // What the exponent form spends beyond the digits ("e+05", and the point
    // it puts after the first of several digits).
    int exponentExtra = 4;
    if (count <= pointAt && count > 1)
        ++exponentExtra;
    else if (count == 1 && pointAt <= 0)
        --exponentExtra;
    // Compares what each form adds to the digits, and a tie goes to decimal. For 10000 the point
    // is at 5 and the limit is 1 + 4, so it stays decimal; 100000 has 6 and becomes "1e+05". Below
    // one, 0.001 gives 3 against 3 and stays, while 0.0001 gives 4 and becomes "1e-04".
    return pointAt <= 0 ? 1 - pointAt <= exponentExtra : pointAt <= count + exponentExtra;
}

// The digits "125" give "0.00125" with the point at -2, "12500" with it at 5 and "12.5" with it at
// 2. The sign is the caller's to write.
void appendDecimalForm(QString &out, const ShortestDigits &shortest)
{
    const QLatin1StringView digits(shortest.digits, shortest.count);
    if (shortest.pointAt <= 0) {
        out += QLatin1StringView("0.");
        out += QString(-shortest.pointAt, u'0');
        out += digits;
    } else if (shortest.pointAt >= shortest.count) {
        out += digits;
        out += QString(shortest.pointAt - shortest.count, u'0');
    } else {
        out += digits.first(shortest.pointAt);
        out += u'.';
        out += digits.sliced(shortest.pointAt);
    }
}

void appendExponentForm(QString &out, const ShortestDigits &shortest)
{
    out += QLatin1Char(shortest.digits[0]);
    if (shortest.count > 1) {
        out += u'.';
        out += QLatin1StringView(shortest.digits + 1, shortest.count - 1);
    }
    // pointAt counts the digits before the point, and this form keeps one there, hence one less.
    // The exponent gets at least two digits, as in "1e+05".
    const int exponent = shortest.pointAt - 1;
    out += exponent < 0 ? QLatin1StringView("e-") : QLatin1StringView("e+");
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += u'0';
    out += QString::number(magnitude);
}

// Adds one unit in the last digit of a decimal text, carrying to the left.
void roundUpLastDigit(std::string &text)
{
    for (auto at = text.rbegin(); at != text.rend(); ++at) {
        if (*at == '.')
            continue;
        if (*at == '-')
            break;
        if (*at != '9') {
            ++*at;
            return;
        }
        *at = '0';
    }
    // Reached when all digits were 9 and are now 0, so the number grows by one place: "-9.99"
    // became "-0.00" and now becomes "-10.00".
    text.insert(text.front() == '-' ? 1 : 0, 1, '1');
}

} // namespace

// Its digits as an integer and the power of ten to divide them by are both
// exact doubles, so the one division rounds correctly, as from_chars does.
std::optional<double> shortPlainDecimal(QStringView text)
{
    static constexpr double kPowersOfTen[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    constexpr int kMostDigits = 15;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    qsizetype i = !text.isEmpty() && (negative || text.front() == u'+') ? 1 : 0;
    quint64 digits = 0;
    int count = 0;
    int fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            // Leading zeros count too, so a longer text is refused even if its value is small. The
            // limit keeps digits below 2^53 and fraction within the table of powers.
            if (++count > kMostDigits)
                return std::nullopt;
            digits = digits * 10 + (c.unicode() - u'0');
            // "1.25" ends with digits 125 and fraction 2, and so with 125 / 100.
            fraction += point ? 1 : 0;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty text, a lone sign and a lone point, while "5." and ".5" pass.
    if (count == 0)
        return std::nullopt;
    const double value = double(digits) / kPowersOfTen[fraction];
    // Negating the double rather than the integer keeps the sign of "-0".
    return negative ? -value : value;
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
        // Digits on either side of the point are enough, so "5." and ".5" are numbers but "." is
        // not.
        hasDigits = hasDigits || fractionEnd > i + 1;
        i = fractionEnd;
    }
    if (!hasDigits)
        return {};
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        const qsizetype exponentDigits = skipSign(text, i + 1);
        const qsizetype exponentEnd = skipDigits(text, exponentDigits);
        // The "e" belongs to the number only when digits follow it: "12em" gives "12", and "2e3m"
        // gives "2e3".
        if (exponentEnd > exponentDigits)
            i = exponentEnd;
    }
    return text.mid(start, i - start);
}

std::optional<double> decimalNumber(QStringView text)
{
    text = text.trimmed();
    if (const std::optional<double> plain = shortPlainDecimal(text))
        return plain;
    // The other short plain numbers are read with from_chars; the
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
        // from_chars takes no leading "+", so it is dropped. "+-5" keeps its plus and is refused,
        // where dropping it would yield -5.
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

std::optional<double> leadingNumber(QStringView text)
{
    const QStringView prefix = numberPrefix(text);
    if (prefix.isEmpty())
        return std::nullopt;
    const std::optional<double> value = decimalNumber(prefix);
    // A number beyond the range of double, such as "1e999", counts as no number, so doubleValue
    // gives 0 for it.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

double doubleValue(const QString &text)
{
    return leadingNumber(text).value_or(0.0);
}

float floatValue(const QString &text)
{
    const double value = doubleValue(text);
    // Checked before narrowing, because a value such as 1e39 has no finite float. It becomes 0,
    // just as doubleValue treats what exceeds a double.
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return 0.0f;
    return float(value);
}

// Reads blanks, one sign and the digits up to the first other character: "  -42abc" gives -42, and
// no digits give 0. Values out of range stop at the nearest limit.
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
            // Negative numbers are built downwards because the minimum has no positive
            // counterpart. The test comes before the multiplication, which could overflow: after
            // -922337203685477580 a digit 8 reaches the minimum exactly, and a 9 returns it early.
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

// Decides by the first character after blanks, a sign and zeros: "007" and "yes" are true, while
// "000", "no" and "0.5" are false.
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
    // Seven significant digits hide the noise of widening to double, so 0.1f gives "0.1".
    return QString::number(double(value), 'g', 7);
}

QString fixedDecimalString(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // Negative zero compares equal as well and so loses its sign.
    if (value == 0.0)
        return QStringLiteral("0.000000");
    // A value halfway between two texts of six decimals is an odd multiple
    // of 1/128; its seven decimals are exact, and it is rounded away from zero.
    const bool halfway = std::fabs(std::fmod(value * 128.0, 2.0)) == 1.0;
    // The largest double has 309 digits before the point, so sign, point and seven decimals fit.
    char digits[400];
    const char *const end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, halfway ? 7 : 6).ptr;
    if (!halfway)
        return QString::fromLatin1(digits, end - digits);
    // Drops the seventh decimal, a 5, and raises the one before it: "0.0078125" becomes "0.007812"
    // and then "0.007813". Six decimals straight from to_chars would round the tie to the even
    // digit, 2.
    std::string text(digits, std::size_t(end - 1 - digits));
    roundUpLastDigit(text);
    return QString::fromStdString(text);
}

QString shortestDecimalString(double value)
{
    QString out;
    appendShortestDecimalString(out, value);
    return out;
}

// Adds to out and keeps what it already holds. Special values are handled first, because
// shortestDigitsOf needs a finite number; both zeros give "0".
void appendShortestDecimalString(QString &out, double value)
{
    if (std::isnan(value)) {
        out += QLatin1StringView("nan");
    } else if (std::isinf(value)) {
        out += value > 0 ? QLatin1StringView("inf") : QLatin1StringView("-inf");
    } else if (value == 0.0) {
        out += u'0';
    } else {
        const ShortestDigits shortest = shortestDigitsOf(value);
        if (shortest.negative)
            out += u'-';
        if (writesDecimal(shortest))
            appendDecimalForm(out, shortest);
        else
            appendExponentForm(out, shortest);
    }
}

} // namespace platform
