/*
 * Scans numbers by moving an index through the text: each skip helper returns the position after
 * what it recognised, or the same position if nothing matched. The whole-text checks chain these
 * helpers and then require that only white space remains. integerValue() takes the same steps but
 * stops at the first character that is not a digit.
 */
#include "KLNumberScanner.h"

#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

qsizetype skipSign(QStringView text, qsizetype at)
{
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        ++at;
    return at;
}

qsizetype skipDigits(QStringView text, qsizetype at)
{
    while (at < text.size() && isDigit(text.at(at)))
        ++at;
    return at;
}

// The end of the exponent that starts at `at`, or `at` when there is none.
qsizetype skipExponent(QStringView text, qsizetype at)
{
    if (at >= text.size() || (text.at(at) != QLatin1Char('e') && text.at(at) != QLatin1Char('E')))
        return at;
    const qsizetype digitsStart = skipSign(text, at + 1);
    const qsizetype end = skipDigits(text, digitsStart);
    // An exponent needs a digit: for "2e" or "2e+" the position stays at the "e", and the
    // whole-text check then fails on it.
    return end > digitsStart ? end : at;
}

bool onlySpacesFrom(QStringView text, qsizetype at)
{
    return skipSpaces(text, at) == text.size();
}

} // namespace

bool KLNumberScanner::scansWholeInteger(QStringView text)
{
    const qsizetype digitsStart = skipSign(text, skipSpaces(text, 0));
    const qsizetype end = skipDigits(text, digitsStart);
    // Requiring a digit refuses an empty text and a lone sign; "12 3" fails because a digit
    // follows the space.
    return end > digitsStart && onlySpacesFrom(text, end);
}

bool KLNumberScanner::scansWholeFloat(QStringView text, QStringView decimalSeparator)
{
    const qsizetype numberStart = skipSign(text, skipSpaces(text, 0));
    qsizetype at = skipDigits(text, numberStart);
    // Digits on both sides of the separator are added up, so with "." as separator "5." and ".5"
    // pass while "." alone does not.
    qsizetype digitCount = at - numberStart;
    if (!decimalSeparator.isEmpty() && text.mid(at).startsWith(decimalSeparator)) {
        const qsizetype fractionStart = at + decimalSeparator.size();
        at = skipDigits(text, fractionStart);
        digitCount += at - fractionStart;
    }
    if (digitCount == 0)
        return false;
    return onlySpacesFrom(text, skipExponent(text, at));
}

qint64 KLNumberScanner::integerValue(QStringView text)
{
    qsizetype at = skipSpaces(text, 0);
    // The sign must be noted before skipSign() moves past it.
    const bool negative = at < text.size() && text.at(at) == QLatin1Char('-');
    at = skipSign(text, at);
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; at < text.size() && isDigit(text.at(at)); ++at) {
        const int digit = text.at(at).unicode() - '0';
        // Tests before multiplying, since signed overflow is undefined. With value
        // 922337203685477580, a digit 7 still fits and gives the maximum, while 8 saturates; for a
        // negative text that result is exactly the minimum.
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}
