/*
 * Checks which moves a Maker hands out when a dragged lead lies over neighbouring cells, and how
 * it takes them back. Each test builds cells as frames with a candidate flag, passes the lead's
 * rectangle and a pointer position, and compares the returned index and offset pairs. The Maker
 * keeps the pushed indexes and their offset between calls, but it only returns moves: the test has
 * to shift its own frames before the next call.
 */
#include "shared/timeline/KLTimelineSpaceMaker.h"

#include <gtest/gtest.h>

using Maker = KLTimelineSpaceMaker;

namespace {

QList<Maker::Cell> row(const QList<QPair<double, double>> &spans)
{
    QList<Maker::Cell> cells;
    for (const auto &[x, width] : spans)
        cells.append({ QRectF(x, 0, width, 10), true });
    return cells;
}

} // namespace

TEST(TimelineSpaceMaker, TheLeadPushesTheCellsItOverlapsAndThoseTheyThenOverlap)
{
    const struct
    {
        const char *name;
        QList<QPair<double, double>> cells;
        QRectF lead;
        QList<Maker::Move> moves;
    } cases[] = {
        { "one cell overlapped by 20", { { 100, 50 }, { 300, 50 } }, QRectF(60, 0, 60, 10), { { 0, 20 } } },
        { "the pushed cell reaches the next", { { 100, 50 }, { 160, 50 } }, QRectF(60, 0, 60, 10), { { 0, 20 }, { 1, 20 } } },
        { "a gap wider than the push stops the chain", { { 100, 50 }, { 200, 50 } }, QRectF(60, 0, 60, 10), { { 0, 20 } } },
        { "an overlap under a point pushes nothing", { { 100, 50 } }, QRectF(40, 0, 60.5, 10), {} },
        { "nothing overlapped", { { 100, 50 } }, QRectF(0, 0, 50, 10), {} },
    };
    // A new Maker for each case, since pushes are remembered from call to call. The lead 60…120
    // covers 20 points of the cell at 100, whose pushed end at 170 then reaches a cell at 160 but
    // not one at 200.
    for (const auto &test : cases) {
        Maker maker;
        EXPECT_EQ(maker.createSpace(row(test.cells), -1, test.lead, test.lead.center()), test.moves) << test.name;
    }
}

TEST(TimelineSpaceMaker, LinkedCellsAndTheLeadItselfAreNeverPushed)
{
    QList<Maker::Cell> cells = row({ { 60, 60 }, { 100, 50 }, { 140, 50 } });
    // The push of cell 1 to 120…170 would reach this cell at 140; as it is no candidate, the chain
    // ends before it.
    cells[2].candidate = false;
    Maker maker;
    // Index 0 names the lead among the cells; -1 elsewhere means that it is none of them.
    EXPECT_EQ(maker.createSpace(cells, 0, cells[0].frame, QPointF(90, 5)), (QList<Maker::Move> { { 1, 20 } }));
    EXPECT_EQ(maker.relocatedIndexes(), (QList<qsizetype> { 1 }));
}

// The pushed cells keep their homes: a second push moves them by the
// difference, a cell the lead leaves goes back by exactly the offset.
TEST(TimelineSpaceMaker, PushedCellsGoHomeByTheOffsetOnceTheLeadLeavesThem)
{
    QList<Maker::Cell> cells = row({ { 100, 50 }, { 160, 50 } });
    Maker maker;
    ASSERT_EQ(maker.createSpace(cells, -1, QRectF(60, 0, 60, 10), QPointF(90, 5)).size(), 2);
    cells[0].frame.translate(20, 0);
    cells[1].frame.translate(20, 0);
    EXPECT_DOUBLE_EQ(maker.relocatedOffset(), 20);

    EXPECT_TRUE(maker.createSpace(cells, -1, QRectF(70, 0, 60, 10), QPointF(90, 5)).isEmpty()) << "same chain, nothing moves";

    // The lead now ends at 40, clear of the home at 100, so both cells get the full -20.
    const QList<Maker::Move> back = maker.resetRelocatedCells(cells, -1, QRectF(0, 0, 40, 10), QPointF(20, 5));
    EXPECT_EQ(back, (QList<Maker::Move> { { 0, -20 }, { 1, -20 } }));
    EXPECT_TRUE(maker.relocatedIndexes().isEmpty());
}
