#pragma once

#include "platform/graphics/BezierPath.h"

#include <QPointF>
#include <QVariant>

// What the placement operations of BezierPathPlacement.h ask of the objects
// they place or move. Each answer is an object to collect (an invalid
// QVariant for none); a path placed as a QVariant holding a
// platform::BezierPath is what bezierPathWithObjectsOnPathAtInterval joins.
// The defaults place nothing and stop a motion.
class PathPlacementFactory
{
public:
    virtual ~PathPlacementFactory() = default;

    // An object for the point at arc length `position` of `path`, where the
    // path runs in direction `slope` (radians).
    virtual QVariant placeObjectAtPoint(
        const QPointF &point, const platform::BezierPath &path, qreal position, qreal slope, const QVariant &userInfo);
    // An object for link `linkNumber` (0, 1, 2 …) of a chain along `path`.
    virtual QVariant placeLinkFromPoint(const QPointF &from, const QPointF &to, const platform::BezierPath &path,
                                        int linkNumber, const QVariant &userInfo);
    // A moved object is now at `point`, arc length `position`, facing `slope`;
    // true to go on moving.
    virtual bool moveObjectTo(const QPointF &point, qreal position, qreal slope, const QVariant &userInfo);
};
