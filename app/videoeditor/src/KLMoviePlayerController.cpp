/*
 * Connects one movie's playback to the widgets and helpers around it: the movie view, transport
 * bar, annotation overlay, full-screen panel and trim boundary. Loading a document builds the
 * overlay, takes over the movie as its time observer and hands its player to the movie view. User
 * commands end up in performAction() or in a rate or time change on the movie, after which
 * updateUI() brings the bar into line. While the movie runs, a frame observer reports time to
 * movieCurrentTimeChanged(), which passes it on to labels, overlay, delegate and composition. Many
 * callbacks capture the controller itself, so unload() has to take them down in order before it
 * goes away.
 */
#include "app/videoeditor/KLMoviePlayerController.h"

#include "app/videoeditor/KLMovieOverlayerController.h"
#include "app/videoeditor/KLOverlayViews.h"

#include "app/videoeditor/KLPlaybackRate.h"
#include "app/videoeditor/KLPlayerContainerView.h"
#include "app/videoeditor/KLPlayerTransportBar.h"
#include "app/videoeditor/KLTransportBarSlot.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "app/imageeditor/KLEditPlaceholderView.h"

#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/ui/StackWindow.h"
#include "shared/utilities/NSStringServices.h"
#include "shared/values/KLValue.h"

#include "platform/av/Player.h"
#include "platform/foundation/Dispatch.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSpaceKey = 49;
constexpr int kEscapeKey = 53;
constexpr int kLeftArrowKey = 123;
constexpr int kRightArrowKey = 124;

QString tenths(double seconds)
{
    return QString::asprintf("%.1f", seconds);
}

bool withCommand(const platform::Event &event)
{
    return (event.modifierFlags() & platform::Event::kCommandKeyMask) != 0;
}

} // namespace

// What the annotation overlay asks of the player it lies over.
class KLMoviePlayerController::OverlayHost : public KLMovieOverlayControllerDelegate
{
public:
    explicit OverlayHost(KLMoviePlayerController &player) : mPlayer(player) {}
    void didStartUserInteraction() override
    {
        if (mPlayer.mDelegate)
            mPlayer.mDelegate->didStartUserInteraction();
    }
    bool handlesKeyDownEvent(const platform::Event &event) override { return mPlayer.handlesKeyDown(event); }
    void handleKeyDownEvent(const platform::Event &event) override { mPlayer.keyDown(event); }
    void scrollWheel(const platform::Event &event) override { mPlayer.scrollWheel(event); }
    QWidget *containerView() override { return mPlayer.mStack->containerView(); }
    // The view passed in is ignored; the overlay is laid out in the stack's own container view.
    void layoutView(QWidget *) override { mPlayer.mStack->layoutOverlayInView(mPlayer.mStack->containerView(), false); }
    void addTimelineObject(const std::shared_ptr<KLTimelineObject> &object) override
    {
        if (mPlayer.mDelegate)
            mPlayer.mDelegate->addTimelineObject(object);
    }
    // A new overlay for the player's document, in its view stack, with the
    // image, effect and mask views made for its movie.
    void loadOverlay()
    {
        // Replaces the controller's overlay, while this host stays the same object and serves as
        // delegate to the new one too. Document, view factory, undo manager and delegate are all
        // set before load(), so that loading can already use them.
        mPlayer.mOverlay = std::make_shared<KLMovieOverlayerController>();
        mPlayer.mOverlay->setDocument(mPlayer.mDocument);
        const std::shared_ptr<KLMovie> movie = mPlayer.mDocument->getMovie();
        // A document may have no movie yet; the overlay is then loaded without a view factory,
        // since the factory needs the movie's time manager.
        if (movie)
            mPlayer.mOverlay->setViewFactory(std::make_unique<KLOverlayViews>(movie->timeManager(), mPlayer.mClock, mPlayer.mOutput,
                                                                              mPlayer.mOverlay->imagePool()));
        // The undo manager is held weakly and belongs to someone else. If it is gone, lock()
        // yields null and the overlay gets none.
        mPlayer.mOverlay->setUndoManager(mPlayer.mUndoManager.lock());
        mPlayer.mOverlay->setDelegate(this);
        mPlayer.mOverlay->load();
        // The stack receives a bare pointer while the controller keeps the ownership, so unload()
        // has to take it out of the stack before it resets the overlay.
        mPlayer.mStack->setOverlay(mPlayer.mOverlay.get());
    }

private:
    KLMoviePlayerController &mPlayer;
};

