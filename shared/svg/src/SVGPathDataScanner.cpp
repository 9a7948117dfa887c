/*
 * Walks through path data with a position and the length of the element there. Each reading method
 * calls settle() first, which skips to an element and measures it, and then either takes it or
 * leaves it for the next call. Results are views into the data, which must outlive them.
 */
#include "SVGPathDataScanner.h"

#include "SVGScanner.h"

namespace {

bool separatesPathData(QChar c)
{
    return c == QLatin1Char(',') || c.isSpace();
}

} // namespace

bool SVGPathDataScanner::isCommand(QStringView element)
{
    // The element must not be empty, so callers check mLength first.
    const QChar first = element.front();
    return first.unicode() < 128 && first.isLetter();
}

void SVGPathDataScanner::settle()
{
    for (; mPosition < mData.size(); ++mPosition) {
        const QChar c = mData.at(mPosition);
        if (separatesPathData(c))
            continue;
        // A length of 0 means the character starts neither a letter nor a number, and the loop
        // moves past it.
        mLength = c.isLetter() ? 1 : SVGScanner::numberLength(mData.mid(mPosition));
        if (mLength > 0)
            return;
    }
    // Clears the length left by the previous element, which would otherwise look like one more at
    // the end.
    mLength = 0;
}

QStringView SVGPathDataScanner::take(qsizetype length)
{
    const QStringView element = mData.mid(mPosition, length);
    mPosition += length;
    return element;
}

std::optional<QStringView> SVGPathDataScanner::next()
{
    settle();
    if (mLength == 0)
        return std::nullopt;
    return take(mLength);
}

std::optional<QStringView> SVGPathDataScanner::nextOperand()
{
    settle();
    if (mLength == 0 || isCommand(mData.mid(mPosition, 1)))
        return std::nullopt;
    return take(mLength);
}

std::optional<QStringView> SVGPathDataScanner::nextFlag()
{
    settle();
    if (mLength == 0 || isCommand(mData.mid(mPosition, 1)))
        return std::nullopt;
    const QChar first = mData.at(mPosition);
    return take(first == QLatin1Char('0') || first == QLatin1Char('1') ? 1 : mLength);
}

void SVGPathDataScanner::skipToCommand()
{
    // mLength belongs to the element just passed, so settle() must measure again after each step.
    for (settle(); mLength > 0 && !isCommand(mData.mid(mPosition, 1)); settle())
        mPosition += mLength;
}
