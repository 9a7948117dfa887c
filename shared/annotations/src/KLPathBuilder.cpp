/*
 * Turns a mask image into the outlines of its non-zero pixels, running exactly along the edges
 * between pixels. Tracer first collects the edges that part a masked pixel from an unmasked one
 * and lists each at both its corners, then walks from corner to corner, marking edges as used,
 * until none is left. Both steps share mEdges and mCorners, so the collecting has to be complete
 * before the walk starts.
 */
#include "shared/annotations/KLPathBuilder.h"

#include <QHash>
#include <QPoint>

#include <array>
#include <vector>

namespace {

// A unit edge of the pixel grid between two corners (y down, as the rows).
struct Edge
{
    QPoint start;
    QPoint end;
    bool used = false;
};

// The edges that meet at a corner, in the order they were found: at most
// four.
struct Corner
{
    std::array<int, 4> edges {};
    int count = 0;
};

qint64 cornerKey(const QPoint &corner)
{
    // The row takes the upper 32 bits and the column the lower; the cast to quint32 keeps a sign
    // from spreading into the row. Corner (1, 2) gives 2 * 2^32 + 1.
    return (qint64(corner.y()) << 32) | quint32(corner.x());
}

class Tracer
{
public:
    Tracer(const QImage &mask, const QRect &area)
        : mMask(mask), mArea(area & mask.rect()), mWidth(mask.width()), mHeight(mask.height())
    {
    }

    platform::BezierPath trace()
    {
        collectEdges();
        platform::BezierPath path;
        // The walk takes edges in either direction, so holes have to come from even-odd filling,
        // which ignores direction.
        path.setWindingRule(platform::WindingRule::EvenOdd);
        for (std::size_t first = 0; first < mEdges.size(); ++first) {
            if (!mEdges[first].used)
                traceOutline(mEdges[first].start, path);
        }
        return path;
    }

private:
    // Every edge of a masked pixel that borders the outside.
    void collectEdges()
    {
        // Neighbours are looked up in the whole mask, not just in the area, so no edge arises
        // where the area cuts through masked pixels. An empty area skips the loop.
        for (int y = mArea.top(); y <= mArea.bottom(); ++y) {
            const uchar *row = mMask.constScanLine(y);
            const uchar *above = y > 0 ? mMask.constScanLine(y - 1) : nullptr;
            const uchar *below = y + 1 < mHeight ? mMask.constScanLine(y + 1) : nullptr;
            for (int x = mArea.left(); x <= mArea.right(); ++x) {
                if (!row[x])
                    continue;
                if (x == 0 || !row[x - 1])
                    addEdge({ x, y }, { x, y + 1 });
                if (x + 1 == mWidth || !row[x + 1])
                    addEdge({ x + 1, y }, { x + 1, y + 1 });
                if (!above || !above[x])
                    addEdge({ x, y }, { x + 1, y });
                if (!below || !below[x])
                    addEdge({ x, y + 1 }, { x + 1, y + 1 });
            }
        }
    }

    void addEdge(const QPoint &start, const QPoint &end)
    {
        // Corners refer to edges by index, as push_back may move the edges in memory.
        const int index = int(mEdges.size());
        mEdges.push_back({ start, end });
        for (const QPoint &corner : { start, end }) {
            Corner &entry = mCorners[cornerKey(corner)];
            entry.edges[entry.count++] = index;
        }
    }

    // The first unused edge at the corner, or −1.
    int nextEdge(const QPoint &corner) const
    {
        const auto found = mCorners.constFind(cornerKey(corner));
        if (found == mCorners.cend())
            return -1;
        for (int i = 0; i < found->count; ++i) {
            if (!mEdges[found->edges[i]].used)
                return found->edges[i];
        }
        return -1;
    }

    // Follows unused edges from the corner until none is left, keeping only
    // the corners where the outline turns.
    void traceOutline(const QPoint &start, platform::BezierPath &path)
    {
        path.moveTo(point(start));
        QPoint vertex = start;
        QPoint pending = start;
        QPoint current = start;
        // A single pixel in a mask of height 1 is walked (0, 0), (0, 1), (1, 1), (1, 0) and back
        // to (0, 0), where both edges are used and nextEdge() gives -1. A corner is written one
        // step late, once the next one shows whether the line turns there.
        for (int edge = nextEdge(current); edge >= 0; edge = nextEdge(current)) {
            Edge &taken = mEdges[edge];
            taken.used = true;
            const QPoint next = taken.start == current ? taken.end : taken.start;
            const bool straight = (vertex.x() == pending.x() && pending.x() == next.x())
                || (vertex.y() == pending.y() && pending.y() == next.y());
            if (vertex != pending && !straight) {
                path.lineTo(point(pending));
                vertex = pending;
            }
            pending = next;
            current = next;
        }
        path.lineTo(point(pending));
        path.closePath();
    }

    // A corner in y-up coordinates.
    QPointF point(const QPoint &corner) const { return { qreal(corner.x()), qreal(mHeight - corner.y()) }; }

    // Held by reference: the image has to outlive the tracer.
    const QImage &mMask;
    const QRect mArea;
    const int mWidth;
    const int mHeight;
    std::vector<Edge> mEdges;
    QHash<qint64, Corner> mCorners;
};

} // namespace

KLPathBuilder::KLPathBuilder(const QImage &mask) : KLPathBuilder(mask, mask.rect()) {}

// Grayscale8 stores one byte per pixel, which the tracer's row[x] relies on.
KLPathBuilder::KLPathBuilder(const QImage &mask, const QRect &area)
    : mMask(mask.convertToFormat(QImage::Format_Grayscale8)), mArea(area)
{
}

platform::BezierPath KLPathBuilder::path() const
{
    return Tracer(mMask, mArea).trace();
}
