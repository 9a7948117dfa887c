/*
 * Walks a list by an index that only moves forward. Numbers and points are drawn through
 * nextObject(), so mixed calls share one position.
 */
#include "StringEnumerator.h"

#include "shared/svg/SVGError.h"

#include "SVGScanner.h"

std::optional<QString> StringEnumerator::nextObject()
{
    if (mNext >= mStrings.size())
        return std::nullopt;
    return mStrings.at(mNext++);
}

double StringEnumerator::nextNumber()
{
    const std::optional<QString> string = nextObject();
    return string ? SVGScanner::leadingFloat(*string) : 0.0;
}

bool StringEnumerator::nextPoint(QPointF *point)
{
    const std::optional<QString> x = nextObject();
    const std::optional<QString> y = nextObject();
    if (!x || !y)
        return false;
    // A null `point` passes over the pair and still tells whether both strings existed.
    if (point)
        *point = QPointF(SVGScanner::leadingFloat(*x), SVGScanner::leadingFloat(*y));
    return true;
}

QPointF StringEnumerator::nextPoint()
{
    QPointF point;
    if (!nextPoint(&point))
        throw SVGError(kSVGCouldNotGetNextObject);
    return point;
}
