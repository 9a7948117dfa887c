#pragma once

#include "app/timeline/markmode/KLTimeRangeMarker.h"

#include <QRectF>
#include <QWidget>

class KLMarkModeTrackController;

// The view of the mark-mode track: transparent, over the whole tracks view
// it is a child of, and the keyboard's focus while mark mode lasts. It draws
// the range's cell (in trim mode the tracks outside the range dimmed) and
// turns the mouse into the track's gestures: a side of the range dragged, the
// whole range dragged along, a new range drawn, a trim click, the context
// menu. Presses in the ruler's band go on to the tracks view, and so do keys
// the track does not take (Space plays).
class KLMarkModeTrackView : public QWidget
{
public:
    KLMarkModeTrackView(KLMarkModeTrackController &track, QWidget *tracksView);

    // The track is going: nothing reaches it any more.
    void detach() { mTrack = nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Drag { None,
                      Left,
                      Right,
                      Body,
                      Drawing };

    bool isInRulerBand(const QPointF &point) const;
    void beginDrag(const QPointF &point);
    void dragTo(const QPointF &point);
    void updateCursor(const QPointF &point);

    KLMarkModeTrackController *mTrack;
    KLTimeRangeMarker mMarker;
    Drag mDrag = Drag::None;
    QPointF mPressPoint;
    QRectF mPressFrame;
};
