#pragma once

#include <QScrollArea>

#include <functional>

class KLTimelineClipView;
class KLTimelineScroller;

// A scroll view of the timeline's tracks, whose clip view (its viewport, a
// KLTimelineClipView) draws the ruler behind them: the tracks it shows
// (setTracksView()) are transparent over it and the clip view paints itself
// rather than leaving its painting to the scroll view. Its own scroll bars
// stay hidden; its scrollers lie over the tracks' edges while the pointer is
// inside and there is something to scroll. Its vertical position is kept
// from the bottom, where the tracks rise from. The keys with Ctrl (an arrow
// with it moves the player to its start or end) go on to the editor around
// it; the arrows alone scroll it.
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
    KLTimelineScroller *horizontalScroller() const { return mHorizontalScroller; }
    KLTimelineScroller *verticalScroller() const { return mVerticalScroller; }
    // Told after every change of the scroll view's size.
    void setResizeHandler(std::function<void()> handler) { mResized = std::move(handler); }

protected:
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateScrollers(bool pointerInside);

    KLTimelineClipView *mClipView;
    KLTimelineScroller *mHorizontalScroller;
    KLTimelineScroller *mVerticalScroller;
    bool mGestureUnderWay = false;
    // How far the visible part lies above the bottom of the tracks.
    int mFromBottom = 0;
    std::function<void()> mResized;
};
