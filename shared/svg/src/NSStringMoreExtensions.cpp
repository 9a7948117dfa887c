/*
 * Splits attribute text into tokens, at whitespace and commas or by the rules of path data, and
 * reads hexadecimal numbers.
 */
#include "shared/svg/NSStringMoreExtensions.h"

#include "SVGPathDataScanner.h"

#include <cstdlib>

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char(',') || c.isSpace();
}

} // namespace

QStringList NSStringMoreExtensions::componentsSeperatedByWhitespaceRunsOrComma(QStringView text)
{
    QStringList tokens;
    // The runs are views into text; copying them into strings lets the tokens outlive it.
    for (const QStringView run : runsSeperatedByWhitespaceOrComma(text))
        tokens.append(run.toString());
    return tokens;
}

QList<QStringView> NSStringMoreExtensions::runsSeperatedByWhitespaceOrComma(QStringView text)
{
    QList<QStringView> tokens;
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && isSeparator(text.at(at)))
            ++at;
        const qsizetype start = at;
        while (at < text.size() && !isSeparator(text.at(at)))
            ++at;
        // Empty runs are left out, so "1, 2,,3" gives 1, 2 and 3. The test matters for trailing
        // separators, after which the outer loop still gets here with nothing to add.
        if (at > start)
            tokens.append(text.mid(start, at - start));
    }
    return tokens;
}

QStringList NSStringMoreExtensions::componentsSeperatedAsSVGData(QStringView text)
{
    QStringList elements;
    SVGPathDataScanner scanner(text);
    while (const std::optional<QStringView> element = scanner.next())
        elements.append(element->toString());
    return elements;
}

long NSStringMoreExtensions::asLongFromHex(QStringView text)
{
    // Colours ask for two digits at a time: short texts are read from a
    // copy on the stack, characters beyond Latin-1 becoming "?" as
    // QString::toLatin1() makes them.
    char characters[32];
    // A text of 31 characters is the longest that fits the buffer together with its terminating
    // zero.
    if (text.size() >= qsizetype(sizeof characters))
        return std::strtol(text.toLatin1().constData(), nullptr, 16);
    for (qsizetype i = 0; i < text.size(); ++i)
        characters[i] = text[i].unicode() < 256 ? char(text[i].unicode()) : '?';
    characters[text.size()] = '\0';
    // strtol() stops at the first character that is no hex digit: "1g" gives 1, and text without
    // leading digits gives 0.
    return std::strtol(characters, nullptr, 16);
}
