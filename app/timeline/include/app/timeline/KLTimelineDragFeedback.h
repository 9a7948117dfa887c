#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

class KLMovieTimelineCell;

// What the tracks view draws over its tracks while cells are moved or
// something is dropped: a faint copy of the lead cell where the drag began
// (the ghost), the drop indicator (a faint copy with a blue border), and the
// borders of tracks that take, refuse or may take the drop.
struct KLTimelineDragFeedback
{
    struct TrackBorder
    {
        QRectF frame;
        QColor colour;
        double width = 0;
    };

    const KLMovieTimelineCell *cell = nullptr;
    // The ghost's and the indicator's frames; empty while not shown.
    QRectF ghost;
    QRectF indicator;
    QList<TrackBorder> borders;

    bool isEmpty() const { return ghost.isEmpty() && indicator.isEmpty() && borders.isEmpty(); }
};
