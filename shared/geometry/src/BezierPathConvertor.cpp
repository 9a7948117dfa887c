#include "shared/geometry/BezierPathConvertor.h"

#include "PathElements.h"
#include "PathWalker.h"

#include "platform/graphics/Geometry.h"

#include <QRegularExpression>
#include <QVariantList>

#include <algorithm>
#include <optional>

using platform::BezierPath;
using platform::PathElement;
using platform::geom::pointFromString;
using platform::geom::stringFromPoint;

namespace geometry {

namespace {

// The integer a stored value starts with, as the documents' readers take it:
// leading blanks, a sign and digits ("12", " -3", "7abc"); nothing when it
// does not start with one.
std::optional<qint64> integerValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString) {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        return ok ? std::optional(number) : std::nullopt;
    }
    static const QRegularExpression leadingInteger(QStringLiteral(R"(^\s*([-+]?\d+))"));
    const QRegularExpressionMatch match = leadingInteger.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

QPointF pointValue(const QVariantMap &element, const QString &key)
{
    return pointFromString(element.value(key).toString());
}

StoredPathElement storedElement(PathElement type, const std::array<QPointF, 3> &points)
{
    static const QString typeTexts[] = { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") };
    StoredPathElement element { typeTexts[int(type)], {} };
    switch (type) {
    case PathElement::CurveTo:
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
    if (!type || *type < int(PathElement::MoveTo) || *type > int(PathElement::ClosePath))
        return;
    appendElement(receiver, PathElement(*type),
                  { pointValue(element, kPoint1), pointValue(element, kPoint2), pointValue(element, kPoint3) });
}

} // namespace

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
    const qint64 count = std::min<qint64>(integerValue(dictionary.value(kElementCount)).value_or(0), elements.size());
    for (qint64 i = 0; i < count; ++i) {
        const QVariant &entry = elements.at(i);
        if (entry.canConvert<QVariantMap>())
            appendStoredElement(receiver, entry.toMap());
    }
}

void connectPath(BezierPath &receiver, const BezierPath &path)
{
    const BezierPath source = path; // stays as it is when connected to itself
    PathWalker walker(source);
    while (walker.next()) {
        const QPointF first = walker.points()[0];
        receiver.appendPoints(&first, 1);
    }
}

void connectCurvedPath(BezierPath &receiver, const BezierPath &path)
{
    const BezierPath source = path;
    const bool joins = !receiver.isEmpty();
    PathWalker walker(source);
    while (walker.next()) {
        const PathElement type = walker.type() == PathElement::MoveTo && joins ? PathElement::LineTo : walker.type();
        appendElement(receiver, type, walker.points());
    }
}

} // namespace geometry
