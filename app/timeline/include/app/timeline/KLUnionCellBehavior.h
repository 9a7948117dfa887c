#pragma once

#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class KLMovieTimelineCell;
class KLMovieTimelineObject;
class KLTimelineUnionCell;

// Keeps the unions of one annotation row: one union per group of cells whose
// frames overlap (touching is not overlapping), merged when their areas come
// to overlap and split when their members no longer do. A cell's order
// number is its index among the row's cells; splitting visits the members in
// that order, so the lowest-numbered member seeds the group that stays. The
// selected cells of the row come to the front of their unions.
//
// The row's cells belong to the tracks view and must outlive the unions built
// from them (update() again, or stopSession(), once they change). Main thread.
class KLUnionCellBehavior
{
public:
    KLUnionCellBehavior();
    ~KLUnionCellBehavior();
    KLUnionCellBehavior(const KLUnionCellBehavior &) = delete;
    KLUnionCellBehavior &operator=(const KLUnionCellBehavior &) = delete;

    // The row's annotation cells in row order.
    const std::vector<KLMovieTimelineCell *> &cells() const { return mCells; }
    void setCells(std::vector<KLMovieTimelineCell *> cells) { mCells = std::move(cells); }
    // The height of a member in front; half an annotation track unless set.
    double cellHeight() const { return mCellHeight; }
    void setCellHeight(double height) { mCellHeight = height; }
    // Given to every union (see KLTimelineUnionCell).
    void setSelectionHandler(std::function<void(KLMovieTimelineCell &)> handler) { mSelectionHandler = std::move(handler); }
    void setGlobalMapper(std::function<QPointF(const QPointF &)> mapper) { mGlobalMapper = std::move(mapper); }

    // Drops every union (their stack windows with them).
    void stopSession();
    // Builds the unions anew from the cells (shown, at their default alpha),
    // merges them and lays each out.
    void update();
    const std::vector<std::unique_ptr<KLTimelineUnionCell>> &unionCells() const { return mUnions; }
    // The union holding the cell; none when it is in none.
    KLTimelineUnionCell *unionOf(const KLMovieTimelineCell *cell) const;

    void didAddTimelineCell(KLMovieTimelineCell *cell);
    void didRemoveTimelineCell(KLMovieTimelineCell *cell);
    // A cell's frame changed with its object's times: split, merge and drop empty unions.
    void cellFrameDidUpdate(const KLMovieTimelineObject *object);
    void didAddCellToSelection(KLMovieTimelineCell *cell);
    void didRemoveCellSelection(KLMovieTimelineCell *cell);
    void willStartAnnotationDrag();
    void didEndAnnotationDrag();
    void closePendingUI();

private:
    std::unique_ptr<KLTimelineUnionCell> newUnion() const;
    quint64 orderOf(const KLMovieTimelineCell *cell) const;
    void constructUnion();
    void reconstructUnion();
    void reconstructParent(KLTimelineUnionCell &parent);
    void keepOnly(const std::vector<KLTimelineUnionCell *> &kept);

    std::vector<KLMovieTimelineCell *> mCells;
    std::vector<std::unique_ptr<KLTimelineUnionCell>> mUnions;
    double mCellHeight;
    std::function<void(KLMovieTimelineCell &)> mSelectionHandler;
    std::function<QPointF(const QPointF &)> mGlobalMapper;
};
