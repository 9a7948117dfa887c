/*
 * Keeps the players' views, the tracks' overlay views, the mask and the selection in order and at
 * one common rectangle inside a container, either the usual one or another passed in. Adding views
 * ends in layoutOverlayInView(), which works out the area, sets the zoom factor, places the views
 * and then reports to the sources. The watcher turns resizes, shows and screen changes of the
 * usual container into a new layout, with repeated resizes gathered by a delay.
 */
#include "app/videoeditor/KLPlayerViewStack.h"

#include "app/videoeditor/KLCustomTrackView.h"

#include "shared/movie/KLMovieClip.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Clock.h"

#include <QEvent>
#include <QWindow>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kRebuildDelay(300);

bool isIn(const QWidget *view, const QWidget *container)
{
    return view && view->parentWidget() == container;
}

void addTo(QWidget *view, QWidget *container)
{
    if (!view)
        return;
    // Giving a widget a new parent hides it in Qt, hence the show() below.
    if (view->parentWidget() != container)
        view->setParent(container);
    view->raise();
    view->show();
}

} // namespace

// Qt stacks a widget under another only: the view goes under `below`, then
// `below` under the view, which leaves the view right above it.
void KLPlayerViewStack::placeDirectlyAbove(QWidget *view, QWidget *below)
{
    view->stackUnder(below);
    below->stackUnder(view);
}

// Follows the container's size and the screen of its window.
class KLPlayerViewStack::Watcher : public QObject
{
public:
    Watcher(KLPlayerViewStack &stack, QWidget *container) : mStack(stack), mContainer(container)
    {
        container->installEventFilter(this);
        watchScreen();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == mContainer && event->type() == QEvent::Resize)
            mStack.playerViewFrameChanged();
        // The container may have no native window when the watcher is made, so the window is
        // looked up again when it is shown.
        if (watched == mContainer && event->type() == QEvent::Show) {
            watchScreen();
            mStack.playerViewFrameChanged();
        }
        return false;
    }

private:
    void watchScreen()
    {
        QWindow *window = mContainer->window()->windowHandle();
        // A repeated show in the same window must not connect a second time.
        if (!window || window == mWindow)
            return;
        mWindow = window;
        connect(window, &QWindow::screenChanged, this, [this] {
            if (mContainer)
                mStack.layoutOverlayInView(mContainer, false);
        });
    }

    KLPlayerViewStack &mStack;
    QPointer<QWidget> mContainer;
    QPointer<QWindow> mWindow;
};

KLPlayerViewStack::KLPlayerViewStack(Sources sources, platform::Clock &clock) : mSources(std::move(sources)), mClock(clock) {}

KLPlayerViewStack::~KLPlayerViewStack() = default;

void KLPlayerViewStack::setContainerView(QWidget *container)
{
    mContainer = container;
    mWatcher = container ? std::make_unique<Watcher>(*this, container) : nullptr;
}

// Later views lie above earlier ones: each player view comes to the front,
// the overlay views of tracks below it and of its own track around it, the
// rest above every player with the effect views, then the mask and the
// selection. Overlay views already in the container keep their place.
void KLPlayerViewStack::addOverlayToContainerView(QWidget *container, bool fullScreen)
{
    const QList<KLOverlayLayerView> layers = mSources.overlay ? mSources.overlay->viewLayers() : QList<KLOverlayLayerView>();
    qint64 placedPlayer = -1;
    qint64 highestLayer = -1;
    const auto addLayers = [&](auto accepts) {
        for (const KLOverlayLayerView &layer : layers) {
            if (!accepts(layer))
                continue;
            highestLayer = layer.trackIndex;
            if (!isIn(layer.view, container))
                addTo(layer.view, container);
        }
    };
    // With players on tracks 0 and 2 and one plain overlay on each of tracks 0 to 3, listed in
    // that order, the stack from the back is player 0, overlay 0, overlay 1, player 2, overlay 2;
    // the last pass then adds overlay 3.
    for (KLCustomTrackView *player : mSources.playerViews()) {
        const qint64 track = player->trackIndex();
        addLayers([&](const KLOverlayLayerView &l) {
            return !l.isEffect && l.trackIndex != placedPlayer && l.trackIndex < track && l.trackIndex > highestLayer;
        });
        placedPlayer = track;
        addTo(player, container);
        addLayers([&](const KLOverlayLayerView &l) { return !l.isEffect && l.trackIndex == track; });
    }
    addLayers([&](const KLOverlayLayerView &l) { return l.trackIndex > highestLayer || (l.isEffect && !isIn(l.view, container)); });
    if (mSources.overlay) {
        addTo(mSources.overlay->maskView(), container);
        addTo(mSources.overlay->selectionView(), container);
    }
    layoutOverlayInView(container, fullScreen);
}

QRectF KLPlayerViewStack::movieArea(const QRectF &bounds, bool fullScreen) const
{
    if (!fullScreen || !mSources.movieDimension)
        return bounds;
    return AspectFitRect(QRectF(QPointF(), mSources.movieDimension()), bounds);
}

double KLPlayerViewStack::zoomFactor(const QRectF &canvas, const QRectF &area, double backingScale)
{
    // A canvas without width gives 0 and avoids a division by zero.
    if (canvas.width() <= 0)
        return 0.0;
    const qreal margin = KLValue::videoEditorMargin();
    const QRectF fitted = AspectFitRect(QRectF(QPointF(), canvas.size()), area.adjusted(margin, margin, -margin, -margin));
    // A canvas 1920 wide that is fitted to 960 gives 960 / 1920 = 0.5; a backing scale of 2 makes
    // it 1.0, one canvas unit to one device pixel.
    return fitted.width() / canvas.width() * backingScale;
}

