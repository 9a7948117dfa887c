#pragma once

#include "shared/geometry/PathPlacementFactory.h"

#include "platform/foundation/Clock.h"
#include "platform/graphics/BezierPath.h"

#include <QVariantList>

#include <memory>
#include <optional>

// A path used as a track: objects placed at regular intervals along it,
// copies of another path stamped along it, a chain of links, and an object
// moved along it over time. Positions and directions come from
// pointOnPathAtLength (BezierPathLength.h). Tracks of fewer than two
// elements, and intervals, link lengths or speeds of zero or less, place and
// move nothing.
namespace geometry {

// The non-empty answers of the factory for the positions 0, interval,
// 2·interval … up to the track's length (a track of length 0 still places
// one object); nothing for an interval of zero or less or a short track.
std::optional<QVariantList> placeObjectsOnPathAtInterval(
    const platform::BezierPath &path, qreal interval, PathPlacementFactory &factory, const QVariant &userInfo);
// The placed objects that are paths, appended in order into one path;
// nothing when placeObjectsOnPathAtInterval gives nothing or no object.
std::optional<platform::BezierPath> bezierPathWithObjectsOnPathAtInterval(
    const platform::BezierPath &path, qreal interval, PathPlacementFactory &factory, const QVariant &userInfo);
// One copy of `copied` per position, turned by the track's direction there
// about its own bounds' centre and centred on the track.
std::optional<platform::BezierPath> bezierPathWithPath(
    const platform::BezierPath &path, const platform::BezierPath &copied, qreal interval);

std::optional<QVariantList> placeLinksOnPathWithLinkLength(
    const platform::BezierPath &path, qreal length, PathPlacementFactory &factory, const QVariant &userInfo);
// A chain of straight links of alternating lengths (even-numbered links
// `evenLength`, odd ones `oddLength`) from the first point, each aimed at the
// track's point where the chain measured along the track would end; on a
// curved track the chain falls slowly behind. An empty list when the first
// link is longer than the track.
std::optional<QVariantList> placeLinksOnPathWithEvenLinkLength(const platform::BezierPath &path, qreal evenLength,
                                                               qreal oddLength, PathPlacementFactory &factory, const QVariant &userInfo);

// Moves `object` along the track at `speed` units a second, 30 times a
// second of `clock` on the calling thread's event loop (which must run),
// starting at length 0: the motion ends at the track's end, or keeps starting
// over when `loop` is set, and ends whenever the object answers false. An
// object that answers false at the start gets no timer. A null object is a
// caller's error: it is reported and nothing moves. The motion keeps the
// track and the object alive while it runs.
void moveObject(const platform::BezierPath &path, std::shared_ptr<PathPlacementFactory> object, qreal speed, bool loop,
                const QVariant &userInfo, platform::Clock &clock = platform::Clock::steady());

} // namespace geometry