// Where the overlay's events go while it takes no input (in full screen).
class KLMoviePlayerController::FullScreenEvents : public KLOverlayEventHandler
{
public:
    // Holds a plain reference although the handler itself is shared with the overlay, so no event
    // may reach it once the controller is destroyed.
    explicit FullScreenEvents(KLMoviePlayerController &player) : mPlayer(player) {}
    void overlayMouseMoved(const platform::Event &event) override { mPlayer.mouseMovedInsideView(event.locationInWindow()); }
    void overlayKeyDown(const platform::Event &event) override { mPlayer.keyDown(event); }
    void overlayScrollWheel(const platform::Event &event) override { mPlayer.scrollWheel(event); }

private:
    KLMoviePlayerController &mPlayer;
};

// The order matters: buildInterface() makes the movie view, the stack comes next, and
// makeFullScreen() dereferences both. No movie or document exists at this point, so the callbacks
// look them up when called and answer with an empty size or rectangle while there is none.
KLMoviePlayerController::KLMoviePlayerController(platform::Clock &clock, platform::AudioOutput &output)
    : mClock(clock), mOutput(output), mFullScreenEvents(std::make_shared<FullScreenEvents>(*this))
{
    buildInterface();
    KLPlayerViewStack::Sources sources;
    sources.playerViews = [this] { return mMovieView->playerViews(); };
    sources.didLayOut = [this](const QRectF &bounds) {
        mMovieView->setViewBounds(bounds);
        mMovieView->updateClipFrames();
    };
    sources.movieDimension = [this] { return mMovie ? mMovie->dimension() : QSizeF(); };
    sources.canvasRect = [this] {
        const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
        return manager ? manager->finalProjectBounds() : QRectF();
    };
    sources.setZoomFactor = [this](double factor) {
        if (mDocument)
            mDocument->setZoomFactor(factor);
    };
    mStack = std::make_unique<KLPlayerViewStack>(std::move(sources), mClock);
    makeFullScreen();
    mSheetPause = std::make_unique<KLSheetPause>(
        KLSheetPause::Hooks { [this] { return isPlaying(); }, [this] { pause(); }, [this] { play(); } });
    mTrimBoundary = std::make_unique<KLTrimBoundary>(KLTrimBoundary::Hooks { [this] { return player(); }, [this] { pause(); } });
    mIsLoaded = true;
}

KLMoviePlayerController::~KLMoviePlayerController()
{
    // May follow an earlier explicit unload(). The second pass finds no movie and no overlay and
    // skips the work that needs them.
    unload();
}

void KLMoviePlayerController::makeFullScreen()
{
    KLPlayerFullScreen::Hooks hooks;
    hooks.isPlaying = [this] { return isPlaying(); };
    hooks.play = [this] { play(); };
    hooks.pause = [this] { pause(); };
    hooks.keyDown = [this](const platform::Event &event) { keyDown(event); };
    // Undoes what entering full screen did to the view: it returns to cell 0,0 of the container's
    // grid, is lowered beneath the widgets sharing that cell, and the overlay takes input again.
    // The cast relies on buildInterface() having given the container a QGridLayout.
    hooks.putBack = [this](KLAVPlayerView *movieView) {
        static_cast<QGridLayout *>(mPlayerContainerView->layout())->addWidget(movieView, 0, 0);
        movieView->lower();
        movieView->show();
        if (mOverlay)
            mOverlay->setFullScreen(false, mFullScreenEvents);
    };
    mFullScreen = std::make_unique<KLPlayerFullScreen>(*mMovieView, *mStack, mClock, std::move(hooks));
}

void KLMoviePlayerController::enterMoviePlayerIntoFullScreen()
{
    if (!mMovie || mFullScreen->isActive())
        return;
    if (mDelegate)
        mDelegate->videoEntersFullscreen();
    // The panel is asked for after this call, in connectPanel(). The closing updateUI() then fills
    // in the panel's times through updateTimes(), so they show without waiting for the next frame.
    mFullScreen->enter(mContentView.get());
    if (mOverlay)
        mOverlay->setFullScreen(true, mFullScreenEvents);
    connectPanel();
    updateUI(false);
}

