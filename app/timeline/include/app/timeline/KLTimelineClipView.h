#pragma once

#include "platform/ui/View.h"

#include <QPointer>

// The clip view of the timeline's scroll view (its viewport). Behind the
// tracks it draws the time ruler: a black band rulerHeight points high
// pinned to the top of the visible area, with a tick and a label at every
// L-th second (L grows as the zoom shrinks, so labels never crowd) and a
// tick every fifth of a second while those stand more than 4 points apart.
// The ticks are placed as the timeline places times (the content margin, then
// zoomValue points a second), so they move with the tracks when the timeline
// scrolls sideways; only ticks inside the visible part of the tracks, short
// of the right margin, are drawn. The timeline controller sets zoomValue and
// redraws the view on every zoom. Main thread only.
class KLTimelineClipView : public platform::View
{
public:
    explicit KLTimelineClipView(QWidget *parent = nullptr);

    // The tracks the scroll view shows; without them only the band is drawn.
    QWidget *documentView() const { return mDocumentView; }
    void setDocumentView(QWidget *view) { mDocumentView = view; }
    double rulerHeight() const { return mRulerHeight; }
    void setRulerHeight(double height) { mRulerHeight = height; }
    // Points a second at the current zoom.
    double zoomValue() const { return mZoomValue; }
    void setZoomValue(double zoom) { mZoomValue = zoom; }

    void drawRect(const QRectF &dirtyRect) override;

    // The label of a time: hours, minutes and seconds ("1h2m5s"), tenths
    // where the time has a fraction ("2.5s"), empty for 0.
    static QString timeStringForTime(double seconds);
    // Every how many seconds a label stands at the zoom.
    static int labelStep(double zoomValue);

private:
    void drawHashMarksAndLabelsInRect(const QRectF &band, const QRectF &document);
    // The tracks' frame in this view's coordinates.
    QRectF documentFrame() const;

    QPointer<QWidget> mDocumentView;
    double mRulerHeight;
    double mZoomValue = 0;
};
