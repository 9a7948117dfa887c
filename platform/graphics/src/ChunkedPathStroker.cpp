/*
 * Breaks a path into sub-paths of line and curve segments and passes them to
 * QPainter::strokePath() in batches. Short sub-paths gather in one group until the next would
 * overfill it; a longer one is cut into overlapping pieces. The group is flushed before each long
 * sub-path and once at the end, which keeps the drawing in path order.
 */
#include "ChunkedPathStroker.h"

#include <algorithm>
#include <vector>

namespace platform::detail {

namespace {

// The control points are read only when isCurve is set; a line leaves them at their default.
struct Segment
{
    QPointF start;
    QPointF control1;
    QPointF control2;
    QPointF end;
    bool isCurve = false;
};

struct Subpath
{
    std::vector<Segment> segments;
    bool isClosed = false;
};

std::vector<Subpath> subpathsOf(const QPainterPath &path)
{
    std::vector<Subpath> subpaths;
    QPointF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        // Consecutive move-tos leave sub-paths without segments, which stroke() skips.
        if (element.isMoveTo() || subpaths.empty())
            subpaths.emplace_back();
        if (element.isMoveTo()) {
            current = element;
        } else if (element.isLineTo()) {
            subpaths.back().segments.push_back({ current, {}, {}, element, false });
            // The end of each segment becomes the start of the next, as path elements store just
            // their own point.
            current = element;
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            // A cubic takes three elements: this one holds the first control point, the next two
            // hold the second control point and the end. Hence the bounds check above and the
            // extra step of 2 below.
            const QPointF end = path.elementAt(i + 2);
            subpaths.back().segments.push_back({ current, element, path.elementAt(i + 1), end, true });
            current = end;
            i += 2;
        }
    }
    // Qt strokes a sub-path that ends where it started as closed.
    for (Subpath &subpath : subpaths)
        subpath.isClosed = !subpath.segments.empty()
            && subpath.segments.front().start == subpath.segments.back().end;
    return subpaths;
}

void append(QPainterPath &path, const Segment &segment)
{
    if (segment.isCurve)
        path.cubicTo(segment.control1, segment.control2, segment.end);
    else
        path.lineTo(segment.end);
}

} // namespace

void ChunkedPathStroker::stroke(QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    const bool dashed = pen.style() != Qt::SolidLine;
    // Qt measures dash patterns and offsets in pen widths, and a pen of width 0 counts as 1.
    const qreal dashUnit = pen.widthF() > 0.0 ? pen.widthF() : 1.0;
    // Short sub-paths are stroked whole, several at a time; the dash pattern
    // starts afresh on each sub-path, so they share the pen's offset.
    QPainterPath group;
    int groupedSegments = 0;
    const auto strokeGroup = [&] {
        if (groupedSegments > 0)
            painter.strokePath(group, pen);
        group.clear();
        groupedSegments = 0;
    };
    for (const Subpath &subpath : subpathsOf(path)) {
        const auto &segments = subpath.segments;
        const int count = int(segments.size());
        if (count == 0)
            continue;
        if (count <= kSegmentsPerPiece) {
            // A sub-path is not split to fill the group: with 20 segments waiting and 15 arriving,
            // 35 exceeds 32, so the 20 are drawn first and the 15 start a new group.
            if (groupedSegments + count > kSegmentsPerPiece)
                strokeGroup();
            group.moveTo(segments.front().start);
            for (const Segment &segment : segments)
                append(group, segment);
            groupedSegments += count;
            continue;
        }
        strokeGroup();
        QPen piecePen = pen;
        qreal travelled = 0.0;
        // With 70 segments the pieces cover 0 to 31, 32 to 63 and 64 to 69; the first two also
        // draw segments 32 and 64.
        for (int first = 0; first < count; first += kSegmentsPerPiece) {
            const int last = std::min(first + kSegmentsPerPiece, count);
            QPainterPath piece;
            piece.moveTo(segments[first].start);
            for (int i = first; i < last; ++i)
                append(piece, segments[i]);
            if (dashed) {
                // With a pen 2 wide, 100 units already travelled shift the pattern by 50. The
                // piece's length is added before the shared segment is appended, because the next
                // piece starts at the beginning of that segment.
                piecePen.setDashOffset(pen.dashOffset() + travelled / dashUnit);
                travelled += piece.length();
            }
            // The shared segment draws the joint between this piece and the
            // next as a join.
            if (last < count)
                append(piece, segments[last]);
            else if (subpath.isClosed && !dashed)
                append(piece, segments.front());
            painter.strokePath(piece, piecePen);
        }
    }
    // Draws what is still waiting after the last sub-path.
    strokeGroup();
}

} // namespace platform::detail