// The panel's play/pause plays as the bar's; its slider sets the time, and
// a movie that played when it was grabbed plays on unless let go at the end.
void KLMoviePlayerController::connectPanel()
{
    // The panel is the context object of the connections below, so Qt drops them when the panel is
    // destroyed.
    KLFullScreenPanel *panel = mFullScreen->panel();
    if (!panel)
        return;
    QObject::connect(panel->playPauseButton(), &QToolButton::clicked, panel, [this] { playPause(); });
    KLMovieTimeSlider *slider = panel->slider();
    QObject::connect(slider, &QSlider::sliderPressed, panel, [this] {
        // Has to be read before pause(), after which isPlaying() no longer tells whether the movie
        // was running.
        mPlayedAtSliderPress = isPlaying();
        pause();
    });
    QObject::connect(slider, &QSlider::sliderMoved, panel, [this, panel](int value) {
        if (mMovie)
            mMovie->setMovieTime(panel->timeScale().secondsAt(value));
    });
    QObject::connect(slider, &QSlider::sliderReleased, panel, [this, panel, slider] {
        if (mMovie)
            mMovie->setMovieTime(panel->timeScale().secondsAt(slider->value()));
        // The exchange clears the flag, so one press resumes playing at most once. At the slider's
        // maximum play() is not called, because performAction() would see the movie at its end and
        // start it over from the beginning.
        if (std::exchange(mPlayedAtSliderPress, false) && slider->value() != slider->maximum())
            play();
    });
}

void KLMoviePlayerController::mouseMovedInsideView(const QPointF &)
{
    if (mFullScreen->isActive())
        mFullScreen->pointerMoved();
}

// --- The interface ("MoviePlayer") --------------------------------------------------------------------------

void KLMoviePlayerController::buildInterface()
{
    mContentView = std::make_unique<KLBorderedContainerView>();
    mContentView->setObjectName(QStringLiteral("MoviePlayer"));
    mContentView->setShowBorder(false);
    auto *layout = new QVBoxLayout(mContentView.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mPlayerContainerView = new KLPlayerContainerView(mContentView.get());
    mPlayerContainerView->setBackgroundColor(KLValue::contentBackgroundColor());
    auto *stackLayout = new QGridLayout(mPlayerContainerView);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    mMovieView = new KLAVPlayerView(mClock, mOutput, mPlayerContainerView);
    mMovieView->setDelegate(this);
    stackLayout->addWidget(mMovieView, 0, 0);
    mTransportBar = new KLPlayerTransportBar;
    mTransportSlot = new KLTransportBarSlot(mTransportBar, mContentView.get());
    // The stretch of 1 gives the movie area all spare height; the transport slot, with no stretch,
    // keeps to the height it asks for.
    layout->addWidget(mPlayerContainerView, 1);
    layout->addWidget(mTransportSlot);
    connectTransport();
}

void KLMoviePlayerController::connectTransport()
{
    QObject::connect(mTransportBar->playPauseButton(), &QToolButton::clicked, mTransportBar, [this] { playPause(); });
    QObject::connect(mTransportBar->stopButton(), &QToolButton::clicked, mTransportBar, [this] { stop(); });
    QObject::connect(mTransportBar->forwardButton(), &QToolButton::clicked, mTransportBar, [this] { forward(); });
    QObject::connect(mTransportBar->rewindButton(), &QToolButton::clicked, mTransportBar, [this] { rewind(); });
    QObject::connect(mTransportBar->fullScreenButton(), &QToolButton::clicked, mTransportBar, [this] { enterMoviePlayerIntoFullScreen(); });
}

QWidget *KLMoviePlayerController::contentView() const
{
    // The controller keeps ownership of the widget; callers may place it in a layout but must not
    // delete it.
    return mContentView.get();
}

// --- Loading ------------------------------------------------------------------------------------------------

void KLMoviePlayerController::loadDocument(const std::shared_ptr<KLMovieDocument> &document, DocumentType type, QWidget *)
{
    // Accepts a null document for the states that cannot play. Just a movie document with a
    // document behind it gets an overlay, a player and observers; the other types stop at the
    // status view.
    mDocument = document;
    showStatus(type);
    mStack->setContainerView(mPlayerContainerView);
    if (type == kMovieDocument && document) {
        mTransportBar->validatePlayControls(true);
        // Made once and kept across loads, because it holds nothing but a reference to the
        // controller.
        if (!mOverlayHost)
            mOverlayHost = std::make_unique<OverlayHost>(*this);
        // The overlay comes before the movie, so that didAddPlayerView() finds it and can add
        // annotation layers when the movie view reports its track views.
        mOverlayHost->loadOverlay();
        loadPlayerWithMovie(document->getMovie());
        // The tokens are kept in mObservers, and unload() clears them, as the handlers capture the
        // controller.
        mObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            kMainWindowDidHideNotification, [this](const platform::Notification &) { stop(); }));
        // A clip's update is answered by the refresh it queues, which gives
        // the movie its new length: the labels follow once that has run.
        const auto followDuration = [this](const platform::Notification &) {
            // The queued block can run after the controller is destroyed. It holds a weak
            // reference to mAlive and touches the controller only if that can still be locked.
            platform::dispatchMain([this, alive = std::weak_ptr<bool>(mAlive)] {
                if (alive.lock())
                    updateTimes();
            });
        };
        for (const QString &name : { kKLMovieTimeManagerDurationDidUpdateNotification, kKLMovieClipUpdated })
            mObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(name, followDuration));
    }
    mStack->addOverlayToContainerView(mPlayerContainerView, false);
    // Only a sheet of the editor's own window pauses playing.
    mSheetPause->watch(mContentView->window());
}

