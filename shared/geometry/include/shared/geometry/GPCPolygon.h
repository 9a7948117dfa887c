#pragma once

#include <QList>
#include <QPointF>

// A polygon as the boolean operations hand it to the polygon clipper: a list
// of contours, each a list of vertices, with a hole flag per contour on the
// clipper's results (polygons made from paths have none). Contours are read
// with the even-odd rule: a point is inside when it is enclosed by an odd
// number of them.
struct GPCPolygon
{
    QList<QList<QPointF>> contours;
    // Empty, or one flag per contour: whether it bounds a hole.
    QList<bool> holes;

    bool operator==(const GPCPolygon &other) const = default;
};

// The operations and their codes.
enum class GPCOperation { Difference = 0,
                          Intersection = 1,
                          ExclusiveOr = 2,
                          Union = 3 };

// The subject combined with the clip polygon: outer contours and hole
// contours, with their hole flags. Computed by Clipper on integer coordinates
// scaled so that the larger input spans about 2^30 units, which keeps results
// within 1e-6 of exact for inputs up to 1,000 units across (the error grows
// with the inputs' extent: 1e-3 at 1,000,000 units). Non-finite vertices are
// left out.
GPCPolygon gpcPolygonClip(GPCOperation operation, const GPCPolygon &subject, const GPCPolygon &clip);
