/*
 * Computes with rectangles by their edges and converts points and rectangles to and from text.
 * Operations that combine, round or divide rectangles treat empty ones specially and answer with
 * the zero rectangle where nothing is left. Parsing collects numbers from left to right and
 * ignores the text between them, so it accepts the braces and commas of the written form without
 * checking them.
 */
#include "platform/graphics/Geometry.h"

#include "platform/foundation/StringValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::geom {

namespace {

// Keeps the edge order as given: a right edge left of the left one yields a negative width.
QRectF rectFromEdges(qreal left, qreal bottom, qreal right, qreal top)
{
    return { left, bottom, right - left, top - bottom };
}

} // namespace

// Swaps reversed edges: x edges 10 and 6 become x 6 with width 4.
QRectF standardized(const QRectF &r)
{
    return rectFromEdges(
        std::min(minX(r), maxX(r)), std::min(minY(r), maxY(r)), std::max(minX(r), maxX(r)), std::max(minY(r), maxY(r)));
}

// Nothing is clamped: insetting a width of 10 by 6 gives -2, and a negative inset grows the
// rectangle.
QRectF inset(const QRectF &r, qreal dx, qreal dy)
{
    return { r.x() + dx, r.y() + dy, r.width() - 2.0 * dx, r.height() - 2.0 * dy };
}

QRectF offset(const QRectF &r, qreal dx, qreal dy)
{
    return { r.x() + dx, r.y() + dy, r.width(), r.height() };
}

QRectF integral(const QRectF &r)
{
    if (isEmpty(r))
        return zeroRect();
    // Rounds outwards, so the result covers the input: edges 0.2 and 2.5 become 0 and 3.
    return rectFromEdges(std::floor(minX(r)), std::floor(minY(r)), std::ceil(maxX(r)), std::ceil(maxY(r)));
}

// An empty rectangle adds nothing, not even its position.
QRectF unionRect(const QRectF &a, const QRectF &b)
{
    if (isEmpty(a))
        return isEmpty(b) ? zeroRect() : b;
    if (isEmpty(b))
        return a;
    return rectFromEdges(
        std::min(minX(a), minX(b)), std::min(minY(a), minY(b)), std::max(maxX(a), maxX(b)), std::max(maxY(a), maxY(b)));
}

QRectF intersection(const QRectF &a, const QRectF &b)
{
    if (!intersects(a, b))
        return zeroRect();
    return rectFromEdges(
        std::max(minX(a), minX(b)), std::max(minY(a), minY(b)), std::min(maxX(a), maxX(b)), std::min(maxY(a), maxY(b)));
}

bool intersects(const QRectF &a, const QRectF &b)
{
    if (isEmpty(a) || isEmpty(b))
        return false;
    // The comparisons are strict: rectangles that merely share an edge do not intersect, so
    // intersection() yields no zero-width strip for them.
    return minX(a) < maxX(b) && minX(b) < maxX(a) && minY(a) < maxY(b) && minY(b) < maxY(a);
}

bool containsPoint(const QRectF &r, const QPointF &p)
{
    // Half-open: a point on the edge between two adjoining rectangles belongs to the one that
    // starts there.
    return p.x() >= minX(r) && p.x() < maxX(r) && p.y() >= minY(r) && p.y() < maxY(r);
}

bool containsRect(const QRectF &outer, const QRectF &inner)
{
    if (isEmpty(outer) || isEmpty(inner))
        return false;
    // Edges may coincide, so a non-empty rectangle contains itself.
    return minX(inner) >= minX(outer) && maxX(inner) <= maxX(outer) && minY(inner) >= minY(outer)
        && maxY(inner) <= maxY(outer);
}