// A document that cannot play shows "fileCorrupt", one still loading the
// loading animation; both with the controls off.
void KLMoviePlayerController::showStatus(DocumentType type)
{
    if (type == kMovieDocument) {
        // Deleting a null pointer does nothing, so this also serves a movie that loads with no
        // status view showing.
        delete mStatusView.data();
        return;
    }
    // Must come before setMovie(nullptr): stop() returns at once without a movie, and would then
    // neither pause the old one nor end its frame observer.
    stop();
    setMovie(nullptr);
    mTransportBar->validatePlayControls(false);
    if (mTransportSlot->controlsShown())
        mTransportSlot->showControls(false);
    if (!mStatusView) {
        mStatusView = new KLEditPlaceholderView(mPlayerContainerView);
        // Shares the grid cell with the movie view, so the two overlap and the status view has to
        // be raised to be seen.
        static_cast<QGridLayout *>(mPlayerContainerView->layout())->addWidget(mStatusView, 0, 0, Qt::AlignCenter);
    }
    if (type == kLoadingDocument)
        mStatusView->showAnimatingView();
    else
        mStatusView->showPlaceholderImage(QStringLiteral("fileCorrupt"));
    mStatusView->show();
    mStatusView->raise();
}

void KLMoviePlayerController::loadPlayerWithMovie(const std::shared_ptr<KLMovie> &movie)
{
    if (!mTransportSlot->controlsShown())
        mTransportSlot->showControls(true);
    setMovie(movie);
    updateUI(true);
}

void KLMoviePlayerController::setMovie(const std::shared_ptr<KLMovie> &movie)
{
    // Setting the same movie again changes nothing, so its time observer stays registered.
    if (movie == mMovie)
        return;
    // The old movie is released only if this controller is still its observer; another observer
    // that has since taken the place is left alone.
    if (mMovie && mMovie->playback().timeObserver() == this)
        mMovie->playback().setTimeObserver(nullptr);
    mMovie = movie;
    if (mMovie)
        mMovie->playback().setTimeObserver(this);
}

void KLMoviePlayerController::didLoadPlayer()
{
    // The layers are put in order first, so the delegate hears of the loaded view when the stack
    // is already arranged.
    mStack->rearrangeViewLayers();
    if (mDelegate)
        mDelegate->didLoadPlayerView();
}

void KLMoviePlayerController::didAddPlayerView(KLCustomTrackView *trackView, const std::shared_ptr<KLMovieClip> &clip)
{
    // Annotation layers are made per track, not per clip. If the first clip on track 2 has had its
    // layers made, a second clip on track 2 finds a layer with that index and adds none.
    if (mOverlay && clip) {
        const QList<KLOverlayLayerView> layers = mOverlay->viewLayers();
        if (std::none_of(layers.begin(), layers.end(), [&](const KLOverlayLayerView &layer) { return layer.trackIndex == clip->trackIndex(); }))
            mOverlay->createAnnotationLayers(clip);
    }
    mStack->didAddPlayerView(trackView, clip);
}

std::shared_ptr<KLMovieTimeManager> KLMoviePlayerController::timeManager()
{
    // Null without a movie, which callers have to test for.
    return mMovie ? mMovie->timeManager() : nullptr;
}

