/*
 * Clips one polygon against another with Clipper, which works on integers. Both inputs are
 * measured together to find one scale, then scaled, rounded and clipped, and the result is divided
 * by that scale again. Sharing the scale keeps points that coincide in the two polygons
 * coincident. Points with a coordinate that is not finite are dropped.
 */
#include "shared/geometry/GPCPolygon.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Integer coordinates stay within Clipper's fast 64-bit range.
constexpr double kIntegerRange = 1073741823.0; // 2^30 − 1

ClipperLib::ClipType clipType(GPCOperation operation)
{
    switch (operation) {
    case GPCOperation::Difference:
        return ClipperLib::ctDifference;
    case GPCOperation::Intersection:
        return ClipperLib::ctIntersection;
    case GPCOperation::ExclusiveOr:
        return ClipperLib::ctXor;
    // Union shares the fallback below, which a value outside the enum also reaches.
    case GPCOperation::Union:
        break;
    }
    return ClipperLib::ctUnion;
}

double largestMagnitude(const GPCPolygon &polygon)
{
    double largest = 0.0;
    for (const QList<QPointF> &contour : polygon.contours) {
        for (const QPointF &p : contour) {
            if (std::isfinite(p.x()) && std::isfinite(p.y()))
                largest = std::max({ largest, std::abs(p.x()), std::abs(p.y()) });
        }
    }
    return largest;
}

// A power of two, so that scaling back is exact; limited so that it stays
// finite for the tiniest inputs.
double scaleFor(double largest)
{
    if (!(largest > 0.0))
        return 1.0;
    // A largest coordinate of 100 gives floor(23.36) = 23 and so a scale of 8388608, which takes
    // 100 to 838860800, inside the range.
    const double exponent = std::floor(std::log2(kIntegerRange / largest));
    return std::ldexp(1.0, static_cast<int>(std::min(exponent, 1000.0)));
}

ClipperLib::Paths toClipper(const GPCPolygon &polygon, double scale)
{
    ClipperLib::Paths paths;
    paths.reserve(polygon.contours.size());
    for (const QList<QPointF> &contour : polygon.contours) {
        ClipperLib::Path path;
        path.reserve(contour.size());
        for (const QPointF &p : contour) {
            if (std::isfinite(p.x()) && std::isfinite(p.y()))
                path.push_back({ std::llround(p.x() * scale), std::llround(p.y() * scale) });
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

GPCPolygon fromClipper(const ClipperLib::Paths &paths, double scale)
{
    GPCPolygon polygon;
    for (const ClipperLib::Path &path : paths) {
        QList<QPointF> contour;
        contour.reserve(static_cast<qsizetype>(path.size()));
        for (const ClipperLib::IntPoint &p : path)
            contour.append({ double(p.X) / scale, double(p.Y) / scale });
        // Contours and holes are filled in step, so that holes[i] describes contours[i].
        polygon.contours.append(contour);
        // Clipper turns outer contours one way and holes the other.
        polygon.holes.append(!ClipperLib::Orientation(path));
    }
    return polygon;
}

} // namespace

GPCPolygon gpcPolygonClip(GPCOperation operation, const GPCPolygon &subject, const GPCPolygon &clip)
{
    const double scale = scaleFor(std::max(largestMagnitude(subject), largestMagnitude(clip)));
    ClipperLib::Clipper clipper;
    clipper.AddPaths(toClipper(subject, scale), ClipperLib::ptSubject, true);
    clipper.AddPaths(toClipper(clip, scale), ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    // Even-odd filling makes nested contours holes whatever their direction, so the holes flags of
    // the inputs are not read. Difference is the one operation for which the order of subject and
    // clip matters.
    clipper.Execute(clipType(operation), solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return fromClipper(solution, scale);
}