RectDivision divide(const QRectF &r, qreal amount, RectEdge edge)
{
    if (isEmpty(r))
        return { zeroRect(), zeroRect() };
    const bool alongX = edge == RectEdge::MinX || edge == RectEdge::MaxX;
    // The cut cannot pass the far side. With x edges 0 and 10 and an amount of 3, MaxX gives the
    // slice 7 to 10 first and the rest 0 to 7 second; an amount of 15 leaves a rest of zero width.
    const qreal cut = std::clamp(amount, 0.0, alongX ? r.width() : r.height());
    switch (edge) {
    case RectEdge::MinX:
        return { rectFromEdges(minX(r), minY(r), minX(r) + cut, maxY(r)),
                 rectFromEdges(minX(r) + cut, minY(r), maxX(r), maxY(r)) };
    case RectEdge::MaxX:
        return { rectFromEdges(maxX(r) - cut, minY(r), maxX(r), maxY(r)),
                 rectFromEdges(minX(r), minY(r), maxX(r) - cut, maxY(r)) };
    case RectEdge::MinY:
        return { rectFromEdges(minX(r), minY(r), maxX(r), minY(r) + cut),
                 rectFromEdges(minX(r), minY(r) + cut, maxX(r), maxY(r)) };
    case RectEdge::MaxY:
        return { rectFromEdges(minX(r), maxY(r) - cut, maxX(r), maxY(r)),
                 rectFromEdges(minX(r), minY(r), maxX(r), maxY(r) - cut) };
    }
    return { zeroRect(), zeroRect() };
}

QString stringFromPoint(const QPointF &p)
{
    QString text;
    text.reserve(24);
    text += u'{';
    appendShortestDecimalString(text, p.x());
    text += QLatin1StringView(", ");
    appendShortestDecimalString(text, p.y());
    text += u'}';
    return text;
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype digitsEnd(QStringView text, qsizetype i)
{
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    return i;
}

// The end of the number [-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)? that starts at
// `start`, or `start` when none does.
qsizetype numberEnd(QStringView text, qsizetype start)
{
    qsizetype i = start;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    const qsizetype integerEnd = digitsEnd(text, i);
    if (integerEnd > i) {
        i = integerEnd;
        if (i < text.size() && text.at(i) == u'.')
            i = digitsEnd(text, i + 1);
    } else if (i < text.size() && text.at(i) == u'.' && digitsEnd(text, i + 1) > i + 1) {
        i = digitsEnd(text, i + 1);
    } else {
        return start;
    }
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        // The exponent is taken only with digits: in "2e+" the number ends after the 2.
        qsizetype exponent = i + 1;
        if (exponent < text.size() && (text.at(exponent) == u'-' || text.at(exponent) == u'+'))
            ++exponent;
        const qsizetype exponentEnd = digitsEnd(text, exponent);
        if (exponentEnd > exponent)
            i = exponentEnd;
    }
    return i;
}

// The first `count` numbers of the text, 0 for those missing.
template<int count>
std::array<qreal, count> leadingNumbers(const QString &text)
{
    const QStringView view(text);
    std::array<qreal, count> values {};
    int found = 0;
    for (qsizetype i = 0; i < view.size() && found < count;) {
        const qsizetype end = numberEnd(view, i);
        // No number starts here; stepping on by one character keeps the loop moving.
        if (end == i) {
            ++i;
            continue;
        }
        const std::optional<double> read = decimalNumber(view.mid(i, end - i));
        // An unreadable or infinite value counts as 0 but still fills its place, so later numbers
        // do not shift.
        values[found++] = read && std::isfinite(*read) ? *read : 0.0;
        i = end;
    }
    return values;
}

} // namespace

QPointF pointFromString(const QString &text)
{
    const std::array<qreal, 2> values = leadingNumbers<2>(text);
    return { values[0], values[1] };
}

QString stringFromRect(const QRectF &r)
{
    return u'{' + stringFromPoint(r.topLeft()) + QStringLiteral(", ") + stringFromSize(r.size()) + u'}';
}

// Reads x, y, width and height in that order; "{{1, 2}, {3}}" gives a height of 0.
QRectF rectFromString(const QString &text)
{
    const std::array<qreal, 4> values = leadingNumbers<4>(text);
    return { values[0], values[1], values[2], values[3] };
}

} // namespace platform::geom