void KLMoviePlayerController::addTimelineControls()
{
    QWidget *controls = mDelegate ? mDelegate->timelineControlsView() : nullptr;
    if (!controls)
        return;
    controls->setParent(mTransportBar);
    // A strip one pixel high along the bar's bottom edge: with a bar 40 high it sits at y 39. The
    // width is the one the controls ask for.
    controls->setGeometry(0, mTransportBar->height() - 1, controls->sizeHint().width(), 1);
    controls->show();
}

void KLMoviePlayerController::unload()
{
    // Without a stack nothing was ever set up, so there is nothing to undo.
    if (!mStack)
        return;
    // Full screen ends first, while the movie view, stack and overlay are still there, because its
    // putBack hook uses them.
    if (mFullScreen)
        mFullScreen->exit();
    // Needs the movie, so it runs before setMovie(nullptr) below. It also sends a last time change
    // to the overlay and the delegate, which must still be valid here.
    stop();
    mFrameObserver.stop();
    mObservers.clear();
    mSheetPause->watch(nullptr);
    mTrimBoundary->clear();
    setMovie(nullptr);
    if (mMovieView)
        mMovieView->setPlayer(nullptr);
    mStack->detachViews();
    // The stack lets go of its bare pointer before the overlay is cleaned up and released.
    mStack->setOverlay(nullptr);
    if (mOverlay) {
        mOverlay->cleanup();
        mOverlay.reset();
    }
    mStack->setContainerView(nullptr);
    if (mTransportSlot && mTransportSlot->controlsShown())
        mTransportSlot->showControls(false);
    mIsLoaded = false;
}

// --- Playing ------------------------------------------------------------------------------------------------

platform::Player *KLMoviePlayerController::player() const
{
    // Null without a movie. A non-null result therefore also means mMovie is set, which
    // startMovieTimer() relies on.
    return mMovie ? mMovie->playback().player() : nullptr;
}

bool KLMoviePlayerController::isPlaying() const
{
    return mMovie && mMovie->playback().isPlaying();
}

bool KLMoviePlayerController::standsAtEnd() const
{
    // Compared to a tenth of a second, since playback may halt slightly short of the exact
    // duration: 11.97 of 12.04 counts as the end.
    return mMovie && tenths(mMovie->currentTime()) == tenths(mMovie->duration());
}

// Changes playback and the frame observer but not the bar, so callers follow it with updateUI().
// Without a movie it does nothing.
void KLMoviePlayerController::performAction(Action action)
{
    if (!mMovie)
        return;
    switch (action) {
    case kPlay:
        // Play at the end starts over from the beginning, and the notification tells listeners
        // that it did so.
        if (standsAtEnd()) {
            mMovie->gotoBegining();
            platform::NotificationCenter::defaultCenter().post(kPlayFromBeginningNotification);
        }
        startMovieTimer();
        mMovie->playback().play();
        break;
    case kStop:
        // Stop is a pause that goes back to the beginning first, hence the fall through.
        mMovie->gotoBegining();
        [[fallthrough]];
    case kPause:
        mMovie->playback().pause();
        mFrameObserver.stop();
        break;
    case kGoToEnd:
        // The seek finishes later, possibly after the controller is gone, so the handler checks
        // mAlive before it touches the interface.
        mMovie->playback().gotoEndCompletionHandler([this, alive = std::weak_ptr<bool>(mAlive)](bool) {
            if (!alive.expired())
                updateUI(false);
        });
        break;
    }
    // Runs after whichever action was taken, so the movie view's other players keep the main
    // player's rate.
    mMovieView->syncToMainPlayerRate();
}

void KLMoviePlayerController::play()
{
    performAction(kPlay);
    updateUI(false);
    updateSpeedLabels();
}

void KLMoviePlayerController::pause()
{
    performAction(kPause);
    updateUI(false);
}

void KLMoviePlayerController::stop()
{
    if (!mMovie)
        return;
    performAction(kStop);
    updateUI(false);
    // Going back to the beginning also moves the time, so overlay, delegate and composition are
    // told, which updateUI() alone would not do.
    movieCurrentTimeChanged(mMovie->currentTime());
}

