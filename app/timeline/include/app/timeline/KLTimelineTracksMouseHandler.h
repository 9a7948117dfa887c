#pragma once

#include <QCursor>

class QMouseEvent;
class QPointF;

// What the tracks view does with presses, drags and releases outside its
// ruler band: the cells' selection, moves, resizes and context menu.
class KLTimelineTracksMouseHandler
{
public:
    virtual ~KLTimelineTracksMouseHandler() = default;
    // Whether the press was taken (the drag and release that follow come here).
    virtual bool tracksMousePressed(QMouseEvent &event) = 0;
    virtual void tracksMouseDragged(QMouseEvent &event) = 0;
    virtual void tracksMouseReleased(QMouseEvent &event) = 0;
    // The pointer's shape over that point while no button is down.
    virtual QCursor cursorAt(const QPointF &point) const = 0;
};
