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

QStringList NSStringMoreExtensions::componentsSeperatedAsSVGData(QStringView text)
{
    QStringList elements;
    for (const QString &token : componentsSeperatedByWhitespaceRunsOrComma(text)) {
        qsizetype at = 0;
        while (at < token.size()) {
            if (token.at(at).isLetter()) {
                elements.append(token.at(at));
                ++at;
                continue;
            }
            const qsizetype length = SVGScanner::numberLength(QStringView(token).mid(at));
            if (length > 0)
                elements.append(token.mid(at, length));
            at += std::max<qsizetype>(length, 1);
        }
    }
    return elements;
}

long NSStringMoreExtensions::asLongFromHex(QStringView text)
{
    const QByteArray characters = text.toLatin1();
    return std::strtol(characters.constData(), nullptr, 16);
}