// Inside a trim range, play pressed at or after its end starts at its start.
void KLMoviePlayerController::playPause()
{
    if (mMovie)
        if (const std::optional<double> start = mTrimBoundary->restartTime(platform::MediaTime::fromSeconds(mMovie->currentTime())))
            mMovie->setMovieTime(*start);
    // The bar's tag decides, not the player: 0 means the button offers play, anything else pause.
    // updateUI() keeps the tag matched to isPlaying().
    performAction(mTransportBar->playPauseTag() == 0 ? kPlay : kPause);
    updateUI(false);
    updateSpeedLabels();
}

void KLMoviePlayerController::forward()
{
    if (!mMovie)
        return;
    // While playing, each press moves on to the next forward rate; when standing still, the button
    // acts as play/pause does.
    if (isPlaying()) {
        mMovie->playback().changePlayRate(KLPlaybackRate::forward(mMovie->playback().playbackRate(), true));
        mMovieView->syncToMainPlayerRate();
    } else {
        playPause();
    }
    updateSpeedLabels();
}

void KLMoviePlayerController::rewind()
{
    if (!mMovie)
        return;
    // Read before the rate changes, because the next rate depends on whether the movie was already
    // running. From a standstill the frame observer must be started here, as this path does not go
    // through performAction().
    const bool playing = isPlaying();
    if (!playing)
        startMovieTimer();
    mMovie->playback().changePlayRate(KLPlaybackRate::rewind(mMovie->playback().playbackRate(), playing));
    mMovieView->syncToMainPlayerRate();
    updateUI(false);
    updateSpeedLabels();
}

void KLMoviePlayerController::updateSpeedLabels()
{
    const KLPlaybackRate::Labels labels = KLPlaybackRate::labels(mMovie ? mMovie->playback().playbackRate() : 0.0);
    mTransportBar->setSpeedLabels(labels.forward, labels.backward);
}

// Brings the buttons and times into line with the movie. A caller that already knows the new time
// passes it in, because during a seek the movie may still report the old one. The player is handed
// to the movie view only when the movie was just set.
void KLMoviePlayerController::updateUI(bool movieWasSet, std::optional<double> seconds)
{
    if (movieWasSet)
        mMovieView->setPlayer(player());
    const bool playing = isPlaying();
    // The button is redrawn only when its state differs, as this runs for every time change.
    if ((mTransportBar->playPauseTag() != 0) != playing)
        mTransportBar->showPlaying(playing);
    const double now = seconds.value_or(mMovie ? mMovie->currentTime() : 0.0);
    mTransportBar->stopButton()->setEnabled(playing);
    // Forward goes off at the end to the nearest tenth: 9.96 of 10.0 counts as the end. Rewind
    // needs exactly 0.0 to go off, so at 0.04 it is still on. Without a movie the time is 0.0 and
    // all three buttons are off.
    mTransportBar->forwardButton()->setEnabled(mMovie && tenths(now) != tenths(mMovie->duration()));
    mTransportBar->rewindButton()->setEnabled(now != 0.0);
    updateTimes(now);
}

void KLMoviePlayerController::updateTimes(std::optional<double> seconds)
{
    if (!mMovie)
        return;
    const double now = seconds.value_or(mMovie->currentTime());
    mFullScreen->showTimes(now, mMovie->duration(), isPlaying());
    mTransportBar->setTimes(NSStringServices::timeFormatFromInterval(now), NSStringServices::timeFormatFromInterval(mMovie->duration()));
}

// --- Seeking -------------------------------------------------------------------------------------------------

void KLMoviePlayerController::seekToBegin()
{
    if (!mMovie)
        return;
    mMovie->gotoBegining();
    // The delegate first gets whole seconds, 3.7 becoming 3.0, and then the exact time through
    // movieCurrentTimeChanged().
    if (mDelegate)
        mDelegate->didPlayAtTime(std::trunc(mMovie->currentTime()));
    movieCurrentTimeChanged(mMovie->currentTime());
}

void KLMoviePlayerController::seekToEnd()
{
    if (!mMovie)
        return;
    mMovie->gotoRealEndCompletionHandler([this, alive = std::weak_ptr<bool>(mAlive)](bool) {
        // By the time the seek finishes the controller may be destroyed or the movie unset. The
        // weak reference is tested first, since mMovie is itself a member of the controller.
        if (alive.expired() || !mMovie)
            return;
        if (mDelegate)
            mDelegate->didPlayAtTime(std::trunc(mMovie->currentTime()));
        movieCurrentTimeChanged(mMovie->currentTime());
    });
}

