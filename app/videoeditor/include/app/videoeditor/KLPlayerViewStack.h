#pragma once

#include "app/videoeditor/KLMovieOverlayLayers.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>

namespace platform {
class Clock;
}
class KLCustomTrackView;
class KLMovieClip;
class QMetaObject;
class QWidget;

// The stack of views over the movie in one container: the track views of
// the clip players interleaved with the overlay's views in track order (a
// track's overlay views right above its player view, those of a track
// without one between its neighbours), then the overlay's mask and
// selection views on top. It lays them over the movie area (the container's
// bounds, letterboxed to the movie in full screen), sets the document's zoom
// factor, builds the stack again 0.3 s after the last change of size, and
// lays it out again when the window moves to another screen.
//
// The views are sibling widgets of the container (see docs/video-editor.md):
// one added later lies above, and a player view placed again comes to the front.
class KLPlayerViewStack
{
public:
    struct Sources
    {
        // The clip players' track views, in track order, and where the
        // movie area's bounds go once they are laid out (the clip views).
        std::function<QList<KLCustomTrackView *>()> playerViews;
        std::function<void(const QRectF &)> didLayOut;
        KLMovieOverlayLayers *overlay = nullptr;
        // The movie's size, its canvas after the crop, and where the zoom factor goes.
        std::function<QSizeF()> movieDimension;
        std::function<QRectF()> canvasRect;
        std::function<void(double)> setZoomFactor;
    };

    KLPlayerViewStack(Sources sources, platform::Clock &clock);
    ~KLPlayerViewStack();

    void setOverlay(KLMovieOverlayLayers *overlay) { mSources.overlay = overlay; }
    QWidget *containerView() const { return mContainer; }
    // Watches the container's size and screen from now on.
    void setContainerView(QWidget *container);

    void addOverlayToContainerView(QWidget *container, bool fullScreen);
    void layoutOverlayInView(QWidget *container, bool fullScreen);
    // Takes every view of the stack out of its container.
    void detachViews();
    void rearrangeViewLayers();
    // A clip's track view came: below the mask, its track's overlay views above it.
    void didAddPlayerView(KLCustomTrackView *trackView, const std::shared_ptr<KLMovieClip> &clip);
    // A size change: one rebuild 0.3 s after the last (at once the first time the container has a size).
    void playerViewFrameChanged();
    // The zoom at which the canvas fits the rectangle, in percent.
    double movieFitAspectRatio(const QRectF &rect) const;

    // The movie area in the container's bounds.
    QRectF movieArea(const QRectF &bounds, bool fullScreen) const;
    // Puts a sibling view right above another.
    static void placeDirectlyAbove(QWidget *view, QWidget *below);
    // The canvas fitted into the area less the margin, its width over the canvas's, times the scale.
    static double zoomFactor(const QRectF &canvas, const QRectF &area, double backingScale);

private:
    class Watcher;
    void updateOverlayFrames();
    void placeView(QWidget *view, QWidget *container, const QRectF &area) const;

    Sources mSources;
    platform::Clock &mClock;
    QPointer<QWidget> mContainer;
    std::unique_ptr<Watcher> mWatcher;
    quint64 mRebuilds = 0;
    QRectF mLaidOutArea;
};
