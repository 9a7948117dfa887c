#pragma once

#include "platform/graphics/BezierPath.h"

#include <QList>
#include <QPointF>
#include <QRectF>

// Laying horizontal lines of text inside a closed shape: where a horizontal
// line crosses the shape's outline, the rows of a fixed height that fit
// inside it, and one line fragment for a proposed rectangle. Inside and
// outside follow the path's winding rule. The operations read the path only
// (the crossing search flattens a copy), so one path may be searched from
// several threads.

// Orders two points by x alone: −1 when a is left of b, 1 when right of it,
// 0 for equal x.
int SortPointsHorizontally(const QPointF &a, const QPointF &b);

namespace geometry {

// The points where the horizontal line at y crosses the outline (curves
// flattened to within 5 units), ordered by x, an even number of them so that
// entries 2k and 2k + 1 bound one inside run (an odd last one is dropped).
// Empty when the line misses the path's bounds or crosses nothing. A line
// through a vertex crosses both segments that meet there.
QList<QPointF> intersectingPointsWithHorizontalLineAtY(const platform::BezierPath &path, qreal y);

// The rectangles `lineHeight` high that span the band between two sampled
// rows (one every lineHeight from the bounds' bottom) where both rows lie
// inside the shape, checked at the corners inset by 1. A height of zero or
// less is a caller's error: it is reported and answers no rectangles.
QList<QRectF> lineFragmentRectsForFixedLineheight(const platform::BezierPath &path, qreal lineHeight);

// The first inside run on the line of `proposed`, at or right of its left
// edge, with the proposed rect's y and height; `remaining` (when given)
// receives the proposed rect moved to the run's right end. The line is
// sampled at `datumOffset` between −0.5 (the bottom edge) and +0.5 (the
// top); values outside are limited to those. The zero rect for both when no
// run qualifies.
QRectF lineFragmentRectForProposedRect(
    const platform::BezierPath &path, const QRectF &proposed, QRectF *remaining = nullptr, qreal datumOffset = 0.0);

} // namespace geometry