// Scrolling right goes forward in time, a notch a second, within the movie.
void KLMoviePlayerController::scrollWheel(const platform::Event &event)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!mMovie || !manager || !mMovieView->bounds().contains(event.locationInView(*mMovieView)))
        return;
    // A negative deltaX moves forward: from 5.0 a delta of -1 gives 6.0. The clamp holds the ends,
    // so from 0.4 a delta of 1 gives 0.0 and not -0.6.
    const double time = std::clamp(mMovie->currentTime() - event.deltaX(), 0.0, manager->queries().movieDuration());
    mMovie->setMovieTime(time);
}

// --- Time ------------------------------------------------------------------------------------------------

void KLMoviePlayerController::startMovieTimer()
{
    // Does nothing without a player. The first callback reports the time at the movie's frame
    // interval, the second the end of the movie; the first checks mMovie again because it may have
    // been unset since the start.
    if (platform::Player *main = player())
        mFrameObserver.start(
            *main, KLMovieFrameObserver::frameInterval(*mMovie),
            [this] {
                if (mMovie)
                    movieCurrentTimeChanged(mMovie->currentTime());
            },
            [this] { movieEnded(); });
}

void KLMoviePlayerController::movieEnded()
{
    // Unlike stop(), this leaves the movie at its end; the next play sees that through
    // standsAtEnd() and starts over.
    mFrameObserver.stop();
    if (mMovie)
        mMovie->playback().pause();
    mMovieView->syncToMainPlayerRate();
    updateUI(false);
}

// The one place that spreads a new time, used by the frame observer, by seeks and by stop(). It
// works from the time passed in, not from the movie's own, so it also holds for a seek still under
// way.
void KLMoviePlayerController::movieCurrentTimeChanged(double seconds)
{
    updateSpeedLabels();
    updateUI(false, seconds);
    if (mOverlay)
        mOverlay->didPlayAtTime();
    if (mDelegate)
        mDelegate->didPlayAtTime(seconds);
    if (const std::shared_ptr<KLMovieTimeManager> manager = timeManager())
        manager->refresh().updateComposition(seconds);
}

void KLMoviePlayerController::willUpdateTime(double seconds)
{
    // Called before the movie has reached the new time. The overlay hears of the coming seek first
    // and the general time change follows.
    if (mOverlay)
        mOverlay->willSeekAtTime(seconds);
    movieCurrentTimeChanged(seconds);
}

// The seek has landed: the overlay shows what lives at the new time.
void KLMoviePlayerController::movieDidUpdateTime(KLMovie &, double)
{
    // Only the overlay is refreshed here; labels, delegate and composition already got the time in
    // willUpdateTime().
    if (mOverlay)
        mOverlay->didPlayAtTime();
}

// --- Keys -------------------------------------------------------------------------------------------------

bool KLMoviePlayerController::handlesKeyDown(const platform::Event &event) const
{
    // Arrows are claimed only with Command; bare arrows remain free for the delegate. Escape is
    // not claimed either, although keyDown() acts on it when a key is sent there directly, as in
    // full screen.
    const int key = event.keyCode();
    return key == kSpaceKey || ((key == kLeftArrowKey || key == kRightArrowKey) && withCommand(event));
}

bool KLMoviePlayerController::handlesKeyDownEvent(const platform::Event &event) const
{
    return handlesKeyDown(event) || (mDelegate && mDelegate->handlesKeyDownEvent(event));
}

void KLMoviePlayerController::handleKeyDownEvent(const platform::Event &event)
{
    // The player's own keys come before the delegate's, so the delegate never gets a key that
    // handlesKeyDown() claims.
    if (handlesKeyDown(event))
        keyDown(event);
    else if (mDelegate)
        mDelegate->handleKeyDownEvent(event);
}

void KLMoviePlayerController::keyDown(const platform::Event &event)
{
    // Command is tested again for the arrows because the full-screen hooks call this without
    // asking handlesKeyDown() first.
    switch (event.keyCode()) {
    case kSpaceKey:
        playPause();
        break;
    case kEscapeKey:
        mFullScreen->exit();
        break;
    case kLeftArrowKey:
        if (withCommand(event))
            seekToBegin();
        break;
    case kRightArrowKey:
        if (withCommand(event))
            seekToEnd();
        break;
    default:
        break;
    }
}
