#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// Room for a cell dragged along a track: the cells of the track that the
// dragged (lead) cell would overlap at the pointer are pushed right, and so
// are the cells that those would overlap once pushed, a chain. It remembers
// which cells it pushed and by how much, so that a cell the lead no longer
// overlaps goes back home by exactly that offset. Frames are those of the
// track's cells in list order, sorted by x; the lead's own place in the list
// (or −1 when it is on another track) is skipped. Pure geometry: the owner
// moves the frames by the offsets handed back.
class KLTimelineSpaceMaker
{
public:
    struct Cell
    {
        QRectF frame;
        // Whether the cell may be pushed (linked cells follow their key and never are).
        bool candidate = true;
    };
    // Move the cell at that index of the list by the offset (points, to the right).
    struct Move
    {
        qsizetype index = -1;
        double offset = 0;
        bool operator==(const Move &) const = default;
    };

    const QList<qsizetype> &relocatedIndexes() const { return mRelocated; }
    double relocatedOffset() const { return mOffset; }

    // Makes room for the lead at the point: the chain is pushed by how far
    // the lead's right edge reaches into its first member. The lead counts
    // as lying on each cell's row.
    QList<Move> createSpace(const QList<Cell> &cells, qsizetype lead, const QRectF &leadFrame, const QPointF &point);
    // While the pointer rests: the pushed cells the lead no longer reaches go home.
    QList<Move> resetRelocatedCells(const QList<Cell> &cells, qsizetype lead, const QRectF &leadFrame, const QPointF &point);
    // Forgets the pushed cells (after the drag).
    void clear();

private:
    // The cell's frame before it was pushed.
    QRectF homeFrame(const QList<Cell> &cells, qsizetype index) const;
    bool isRelocated(qsizetype index) const { return mRelocated.contains(index); }

    QList<qsizetype> mRelocated;
    double mOffset = 0;
};
