#pragma once

#include <QScrollArea>

class KLTimelineClipView;

// A scroll view of the timeline's tracks, whose clip view (its viewport, a
// KLTimelineClipView) draws the ruler behind them: the tracks it shows
// (setTracksView()) are transparent over it and the clip view paints itself
// rather than leaving its painting to the scroll view.
class KLTimelineScrollView : public QScrollArea
{
public:
    explicit KLTimelineScrollView(QWidget *parent = nullptr);

    KLTimelineClipView *clipView() const { return mClipView; }
    // The tracks, which the clip view's ruler lies behind.
    void setTracksView(QWidget *tracks);
    // Whether the user is scrolling: a scroll bar held, or a wheel or
    // touchpad gesture under way (from its begin to its end phase).
    bool isInteractiveScroll() const;

protected:
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    KLTimelineClipView *mClipView;
    bool mGestureUnderWay = false;
};