double KLPlayerViewStack::movieFitAspectRatio(const QRectF &rect) const
{
    const QRectF canvas = mSources.canvasRect ? mSources.canvasRect() : QRectF();
    if (canvas.width() <= 0)
        return 0.0;
    const qreal scale = mContainer ? mContainer->devicePixelRatioF() : 1.0;
    // The same ratio as in zoomFactor(), but without the margin and in percent: 960 / 1920 * 2 *
    // 100 = 100.
    return AspectFitRect(QRectF(QPointF(), canvas.size()), QRectF(QPointF(), rect.size())).width() / canvas.width() * scale * 100.0;
}

void KLPlayerViewStack::placeView(QWidget *view, QWidget *container, const QRectF &area) const
{
    // Views that have another parent at the moment, such as the full-screen window, are left
    // alone.
    if (view && view->parentWidget() == container)
        view->setGeometry(area.toRect());
}

void KLPlayerViewStack::layoutOverlayInView(QWidget *container, bool fullScreen)
{
    if (!container)
        return;
    const QRectF area = movieArea(QRectF(container->rect()), fullScreen);
    // A hidden container leaves the area empty, which makes playerViewFrameChanged() lay out at
    // once when it is shown.
    if (container == mContainer)
        mLaidOutArea = container->isVisible() ? area : QRectF();
    // The factor is set before the views are placed, and the overlay is told last, so
    // didUpdateZoomFactor() finds both the factor and the frames in place.
    if (mSources.setZoomFactor && mSources.canvasRect)
        mSources.setZoomFactor(zoomFactor(mSources.canvasRect(), area, container->devicePixelRatioF()));
    for (KLCustomTrackView *player : mSources.playerViews())
        placeView(player, container, area);
    if (mSources.overlay) {
        for (const KLOverlayLayerView &layer : mSources.overlay->viewLayers())
            placeView(layer.view, container, area);
        placeView(mSources.overlay->maskView(), container, area);
        placeView(mSources.overlay->selectionView(), container, area);
    }
    mSources.didLayOut(QRectF(QPointF(), area.size()));
    if (mSources.overlay)
        mSources.overlay->didUpdateZoomFactor();
}

void KLPlayerViewStack::detachViews()
{
    const auto detach = [](QWidget *view) {
        // A view without a parent is hidden but stays alive; whoever takes it in must show it, as
        // addTo() does.
        if (view)
            view->setParent(nullptr);
    };
    for (KLCustomTrackView *player : mSources.playerViews())
        detach(player);
    if (!mSources.overlay)
        return;
    for (const KLOverlayLayerView &layer : mSources.overlay->viewLayers())
        detach(layer.view);
    detach(mSources.overlay->maskView());
    detach(mSources.overlay->selectionView());
}

void KLPlayerViewStack::rearrangeViewLayers()
{
    // addOverlayToContainerView() leaves overlay views already in the container where they are, so
    // a full restack has to take them out first.
    detachViews();
    addOverlayToContainerView(mContainer, false);
}

void KLPlayerViewStack::didAddPlayerView(KLCustomTrackView *trackView, const std::shared_ptr<KLMovieClip> &clip)
{
    if (!mContainer || !trackView)
        return;
    if (!isIn(trackView, mContainer)) {
        trackView->setParent(mContainer);
        // A new child lies on top, so it is pushed under the mask to keep the mask and the
        // selection in front.
        if (QWidget *mask = mSources.overlay ? mSources.overlay->maskView() : nullptr; isIn(mask, mContainer))
            trackView->stackUnder(mask);
        trackView->show();
    }
    QWidget *below = trackView;
    if (mSources.overlay)
        for (const KLOverlayLayerView &layer : mSources.overlay->viewLayers())
            if (layer.trackIndex == clip->trackIndex() && !isIn(layer.view, mContainer)) {
                addTo(layer.view, mContainer);
                // addTo() has raised the view above everything; this brings it down again. Two
                // overlays a and b of the track end up as player, a, b.
                placeDirectlyAbove(layer.view, below);
                below = layer.view;
            }
    layoutOverlayInView(mContainer, false);
}

// A container shown for the first time, or that had no size, is laid out
// at once; later changes rebuild the stack 0.3 s after the last.
void KLPlayerViewStack::playerViewFrameChanged()
{
    if (mContainer && mContainer->isVisible() && mLaidOutArea.isEmpty()) {
        // Advancing the count voids a rebuild that is still waiting, as this layout already does
        // its work.
        ++mRebuilds;
        updateOverlayFrames();
        return;
    }
    const quint64 rebuild = ++mRebuilds;
    if (!mWatcher)
        return;
    // Resizes at 0, 100 and 200 ms start three timers, but the number matches for the last alone,
    // so the stack is rebuilt once, at 500 ms.
    mClock.after(kRebuildDelay, mWatcher.get(), [this, rebuild] {
        if (rebuild == mRebuilds)
            updateOverlayFrames();
    });
}

void KLPlayerViewStack::updateOverlayFrames()
{
    rearrangeViewLayers();
    if (mSources.overlay)
        mSources.overlay->didUpdateOverlayFrames();
}
