#pragma once

#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class KLMovieTimelineCell;
class KLTimelineUnionCell;
class KLUnionCellBehavior;
class QPainter;

// The unions of the tracks view: one union behaviour for every row in which
// annotation cells lie side by side, built anew after each layout (the
// rows' cells are the view's). Selection changes bring the selected members
// to the front without rebuilding, so an open stack window stays. Main thread.
class KLTimelineUnionRows
{
public:
    KLTimelineUnionRows();
    ~KLTimelineUnionRows();
    KLTimelineUnionRows(const KLTimelineUnionRows &) = delete;
    KLTimelineUnionRows &operator=(const KLTimelineUnionRows &) = delete;

    // Told the member chosen in a stack window, to select it alone, and
    // none when a press on a knob clears the selection.
    void setSelectionHandler(std::function<void(KLMovieTimelineCell *)> handler) { mSelectionHandler = std::move(handler); }
    void setGlobalMapper(std::function<QPointF(const QPointF &)> mapper) { mGlobalMapper = std::move(mapper); }

    // Drops every union; before the cells they hold go.
    void clear();
    // Groups the annotation cells by row, in the order given, and builds each row's unions.
    void update(const std::vector<std::unique_ptr<KLMovieTimelineCell>> &cells);
    // The selected cells come to the front, others that were leave it.
    void selectionDidChange();
    void willStartAnnotationDrag();
    void didEndAnnotationDrag();
    const std::vector<std::unique_ptr<KLUnionCellBehavior>> &rows() const { return mRows; }
    // The union whose knob lies at the point (tracks view coordinates).
    KLTimelineUnionCell *unionWithKnobAt(const QPointF &point) const;
    // Opens or closes the union's stack window, then clears the selection.
    void knobPressed(KLTimelineUnionCell &cell);
    void draw(QPainter &painter, const QRectF &area) const;

private:
    std::vector<std::unique_ptr<KLUnionCellBehavior>> mRows;
    std::function<void(KLMovieTimelineCell *)> mSelectionHandler;
    std::function<QPointF(const QPointF &)> mGlobalMapper;
};
