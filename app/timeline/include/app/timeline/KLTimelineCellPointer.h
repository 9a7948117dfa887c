#pragma once

#include "app/timeline/KLTimelineTracksMouseHandler.h"

#include <QPointF>

#include <functional>
#include <vector>

class KLMovieTimelineCell;
class KLTimelineCellEvents;
class KLTimelineCellMover;
class KLTimelineTracksView;

// The pointer over the cells of the tracks view: a press on the body of a
// clip or annotation cell and a drag move the cells (the selection the
// pressed cell belongs to); a press on a knob resizes the cell; a right
// click opens the cell's context menu. A release without movement leaves
// everything as it was. Over an end that resizes its cell the pointer is an
// east-west arrow ("cursor_E-W"), over a cell's body an open hand.
class KLTimelineCellPointer : public KLTimelineTracksMouseHandler
{
public:
    // The cells a press on that cell moves; the pressed cell alone when none is given.
    using SelectionProvider = std::function<std::vector<KLMovieTimelineCell *>(KLMovieTimelineCell *pressed)>;

    KLTimelineCellPointer(KLTimelineTracksView &view, KLTimelineCellMover &mover, KLTimelineCellEvents *events);

    void setSelectionProvider(SelectionProvider provider) { mSelection = std::move(provider); }
    // Every press of the left or right button, before anything else: the
    // topmost cell under the pointer (nullptr for none). The selection is made here.
    void setPressHandler(std::function<void(KLMovieTimelineCell *cell, const QMouseEvent &event)> handler)
    {
        mPressHandler = std::move(handler);
    }
    // The topmost movable cell at the point, with what lies there.
    KLMovieTimelineCell *cellAt(const QPointF &point, int *hitCode = nullptr, int *partCode = nullptr) const;

    bool tracksMousePressed(QMouseEvent &event) override;
    void tracksMouseDragged(QMouseEvent &event) override;
    void tracksMouseReleased(QMouseEvent &event) override;
    QCursor cursorAt(const QPointF &point) const override;

private:
    enum class Gesture { None,
                         Move,
                         Resize };

    KLTimelineTracksView &mView;
    KLTimelineCellMover &mMover;
    KLTimelineCellEvents *mEvents;
    SelectionProvider mSelection;
    std::function<void(KLMovieTimelineCell *, const QMouseEvent &)> mPressHandler;
    Gesture mGesture = Gesture::None;
    KLMovieTimelineCell *mPressed = nullptr;
    QPointF mPressPoint;
    bool mMoved = false;
};
