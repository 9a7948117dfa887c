#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <QVariantMap>
#include <optional>

// The last selected areas, one per area shape type, kept in the helper's
// defaults under "PreviousSelectedAreaInfo": a dictionary whose keys are the
// shape types as decimal texts ("0" rectangle, "2" circle, "5" freehand) and
// whose values are plain dictionaries of the area's shape type, size,
// location, angle, tool id and outline (the path dictionary of
// BezierPathConvertor). Only such plain values are read back; an entry of any
// other form (an archive of an earlier version among them) counts as none.
// Main thread only.
class KLRememberedSelection
{
public:
    inline static const QString kPreviousSelectedAreaInfoKey = QStringLiteral("PreviousSelectedAreaInfo");
    inline static const QString kPreviousSelectedShapeInfoKey = QStringLiteral("PreviousSelectedShapeInfo");

    KLRememberedSelection() = delete;

    // The stored form of a shape's area.
    static QVariantMap entryForShape(const KLAnnotationObject &shape);
    // The properties a creator makes the shape of (objectWithInfo) from a
    // stored entry; none when the entry is not of the stored form.
    static std::optional<QVariantMap> shapeInfoFromEntry(const QVariant &entry);

    static void remember(const KLAnnotationObject &shape);
    static void forget();
    static void forgetShapeType(qint64 shapeType);
    // The stored entry of the shape type; for rectangles the entry "1" of
    // earlier versions when "0" is missing, copied to "0". The earlier
    // single entry ("PreviousSelectedShapeInfo") counts while there is no
    // dictionary, when its shape type is the one asked for.
    static std::optional<QVariantMap> recall(qint64 shapeType);
};
