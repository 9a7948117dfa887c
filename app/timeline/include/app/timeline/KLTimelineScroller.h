#pragma once

#include <QPointer>
#include <QScrollBar>

// A scroller of the timeline's scroll view: a slim bar that lies over the
// edge of the tracks rather than beside them, so that showing it never
// changes the visible width. It mirrors the scroll view's own (hidden) bar
// of its orientation both ways, and shows only while the pointer is over
// the scroll view and there is something to scroll.
class KLTimelineScroller : public QScrollBar
{
public:
    static constexpr int kThickness = 10;

    KLTimelineScroller(QScrollBar *mirrored, QWidget *parent);

    // Shown or hidden for the pointer being inside or not.
    void updateVisibility(bool pointerInside);
    // Over the bottom or right edge of the area.
    void placeIn(const QRect &area);

private:
    QPointer<QScrollBar> mMirrored;
};
