/*
 * Converts paths to and from a stored form in which the element count, types and points are all
 * text, and joins one path onto another. Writing walks the path into StoredPathElement records,
 * then wraps each in a dictionary. Reading goes the other way and tolerates damaged input:
 * unusable entries are skipped and the rest still load. Both loading and joining append to the
 * receiver without clearing it, so earlier content stays in front.
 */
#include "shared/geometry/BezierPathConvertor.h"

#include "PathElements.h"
#include "PathWalker.h"

#include "platform/graphics/Geometry.h"

#include <QVariantList>

#include <algorithm>
#include <optional>

using platform::BezierPath;
using platform::PathElement;
using platform::geom::pointFromString;
using platform::geom::stringFromPoint;

namespace geometry {

namespace {

// The integer a stored value starts with (see storedElementType); any value
// that is not text as QVariant converts it.
std::optional<qint64> integerValue(const QVariant &value)
{
    // Text takes the prefix parser because QVariant's own conversion would refuse something like
    // "2abc". A missing key arrives as an invalid QVariant, fails the conversion below and gives
    // nothing.
    if (value.typeId() == QMetaType::QString)
        return storedElementType(value.toString());
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

QPointF pointValue(const QVariantMap &element, const QString &key)
{
    return pointFromString(element.value(key).toString());
}

StoredPathElement storedElement(PathElement type, const std::array<QPointF, 3> &points)
{
    // Indexed by the enumerator's value, so the order of these texts is tied to that of
    // PathElement and to documents already stored.
    static const QString typeTexts[] = { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") };
    StoredPathElement element { typeTexts[int(type)], {} };
    switch (type) {
    case PathElement::CurveTo:
        // The order control 1, control 2, end is what appendElement expects when the curve is read
        // back.
        element.points = { stringFromPoint(points[0]), stringFromPoint(points[1]), stringFromPoint(points[2]) };
        break;
    case PathElement::MoveTo:
    case PathElement::LineTo:
        element.points = { stringFromPoint(points[0]) };
        break;
    case PathElement::ClosePath:
        break;
    }
    return element;
}

QVariantMap elementDictionary(const StoredPathElement &stored)
{
    QVariantMap element { { kElementType, stored.type } };
    for (qsizetype index = 0; index < stored.points.size(); ++index)
        element.insert(kPointKeys[index], stored.points.at(index));
    return element;
}

void appendStoredElement(BezierPath &receiver, const QVariantMap &element)
{
    const std::optional<qint64> type = integerValue(element.value(kElementType));
    // The range check has to precede the cast to PathElement, since a stored number may be
    // anything.
    if (!type || *type < int(PathElement::MoveTo) || *type > int(PathElement::ClosePath))
        return;
    // All three points are read whatever the type; those a move, line or close does not store come
    // out as (0, 0).
    appendElement(receiver, PathElement(*type),
                  { pointValue(element, kPoint1), pointValue(element, kPoint2), pointValue(element, kPoint3) });
}

} // namespace

std::optional<qint64> storedElementType(QStringView text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype start = 0;
    while (start < text.size() && isBlank(text.at(start)))
        ++start;
    // One optional sign is stepped over, and digits marks where the number proper must begin. For
    // " -12x", start is 1, digits is 2 and end stops at 4, giving -12.
    qsizetype end = start < text.size() && (text.at(start) == u'+' || text.at(start) == u'-') ? start + 1 : start;
    const qsizetype digits = end;
    while (end < text.size() && isDigit(text.at(end)))
        ++end;
    // Nothing but blanks or a sign is no number at all, which callers can tell apart from a real
    // 0.
    if (end == digits)
        return std::nullopt;
    // Beyond the range of an integer it reads as 0, as it always did.
    return text.sliced(start, end - start).toLongLong();
}

QVariantMap getPathInDictionary(const BezierPath &path)
{
    if (path.isEmpty())
        return {};
    QVariantList elements;
    elements.reserve(path.elementCount());
    for (const StoredPathElement &stored : storedPathElements(path))
        elements.append(elementDictionary(stored));
    return { { kElementCount, QString::number(path.elementCount()) }, { kPathElements, elements } };
}

QList<StoredPathElement> storedPathElements(const BezierPath &path)
{
    QList<StoredPathElement> elements;
    elements.reserve(path.elementCount());
    PathWalker walker(path);
    while (walker.next())
        elements.append(storedElement(walker.type(), walker.points()));
    return elements;
}

void loadPathWithDictionary(BezierPath &receiver, const QVariantMap &dictionary)
{
    const QVariantList elements = dictionary.value(kPathElements).toList();
    // The smaller of the stored count and the list's length wins: a count of 5 with 3 elements
    // reads 3, while a missing or negative count reads none. The cap also keeps at(i) within the
    // list.
    const qint64 count = std::min<qint64>(integerValue(dictionary.value(kElementCount)).value_or(0), elements.size());
    for (qint64 i = 0; i < count; ++i) {
        const QVariant &entry = elements.at(i);
        // An entry that is no dictionary still uses up one of the counted places.
        if (entry.canConvert<QVariantMap>())
            appendStoredElement(receiver, entry.toMap());
    }
}

void connectPath(BezierPath &receiver, const BezierPath &path)
{
    const BezierPath source = path; // stays as it is when connected to itself
    PathWalker walker(source);
    while (walker.next()) {
        // Element types are not carried over; each element contributes just the first point it
        // reports.
        const QPointF first = walker.points()[0];
        receiver.appendPoints(&first, 1);
    }
}

void connectCurvedPath(BezierPath &receiver, const BezierPath &path)
{
    const BezierPath source = path;
    // Decided once before the loop, because the receiver stops being empty after the first append.
    // Tested inside it, the second subpath's move would turn into a line even for a receiver that
    // started out empty.
    const bool joins = !receiver.isEmpty();
    PathWalker walker(source);
    while (walker.next()) {
        // When joining, each move becomes a line, not just the first, so the subpaths of the
        // source are linked to one another as well.
        const PathElement type = walker.type() == PathElement::MoveTo && joins ? PathElement::LineTo : walker.type();
        appendElement(receiver, type, walker.points());
    }
}

} // namespace geometry
