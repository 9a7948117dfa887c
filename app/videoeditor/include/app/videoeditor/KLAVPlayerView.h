#pragma once

#include "app/videoeditor/KLVideoPlayerComposer.h"

#include "platform/ui/View.h"

#include <memory>

namespace platform {
class AudioOutput;
class Clock;
class Player;
} // namespace platform
class KLCustomTrackView;
class KLMovieClip;
class KLMovieTimeManager;

// What the movie view tells the player controller.
class KLAVPlayerViewDelegate
{
public:
    virtual ~KLAVPlayerViewDelegate() = default;
    // The main player is ready and its clip players are made.
    virtual void didLoadPlayer() = 0;
    virtual void didAddPlayerView(KLCustomTrackView *trackView, const std::shared_ptr<KLMovieClip> &clip) = 0;
    // In the view's own coordinates.
    virtual void mouseDownInsideView(const QPointF &point) = 0;
    virtual void mouseDraggedInsideView(const QPointF &point) = 0;
    virtual void mouseUpInsideView(const QPointF &point) = 0;
    virtual void mouseMovedInsideView(const QPointF &point) = 0;
    virtual void keyDown(const platform::Event &event) = 0;
    virtual void scrollWheel(const platform::Event &event) = 0;
    virtual std::shared_ptr<KLMovieTimeManager> timeManager() = 0;
};

// The movie view of the player: it holds the movie's main player (the
// preview's clock), makes the live preview's composer once the player is
// ready, hands out the composer's track views, answers whether a point lies
// on a playing clip, and passes its mouse, key and wheel events to its
// delegate. It lies beneath the track views, which let clicks through to
// it; it never becomes first responder nor moves the window.
class KLAVPlayerView : public platform::View, private KLVideoPlayerComposerDelegate
{
public:
    KLAVPlayerView(platform::Clock &clock, platform::AudioOutput &output, QWidget *parent = nullptr);
    ~KLAVPlayerView() override;

    KLAVPlayerViewDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLAVPlayerViewDelegate *delegate) { mDelegate = delegate; }
    platform::Player *player() const { return mPlayer; }
    // A player whose item was read (or failed to be) loads the clip players on the next turn of the event loop.
    void setPlayer(platform::Player *player);
    void loadPlayer();
    KLVideoPlayerComposer *videoComposer() const { return mComposer.get(); }
    QList<KLCustomTrackView *> playerViews();
    // Whether the point (in the track views' coordinates) lies on a playing clip.
    bool containsPoint(const QPointF &point) const;
    QRectF viewBounds() const { return mViewBounds; }
    void setViewBounds(const QRectF &bounds);
    void updateClipFrames();
    // The clip players follow the main player's rate.
    void syncToMainPlayerRate();

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void scrollWheel(const platform::Event &event) override;
    bool acceptsFirstResponder() const override { return false; }

private:
    void didAddPlayerView(KLCustomTrackView *trackView, const std::shared_ptr<KLMovieClip> &clip) override;

    platform::Clock &mClock;
    platform::AudioOutput &mOutput;
    KLAVPlayerViewDelegate *mDelegate = nullptr;
    platform::Player *mPlayer = nullptr;
    std::unique_ptr<KLVideoPlayerComposer> mComposer;
    QRectF mViewBounds;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
