#include "shared/svg/NSStringMoreExtensions.h"

#include "SVGScanner.h"

#include <algorithm>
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
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && isSeparator(text.at(at)))
            ++at;
        const qsizetype start = at;
        while (at < text.size() && !isSeparator(text.at(at)))
            ++at;
        if (at > start)
            tokens.append(text.mid(start, at - start).toString());
    }
    return tokens;
}

// One pass over the text: separators end numbers anyway, so the runs between
// them need not be cut out first.
QStringList NSStringMoreExtensions::componentsSeperatedAsSVGData(QStringView text)
{
    QStringList elements;
    qsizetype at = 0;
    while (at < text.size()) {
        if (isSeparator(text.at(at))) {
            ++at;
            continue;
        }
        if (text.at(at).isLetter()) {
            elements.append(text.at(at));
            ++at;
            continue;
        }
        const qsizetype length = SVGScanner::numberLength(text.mid(at));
        if (length > 0)
            elements.append(text.mid(at, length).toString());
        at += std::max<qsizetype>(length, 1);
    }
    return elements;
}

long NSStringMoreExtensions::asLongFromHex(QStringView text)
{
    const QByteArray characters = text.toLatin1();
    return std::strtol(characters.constData(), nullptr, 16);
}
