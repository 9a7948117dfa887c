/*
 * Places things along a path at measured distances from its start. Objects and stamped copies
 * share one loop that visits multiples of the interval and supplies the point and slope there,
 * while links are chained so that each starts where the previous one ended. A factory supplied by
 * the caller creates the objects and links and may decline a position by returning an invalid
 * variant. Moving an object positions it at the start first and then hands it to a PathMotion.
 */
#include "shared/geometry/BezierPathPlacement.h"

#include "shared/geometry/BezierPathLength.h"

#include "GeometryLogging.h"
#include "PathMotion.h"

#include "platform/graphics/Geometry.h"

#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;

namespace geometry {

namespace {

// A track needs at least two elements, since a lone move has no length to travel along.
bool isTrack(const BezierPath &path)
{
    return path.elementCount() >= 2;
}

// Calls `place` with the point and direction at 0, interval, 2·interval …
// up to the track's length.
template<typename Place>
void forEachPosition(const BezierPath &path, qreal interval, Place place)
{
    const qreal total = length(path);
    for (qint64 k = 0;; ++k) {
        // Multiplying instead of adding the interval keeps rounding errors from piling up. A
        // length of 90 with an interval of 30 gives 0, 30, 60 and 90, the end included, and a NaN
        // length ends the loop at once.
        const qreal position = k * interval;
        if (!(position <= total))
            return;
        qreal slope = 0.0;
        const QPointF point = pointOnPathAtLength(path, position, &slope);
        place(point, position, slope);
    }
}

} // namespace

std::optional<QVariantList> placeObjectsOnPathAtInterval(
    const BezierPath &path, qreal interval, PathPlacementFactory &factory, const QVariant &userInfo)
{
    // No value means unusable arguments, whereas an empty list means that the factory declined
    // every position.
    if (!(interval > 0.0) || !isTrack(path))
        return std::nullopt;
    QVariantList objects;
    forEachPosition(path, interval, [&](const QPointF &point, qreal position, qreal slope) {
        const QVariant object = factory.placeObjectAtPoint(point, path, position, slope, userInfo);
        if (object.isValid())
            objects.append(object);
    });
    return objects;
}

std::optional<BezierPath> bezierPathWithObjectsOnPathAtInterval(
    const BezierPath &path, qreal interval, PathPlacementFactory &factory, const QVariant &userInfo)
{
    const std::optional<QVariantList> objects = placeObjectsOnPathAtInterval(path, interval, factory, userInfo);
    if (!objects || objects->isEmpty())
        return std::nullopt;
    BezierPath joined;
    for (const QVariant &object : *objects) {
        // Objects of other types are skipped, so a list without paths gives an empty path rather
        // than no value.
        if (object.metaType() == QMetaType::fromType<BezierPath>())
            joined.appendPath(object.value<BezierPath>());
    }
    return joined;
}

std::optional<BezierPath> bezierPathWithPath(const BezierPath &path, const BezierPath &copied, qreal interval)
{
    if (!(interval > 0.0) || !isTrack(path))
        return std::nullopt;
    const QPointF centre = platform::geom::center(copied.bounds());
    BezierPath stamped;
    forEachPosition(path, interval, [&](const QPointF &point, qreal, qreal slope) {
        // The order matters: the copy's centre goes to the origin first, so that the rotation
        // turns it about its own centre before it is moved to the track.
        AffineTransform placement = AffineTransform::translation(-centre.x(), -centre.y());
        placement.appendTransform(AffineTransform::rotation(slope));
        placement.appendTransform(AffineTransform::translation(point.x(), point.y()));
        BezierPath copy = copied;
        copy.transformUsingAffineTransform(placement);
        stamped.appendPath(copy);
    });
    return stamped;
}

std::optional<QVariantList> placeLinksOnPathWithLinkLength(
    const BezierPath &path, qreal length, PathPlacementFactory &factory, const QVariant &userInfo)
{
    return placeLinksOnPathWithEvenLinkLength(path, length, length, factory, userInfo);
}

std::optional<QVariantList> placeLinksOnPathWithEvenLinkLength(
    const BezierPath &path, qreal evenLength, qreal oddLength, PathPlacementFactory &factory, const QVariant &userInfo)
{
    if (!(evenLength > 0.0) || !(oddLength > 0.0) || !isTrack(path))
        return std::nullopt;
    const qreal total = length(path);
    QVariantList links;
    QPointF from = firstPoint(path);
    for (int k = 0;; ++k) {
        // Links 0 … k: k/2 + 1 even ones and (k + 1)/2 odd ones.
        const qreal target = (k / 2 + 1) * evenLength + ((k + 1) / 2) * oddLength;
        if (!(target <= total))
            break;
        const QPointF aim = pointOnPathAtLength(path, target);
        const qreal linkLength = k % 2 == 0 ? evenLength : oddLength;
        // The link only aims at the track point and keeps its exact length, so on a curve its end
        // can lie off the path. Starting the next link from that end keeps the chain joined.
        const QPointF to = EndPoint(from, std::atan2(aim.y() - from.y(), aim.x() - from.x()), linkLength);
        const QVariant link = factory.placeLinkFromPoint(from, to, path, k, userInfo);
        if (link.isValid())
            links.append(link);
        from = to;
    }
    return links;
}

void moveObject(const BezierPath &path, std::shared_ptr<PathPlacementFactory> object, qreal speed, bool loop,
                const QVariant &userInfo, platform::Clock &clock)
{
    if (!object) {
        qCCritical(lcGeometry, "can't move a nil object");
        return;
    }
    if (!(speed > 0.0) || !isTrack(path))
        return;
    qreal slope = 0.0;
    const QPointF start = pointOnPathAtLength(path, 0.0, &slope);
    // The object takes its starting position synchronously, and a false answer there means no
    // motion is created. The pointer isn't kept here, so this function has no way to stop the
    // motion later.
    if (object->moveObjectTo(start, 0.0, slope, userInfo))
        new PathMotion(path, std::move(object), speed, loop, userInfo, clock);
}

} // namespace geometry
