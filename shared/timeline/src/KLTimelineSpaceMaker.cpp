/*
 * Works out which cells of a row must shift sideways to make room for a dragged one, and returns
 * the shifts for the caller to apply. The indices and the common offset of the shifted cells are
 * remembered between calls, and later calls take that offset off the frames they are given, so
 * those frames must already include the earlier moves. createSpace opens or changes the gap,
 * resetRelocatedCells only sends cells back, and clear forgets the state without moving anything.
 */
#include "shared/timeline/KLTimelineSpaceMaker.h"

#include <algorithm>

namespace {

// Whether the overlap of two frames is at least a whole point wide.
bool overlapsByAPoint(const QRectF &first, const QRectF &second)
{
    return int(first.intersected(second).width()) != 0;
}

} // namespace

QRectF KLTimelineSpaceMaker::homeFrame(const QList<Cell> &cells, qsizetype index) const
{
    const QRectF frame = cells[index].frame;
    return isRelocated(index) ? frame.translated(-mOffset, 0) : frame;
}

QList<KLTimelineSpaceMaker::Move> KLTimelineSpaceMaker::createSpace(const QList<Cell> &cells, qsizetype lead,
                                                                    const QRectF &leadFrame, const QPointF &point)
{
    QList<qsizetype> chain;
    double push = 0;
    QRectF previousPushed;
    for (qsizetype index = 0; index < cells.size(); ++index) {
        if (index == lead || !cells[index].candidate)
            continue;
        const QRectF home = homeFrame(cells, index);
        QRectF dragged = leadFrame;
        // Levelled with the cell, so only the horizontal position decides the overlap.
        dragged.moveTop(home.y());
        bool joins = false;
        if (chain.isEmpty()) {
            joins = (home.contains(point) || dragged.intersects(home)) && overlapsByAPoint(dragged, home);
            // Puts the first cell's left edge at the dragged right edge: 140 against a home of 100
            // gives 40, used for the whole chain.
            if (joins)
                push = dragged.right() - home.x();
        } else {
            joins = (previousPushed.intersects(home) || dragged.intersects(home))
                && (overlapsByAPoint(home, previousPushed) || overlapsByAPoint(home, dragged));
        }
        if (!joins)
            continue;
        chain.append(index);
        previousPushed = home.translated(push, 0);
    }
    if (chain == mRelocated)
        return {};
    QList<Move> moves;
    // Moves are relative to where cells stand now. Going from an offset of 40 to 55, a cell that
    // stays gets 15, one that leaves -40 and a newcomer 55.
    for (qsizetype index : std::as_const(mRelocated))
        moves.append({ index, chain.contains(index) ? push - mOffset : -mOffset });
    for (qsizetype index : std::as_const(chain))
        if (!isRelocated(index))
            moves.append({ index, push });
    mOffset = push;
    mRelocated = chain;
    return moves;
}

QList<KLTimelineSpaceMaker::Move> KLTimelineSpaceMaker::resetRelocatedCells(const QList<Cell> &cells, qsizetype lead,
                                                                            const QRectF &leadFrame, const QPointF &point)
{
    QList<qsizetype> chain;
    double push = 0;
    QRectF previousPushed;
    for (qsizetype index = 0; index < cells.size(); ++index) {
        if (index == lead)
            continue;
        const QRectF home = homeFrame(cells, index);
        const bool joins = chain.isEmpty() ? home.contains(point) || leadFrame.intersects(home) : previousPushed.intersects(home);
        if (!joins)
            continue;
        if (chain.isEmpty())
            push = leadFrame.right() - home.x();
        chain.append(index);
        previousPushed = home.translated(push, 0);
    }
    if (chain == mRelocated)
        return {};
    // Cells new to the chain are not pushed, and those kept stay at the old offset, so mOffset is
    // left as it is.
    QList<Move> moves;
    QList<qsizetype> kept;
    for (qsizetype index : std::as_const(mRelocated)) {
        if (chain.contains(index))
            kept.append(index);
        else
            moves.append({ index, -mOffset });
    }
    mRelocated = kept;
    return moves;
}

void KLTimelineSpaceMaker::clear()
{
    mRelocated.clear();
    mOffset = 0;
}
