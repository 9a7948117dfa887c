#pragma once

#include "platform/av/MediaTime.h"
#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <map>
#include <memory>
#include <vector>

namespace platform {
class AudioOutput;
class Clock;
class Composition;
class Player;
class PlayerClock;
} // namespace platform
class KLClipPlayerView;
class KLCustomTrackView;
class KLMovieClip;
class KLMovieTimeManager;

// Told when a clip added to the project has its view in a track view.
class KLVideoPlayerComposerDelegate
{
public:
    virtual ~KLVideoPlayerComposerDelegate() = default;
    virtual void didAddPlayerView(KLCustomTrackView *trackView, const std::shared_ptr<KLMovieClip> &clip) = 0;
};

// The live preview of the video editor: one player per clip, playing the
// clip's own composition from zero (its cuts taken out, its transitions'
// held frames, its size and zooms, its own sound), each drawn by a clip view
// over the canvas, the clip views of a track in that track's view.
//
// Time. The clip players play on the main player's clock (a PlayerClock),
// so that they keep its time, and with it its sound, frame for frame. The
// composer starts, pauses, seeks and gives them its rate as the play
// position moves, the main player jumps (a seek while playing takes them
// along) and the clips under it change. A clip player's time is the main
// player's time less the clip's offset (its real start, earlier by the
// lead-in of each transition that enters it), exactly at every time.
//
// Changes. It follows the model: a clip's media, sound, bounds, rotation or
// visibility, clips added and removed, zooms and crops, each reloading only
// the players that need it. A reload of a clip keeps its asset, so that it
// opens no file again.
//
// Main thread only.
class KLVideoPlayerComposer
{
public:
    explicit KLVideoPlayerComposer(platform::Clock &clock, platform::AudioOutput &output);
    ~KLVideoPlayerComposer();
    KLVideoPlayerComposer(const KLVideoPlayerComposer &) = delete;
    KLVideoPlayerComposer &operator=(const KLVideoPlayerComposer &) = delete;

    void setTimeManager(const std::shared_ptr<KLMovieTimeManager> &manager) { mTimeManager = manager; }
    void setDelegate(KLVideoPlayerComposerDelegate *delegate) { mDelegate = delegate; }
    // Builds the track and clip views, and loads every clip's player.
    void initializePlayerLayer(platform::Player *mainPlayer, const QRectF &viewBounds);
    QRectF viewBounds() const { return mViewBounds; }
    // A new rectangle places every clip view again; the same does nothing.
    void setViewBounds(const QRectF &bounds);
    void updateClipFrames();
    // The track views, by track index.
    QList<KLCustomTrackView *> playerViews() const;
    KLClipPlayerView *clipView(const QString &clipIdentifier) const;

    void loadPlayerWithClip(const std::shared_ptr<KLMovieClip> &clip, KLClipPlayerView *view);
    // Every playing clip's player takes the main player's rate.
    void syncToMainPlayerRate();
    // The clip player's time at the main player's time, or at a project time.
    platform::MediaTime seekTime(const KLMovieClip &clip) const;
    platform::MediaTime seekTime(const KLMovieClip &clip, double seconds) const;
    // The clip's real start, earlier by the lead-in of each transition that enters it.
    double clipOffset(const KLMovieClip &clip) const;
    // project time − offset, exactly, at the model's time scale.
    static platform::MediaTime clipTime(const platform::MediaTime &projectTime, double offset);
    // How long one preview picture lasts: the clip's video track's own frame
    // (1001/30000 s at 29.97 frames a second), else the composition's default.
    static platform::MediaTime previewFrameDuration(const platform::Composition &composition);

    // Whether the point (in the track views' coordinates) lies on the view of a playing clip.
    bool hitTest(const QPointF &point) const;
    void reloadAllClips();
    // The transitions' state at the main player's time, or at a project time
    // (a seek's, announced before the main player lands there).
    void applyTransitionAtCurrentTime();
    void applyTransitionAtTime(double seconds);
    // clipTime: the clip player's time the state is for.
    void applyTransitionTransform(KLClipPlayerView *view, const KLMovieClip &clip, const platform::MediaTime &clipTime);
    void removeTransitionEffectsOnView(KLClipPlayerView *view);

private:
    struct ClipEntry
    {
        QPointer<KLClipPlayerView> view;
        std::shared_ptr<KLMovieClip> clip;
    };

    KLCustomTrackView *trackView(qint64 trackIndex);
    KLClipPlayerView *makeClipView(const std::shared_ptr<KLMovieClip> &clip);
    void placeClipView(KLClipPlayerView *view, const KLMovieClip &clip) const;
    std::unique_ptr<platform::Player> makeClipPlayer(const std::shared_ptr<KLMovieClip> &clip) const;
    platform::Clock &clipClock() const;
    void mainPlayerJumped(const platform::MediaTime &time);
    bool isPlaying(const KLMovieClip &clip) const;
    std::vector<std::shared_ptr<KLMovieClip>> playingClips() const;
    void observe();
    void currentClipChanged();
    void currentClipTimeChanged(const platform::Notification &notification);
    void playFromBeginning();
    void updateComposition(const platform::Notification &notification);
    void didAddObjects(const platform::Notification &notification);
    void didRemoveObjects(const platform::Notification &notification);
    void clipVisibleStateDidChange(const platform::Notification &notification);
    void clipAngleDidChange(const platform::Notification &notification);
    void clipBoundsDidChange(const platform::Notification &notification);
    void clipBoundsChangeDidEnd(const platform::Notification &notification);
    void didChangeCropRect(const platform::Notification &notification);
    ClipEntry *entryForSender(const void *sender);

    platform::Clock &mClock;
    platform::AudioOutput &mOutput;
    std::shared_ptr<KLMovieTimeManager> mTimeManager;
    KLVideoPlayerComposerDelegate *mDelegate = nullptr;
    platform::Player *mMainPlayer = nullptr;
    std::unique_ptr<platform::PlayerClock> mMainPlayerClock;
    QRectF mViewBounds;
    std::map<QString, ClipEntry> mClips;
    std::map<qint64, QPointer<KLCustomTrackView>> mTracks;
    std::vector<platform::ObserverToken> mObservers;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
