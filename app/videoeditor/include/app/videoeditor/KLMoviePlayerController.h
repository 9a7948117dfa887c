#pragma once

#include "app/videoeditor/KLAVPlayerView.h"
#include "app/videoeditor/KLMovieFrameObserver.h"
#include "app/videoeditor/KLPlayerContainerView.h"
#include "app/videoeditor/KLPlayerFullScreen.h"
#include "app/videoeditor/KLPlayerTransportBar.h"
#include "app/videoeditor/KLPlayerViewStack.h"
#include "app/videoeditor/KLSheetPause.h"
#include "app/videoeditor/KLTransportBarSlot.h"
#include "app/videoeditor/KLTrimBoundary.h"

#include "shared/capturedocuments/KLMovieTimeObserver.h"

#include "platform/av/MediaTime.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class AudioOutput;
class Clock;
class Player;
} // namespace platform
class KLEditPlaceholderView;
class KLMovie;
class KLMovieDocument;
class KLMovieOverlayLayers;
class KLMovieOverlayerController;
class KLTimelineObject;
class KLUndoManager;

// What the player tells the video editor.
class KLMoviePlayerControllerDelegate
{
public:
    virtual ~KLMoviePlayerControllerDelegate() = default;
    virtual void videoEntersFullscreen() {}
    // After every observed time and each seek to the start or the end.
    virtual void didPlayAtTime(double seconds) = 0;
    virtual void didStartUserInteraction() = 0;
    // The movie view has its player: the editor shows the player and makes the timeline.
    virtual void didLoadPlayerView() = 0;
    // Keys the player does not take itself.
    virtual bool handlesKeyDownEvent(const platform::Event &event) = 0;
    virtual void handleKeyDownEvent(const platform::Event &event) = 0;
    virtual QWidget *timelineControlsView() { return nullptr; }
    virtual void addTimelineObject(const std::shared_ptr<KLTimelineObject> &object) { static_cast<void>(object); }
};

// Plays a movie document in the video editor: its content view holds the
// movie view with the live preview (the clip players' track views, the
// overlay's views between them) over the transport bar. It drives play,
// pause, stop, the play rate and seeking through the movie, observes the
// movie's time once a frame of the movie and keeps the transport, the
// overlay, the editor and the time manager's position in step with it.
//
// Keys: Space plays or pauses, Ctrl+Left goes to the start, Ctrl+Right to
// the end, Escape leaves full screen (entered with the bar's button). The horizontal wheel over the movie
// scrubs (a notch a second). A window-modal alert on the editor's window
// pauses playing, which goes on once it has gone.
//
// Main thread only.
class KLMoviePlayerController : public KLMovieTimeObserver, private KLAVPlayerViewDelegate
{
public:
    enum DocumentType { kMovieDocument = 0,
                        kLoadingDocument = 1,
                        kCorruptDocument = 2 };
    enum Action { kPlay = 0,
                  kPause = 1,
                  kStop = 2,
                  kGoToEnd = 7 };

    explicit KLMoviePlayerController(platform::Clock &clock, platform::AudioOutput &output);
    ~KLMoviePlayerController() override;
    KLMoviePlayerController(const KLMoviePlayerController &) = delete;
    KLMoviePlayerController &operator=(const KLMoviePlayerController &) = delete;

    KLMoviePlayerControllerDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLMoviePlayerControllerDelegate *delegate) { mDelegate = delegate; }
    void setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) { mUndoManager = undoManager; }
    // The annotation overlay of the loaded movie; none before a movie loads.
    KLMovieOverlayerController *overlay() const { return mOverlay.get(); }
    QWidget *contentView() const;
    KLAVPlayerView *documentView() const { return mMovieView; }
    KLPlayerTransportBar *transportBar() const { return mTransportBar; }
    KLPlayerViewStack &viewStack() { return *mStack; }
    KLPlayerFullScreen &fullScreen() { return *mFullScreen; }

    void loadDocument(const std::shared_ptr<KLMovieDocument> &document, DocumentType type, QWidget *editorContainer);
    void addTimelineControls();
    void unload();
    bool isLoaded() const { return mIsLoaded; }
    std::shared_ptr<KLMovie> movie() const { return mMovie; }
    void setMovie(const std::shared_ptr<KLMovie> &movie);
    bool isPlaying() const;

    void play();
    void pause();
    void stop();
    void playPause();
    void performAction(Action action);
    void forward();
    void rewind();
    void seekToBegin();
    void seekToEnd();
    void didUpdateMovieDimension() { mStack->playerViewFrameChanged(); }
    void enterMoviePlayerIntoFullScreen();
    void exitPlayerFromFullScreen() { mFullScreen->exit(); }

    bool handlesKeyDown(const platform::Event &event) const;
    bool handlesKeyDownEvent(const platform::Event &event) const;
    void handleKeyDownEvent(const platform::Event &event);
    void keyDown(const platform::Event &event) override;
    void scrollWheel(const platform::Event &event) override;

    // The movie's time now, as the transport shows it.
    void movieCurrentTimeChanged(double seconds);
    void willUpdateTime(double seconds) override;
    void movieDidUpdateTime(KLMovie &movie, double seconds) override;

private:
    class OverlayHost;
    class FullScreenEvents;
    void buildInterface();
    void connectTransport();
    void connectPanel();
    void makeFullScreen();
    void loadPlayerWithMovie(const std::shared_ptr<KLMovie> &movie);
    void showStatus(DocumentType type);
    // At the time given (one just announced, which the movie reaches once
    // it has sought), else at the movie's current time.
    void updateUI(bool movieWasSet, std::optional<double> seconds = std::nullopt);
    void updateSpeedLabels();
    void updateTimes(std::optional<double> seconds = std::nullopt);
    platform::Player *player() const;
    void startMovieTimer();
    void movieEnded();
    bool standsAtEnd() const;

    // KLAVPlayerViewDelegate
    void didLoadPlayer() override;
    void didAddPlayerView(KLCustomTrackView *trackView, const std::shared_ptr<KLMovieClip> &clip) override;
    void mouseDownInsideView(const QPointF &) override {}
    void mouseDraggedInsideView(const QPointF &) override {}
    void mouseUpInsideView(const QPointF &) override {}
    void mouseMovedInsideView(const QPointF &) override;
    std::shared_ptr<KLMovieTimeManager> timeManager() override;

    platform::Clock &mClock;
    platform::AudioOutput &mOutput;
    KLMoviePlayerControllerDelegate *mDelegate = nullptr;
    std::weak_ptr<KLUndoManager> mUndoManager;
    std::shared_ptr<KLMovieDocument> mDocument;
    std::shared_ptr<KLMovie> mMovie;
    std::unique_ptr<KLBorderedContainerView> mContentView;
    QPointer<KLPlayerContainerView> mPlayerContainerView;
    QPointer<KLAVPlayerView> mMovieView;
    QPointer<KLPlayerTransportBar> mTransportBar;
    QPointer<KLTransportBarSlot> mTransportSlot;
    std::unique_ptr<KLTrimBoundary> mTrimBoundary;
    QPointer<KLEditPlaceholderView> mStatusView;
    std::unique_ptr<KLPlayerViewStack> mStack;
    std::unique_ptr<OverlayHost> mOverlayHost;
    std::shared_ptr<KLMovieOverlayerController> mOverlay;
    std::shared_ptr<FullScreenEvents> mFullScreenEvents;
    std::unique_ptr<KLPlayerFullScreen> mFullScreen;
    bool mPlayedAtSliderPress = false;
    bool mIsLoaded = false;
    KLMovieFrameObserver mFrameObserver { mClock };
    std::unique_ptr<KLSheetPause> mSheetPause;
    std::vector<platform::ObserverToken> mObservers;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
