/*
 * Remembers the last selection of each shape type in the user defaults and turns it back into
 * shape properties. remember() flattens a shape into strings, numbers and maps and files it under
 * its type in one stored map. recall() reads the entry back through shapeInfoFromEntry(), which
 * checks the type of the values it needs and rebuilds the path, so a damaged entry counts as no
 * selection.
 */
#include "helper/selection/KLRememberedSelection.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/geometry/BezierPathConvertor.h"

#include "platform/graphics/Geometry.h"

namespace {

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool isNumber(const QVariant &value)
{
    // The stored type itself is checked, as QVariant would also offer to convert a text such as
    // "12" to a number.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QVariantMap storedAreas()
{
    const QVariant stored = KLUserDefaults::objectForKey(KLRememberedSelection::kPreviousSelectedAreaInfoKey);
    // A stored value of another type reads as an empty map, and the next store replaces it.
    return stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
}

void storeAreas(const QVariantMap &areas)
{
    KLUserDefaults::setObject(areas, KLRememberedSelection::kPreviousSelectedAreaInfoKey);
}

} // namespace

QVariantMap KLRememberedSelection::entryForShape(const KLAnnotationObject &shape)
{
    const auto outline = std::dynamic_pointer_cast<KLShapeObject>(shape);
    // A null annotation or one that is no KLShapeObject gives an empty map, which remember() takes
    // as nothing to store.
    if (!outline)
        return {};
    return {
        { kShapeTypeKey, outline->shapeType() },
        { kShapeSizeKey, platform::geom::stringFromSize(outline->size()) },
        { kShapeLocationKey, platform::geom::stringFromPoint(outline->location()) },
        { kShapeRotationAngleKey, double(outline->angle()) },
        { kToolIdKey, outline->toolId() },
        { kBezierPathKey, geometry::getPathInDictionary(outline->bezierPath()) },
    };
}

std::optional<QVariantMap> KLRememberedSelection::shapeInfoFromEntry(const QVariant &entry)
{
    if (entry.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = entry.toMap();
    const QVariant path = map.value(kBezierPathKey);
    // Type, size, location and path are required; the rotation falls back to 0 and the tool id may
    // be absent.
    if (!isNumber(map.value(kShapeTypeKey)) || !isText(map.value(kShapeSizeKey)) || !isText(map.value(kShapeLocationKey))
        || path.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    platform::BezierPath outline;
    geometry::loadPathWithDictionary(outline, path.toMap());
    // An outline without elements cannot stand for a selection, even if its map had the right
    // type.
    if (outline.isEmpty())
        return std::nullopt;
    // The info differs from the stored entry: the path is a platform::BezierPath again and the
    // angle a float.
    QVariantMap info {
        { kShapeTypeKey, map.value(kShapeTypeKey).toLongLong() },
        { kShapeSizeKey, map.value(kShapeSizeKey) },
        { kShapeLocationKey, map.value(kShapeLocationKey) },
        { kShapeRotationAngleKey, isNumber(map.value(kShapeRotationAngleKey)) ? map.value(kShapeRotationAngleKey).toFloat() : 0.0f },
        { kBezierPathKey, QVariant::fromValue(outline) },
    };
    if (isText(map.value(kToolIdKey)))
        info.insert(kToolIdKey, map.value(kToolIdKey));
    return info;
}

void KLRememberedSelection::remember(const KLAnnotationObject &shape)
{
    const QVariantMap entry = entryForShape(shape);
    if (entry.isEmpty())
        return;
    // The map is read, changed and written back as a whole, so the entries of other shape types
    // survive. Type 3 is filed under the text "3".
    QVariantMap areas = storedAreas();
    areas.insert(QString::number(entry.value(kShapeTypeKey).toLongLong()), entry);
    storeAreas(areas);
}

void KLRememberedSelection::forget()
{
    KLUserDefaults::removeObjectForKey(kPreviousSelectedAreaInfoKey);
}

void KLRememberedSelection::forgetShapeType(qint64 shapeType)
{
    QVariantMap areas = storedAreas();
    areas.remove(QString::number(shapeType));
    storeAreas(areas);
}

std::optional<QVariantMap> KLRememberedSelection::recall(qint64 shapeType)
{
    const bool hasAreas = KLUserDefaults::objectForKey(kPreviousSelectedAreaInfoKey).isValid();
    const QVariant earlier = KLUserDefaults::objectForKey(kPreviousSelectedShapeInfoKey);
    // The single earlier entry counts only while no map of areas is stored, and only for the shape
    // type it was made with.
    if (!hasAreas && earlier.isValid()) {
        const std::optional<QVariantMap> info = shapeInfoFromEntry(earlier);
        if (info && info->value(kShapeTypeKey).toLongLong() == shapeType)
            return info;
        return std::nullopt;
    }
    QVariantMap areas = storedAreas();
    const QString key = QString::number(shapeType);
    // Type 0 without an entry of its own takes a copy of type 1's. The copy is stored, so later
    // changes to type 1 leave it alone.
    if (shapeType == 0 && !areas.contains(key) && areas.contains(QStringLiteral("1"))) {
        areas.insert(key, areas.value(QStringLiteral("1")));
        storeAreas(areas);
    }
    std::optional<QVariantMap> info = shapeInfoFromEntry(areas.value(key));
    // The copied entry still says type 1 inside, so the type asked for is written over it.
    if (info)
        info->insert(kShapeTypeKey, shapeType);
    return info;
}
