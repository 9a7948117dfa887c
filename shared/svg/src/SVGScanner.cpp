/*
 * Reads numbers, words and parenthesized text from a view, moving one position past each item that
 * matches. numberLength() alone decides where a decimal number ends; scanNumber() cuts out that
 * piece and converts it, so the conversion never sees trailing text such as a unit. scanDouble(),
 * scanFloat() and leadingFloat() go through it, while scanInteger() finds its own digits. The
 * scanner holds a view, not a copy, so the text must outlive it.
 */
#include "SVGScanner.h"

#include "platform/foundation/StringValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Only ASCII digits count; QChar::isDigit() would also accept those of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Answers the index of the first non-digit from `at` on, which is `at` itself when no digit stands
// there; callers recognize an empty run by that.
qsizetype digitsFrom(QStringView text, qsizetype at)
{
    while (at < text.size() && isDigit(text.at(at)))
        ++at;
    return at;
}

bool isSign(QStringView text, qsizetype at)
{
    return at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'));
}

// A number as numberLength() finds it, correctly rounded; what the quick
// readings refuse (a value beyond the range of doubles) goes the slower way.
double decimalValue(QStringView number)
{
    if (const std::optional<double> value = platform::shortPlainDecimal(number))
        return *value;
    if (const std::optional<double> value = platform::decimalNumber(number))
        return *value;
    return number.toDouble();
}

// The number at single precision, widened; an overflow reads as an
// infinity, an underflow as 0.
double floatValue(QStringView number)
{
    const double value = decimalValue(number);
    // Tested before the cast, because converting a double outside the range of float is undefined.
    // "-1e39" thus reads as minus infinity.
    if (std::abs(value) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<double>::infinity(), value);
    return static_cast<float>(value);
}

} // namespace

SVGScanner::SVGScanner(QStringView text, bool skipsWhitespace)
    : mText(text), mSkipsWhitespace(skipsWhitespace)
{
}

void SVGScanner::skip()
{
    if (!mSkipsWhitespace)
        return;
    while (mPosition < mText.size() && mText.at(mPosition).isSpace())
        ++mPosition;
}

bool SVGScanner::atEnd()
{
    skip();
    return mPosition >= mText.size();
}

qsizetype SVGScanner::numberLength(QStringView text)
{
    qsizetype at = isSign(text, 0) ? 1 : 0;
    const qsizetype integerEnd = digitsFrom(text, at);
    qsizetype digitCount = integerEnd - at;
    at = integerEnd;
    if (at < text.size() && text.at(at) == QLatin1Char('.')) {
        const qsizetype fractionEnd = digitsFrom(text, at + 1);
        digitCount += fractionEnd - at - 1;
        at = fractionEnd;
    }
    // Digits are counted over both parts, so "5." and "-.5" are numbers, while "." and "+" are
    // not.
    if (digitCount == 0)
        return 0;
    if (at < text.size() && (text.at(at) == QLatin1Char('e') || text.at(at) == QLatin1Char('E'))) {
        // An exponent counts only when it has a digit. "2em" therefore has length 1, leaving "em"
        // to be read as a unit, while "2e3m" has length 3.
        const qsizetype exponentStart = isSign(text, at + 1) ? at + 2 : at + 1;
        const qsizetype exponentEnd = digitsFrom(text, exponentStart);
        if (exponentEnd > exponentStart)
            at = exponentEnd;
    }
    return at;
}

bool SVGScanner::scanNumber(double *value, bool singlePrecision)
{
    skip();
    const qsizetype length = numberLength(remainder());
    if (length == 0)
        return false;
    const QStringView number = mText.mid(mPosition, length);
    *value = singlePrecision ? floatValue(number) : decimalValue(number);
    mPosition += length;
    return true;
}

bool SVGScanner::scanDouble(double *value)
{
    return scanNumber(value, false);
}

bool SVGScanner::scanFloat(double *value)
{
    return scanNumber(value, true);
}

bool SVGScanner::scanInteger(int *value)
{
    skip();
    const QStringView rest = remainder();
    const qsizetype length = digitsFrom(rest, isSign(rest, 0) ? 1 : 0);
    // A lone sign gives length 1 without a digit, so the last character is checked too.
    if (length == 0 || !isDigit(rest.at(length - 1)))
        return false;
    bool ok = false;
    const qlonglong number = rest.left(length).toLongLong(&ok);
    // The range is symmetric: "-2147483648" reads as -2147483647. Digits beyond 64 bits make
    // toLongLong() fail, and the sign then picks the limit.
    constexpr qlonglong kLimit = std::numeric_limits<int>::max();
    *value = int(ok ? std::clamp(number, -kLimit, kLimit) : rest.startsWith(u'-') ? -kLimit
                                                                                  : kLimit);
    mPosition += length;
    return true;
}

// Matches a prefix, not a whole word: "skew" also succeeds on "skewX" and leaves "X", so a longer
// word has to be tried before a shorter one that begins it.
bool SVGScanner::scanString(QStringView word)
{
    skip();
    if (!remainder().startsWith(word, Qt::CaseInsensitive))
        return false;
    mPosition += word.size();
    return true;
}

bool SVGScanner::scanCharacter(QChar character)
{
    skip();
    if (mPosition >= mText.size() || mText.at(mPosition) != character)
        return false;
    ++mPosition;
    return true;
}

bool SVGScanner::scanLetters(QString *letters)
{
    skip();
    qsizetype end = mPosition;
    while (end < mText.size() && mText.at(end).isLetter())
        ++end;
    if (end == mPosition)
        return false;
    *letters = mText.mid(mPosition, end - mPosition).toString();
    mPosition = end;
    return true;
}

bool SVGScanner::scanStringWithinParentheses(QString *text)
{
    // Kept because scanCharacter() may pass over white space before it fails, and because an empty
    // "()" is found only after "(" was read.
    const qsizetype start = mPosition;
    if (!scanCharacter(QLatin1Char('('))) {
        mPosition = start;
        return false;
    }
    qsizetype close = mText.indexOf(QLatin1Char(')'), mPosition);
    if (close < 0)
        close = mText.size();
    if (close == mPosition) {
        mPosition = start;
        return false;
    }
    *text = mText.mid(mPosition, close - mPosition).toString();
    mPosition = close;
    return true;
}

void SVGScanner::skipItem()
{
    skip();
    while (mPosition < mText.size() && !mText.at(mPosition).isSpace()) {
        // The position moves on before the character is compared, so a ")" is passed over as well:
        // "a(1)b" leaves "b".
        if (mText.at(mPosition++) == QLatin1Char(')'))
            return;
    }
}

double SVGScanner::leadingFloat(QStringView text)
{
    SVGScanner scanner(text);
    double value = 0.0;
    return scanner.scanFloat(&value) ? value : 0.0;
}
